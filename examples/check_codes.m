% check_codes.m  Open a unit, read a list of values checking every code, and stop with an
% error on the first bad one; the catch closes the unit before the error goes on.
% Plain MATLAB: it runs unchanged in MATLAB with the toolbox on the path, and with mexrun.

[h, err] = KVX_OpenS("ANY", "ANY", "ANY");
if err ~= 0
    error("check:open", "Opening failed with code %d: %s", err, KVX_ErrorToString(err));
end
fprintf("Opened unit %d\n", h);

names = ["SERIAL" "FIRMWARE" "VIN0" "VIN7" "TEMP_C"];
try
    for k = 1:numel(names)
        [value, err] = KVX_eReadName(h, names(k));
        if err ~= 0
            error("check:read", "Reading %s failed with code %d: %s", names(k), err, KVX_ErrorToString(err));
        end
        fprintf("  %-8s %12.4f\n", names(k), value);
    end
catch ME
    err = KVX_Close(h);
    fprintf("Closed unit %d (code %d) after %s\n", h, err, ME.identifier);
    rethrow(ME);
end
err = KVX_Close(h);
