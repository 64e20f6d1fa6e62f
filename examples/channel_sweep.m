% channel_sweep.m  Sweep an analog output: write each setpoint, read it back, print a table.
% Plain MATLAB: it runs unchanged in MATLAB with the toolbox on the path, and with mexrun.

[h, err] = KVX_OpenS("KX200", "USB", "ANY");
if err ~= 0
    error("sweep:open", "No KX200 on USB: %s", KVX_ErrorToString(err));
end

setpoints = 0:1.25:5;
readback = zeros(size(setpoints));
fprintf("%-4s %10s %10s %8s\n", "step", "set (V)", "read (V)", "status");
for k = 1:numel(setpoints)
    [reported, err] = KVX_eWriteNames(h, int32(1), "VOUT0", setpoints(k));
    if err ~= 0
        fprintf("%-4d %10.3f %10s %8s\n", k, setpoints(k), "-", "refused");
        continue
    end
    [readback(k), err] = KVX_eReadName(h, "VOUT0");
    status = "ok";
    if abs(readback(k) - setpoints(k)) > 1e-9
        status = "MISMATCH";
    end
    fprintf("%-4d %10.3f %10.3f %8s\n", k, setpoints(k), readback(k), status);
end

% One setpoint past the range: the library refuses it and the output keeps its value.
[reported, err] = KVX_eWriteNames(h, int32(1), "VOUT0", 5.5);
fprintf("5.5 V: code %d, %s\n", err, KVX_ErrorToString(err));

% The inputs of the unit, all in one table.
inputs = ["VIN0" "VIN1" "VIN2" "VIN3" "TEMP_C"];
values = zeros(1, numel(inputs));
for k = 1:numel(inputs)
    [values(k), err] = KVX_eReadName(h, inputs(k));
    fprintf("%-7s = %8.3f\n", inputs(k), values(k));
end
worst = max(abs(readback - setpoints))

err = KVX_Close(h);
