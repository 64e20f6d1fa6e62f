% climate_rig.m  A chamber run on the bench of benches/climate_rig.toml.
% Plain MATLAB: it runs unchanged in MATLAB with the toolbox on the path, and with mexrun
% (set KORVEXM_SIM_BENCH to the bench file to run it without hardware).
format compact

disp("== Open the chamber controller by its serial number")
[chamber, err] = KVX_OpenS("KX200", "ETH", "32000417")
firmware = KVX_eReadName(chamber, "FIRMWARE")

disp("== Set 22 C, fan speed 2, and the run number, in one call")
[reported, err] = KVX_eWriteNames(chamber, int32(3), ["SETPOINT_C" "FAN" "RUN_ID"], [22 2 1207])

disp("== Watch the chamber warm up")
t1 = KVX_eReadName(chamber, "CHAMBER_C")
t2 = KVX_eReadName(chamber, "CHAMBER_C")
t3 = KVX_eReadName(chamber, "CHAMBER_C")
t4 = KVX_eReadName(chamber, "CHAMBER_C")

disp("== The fan has four speeds: 1.5 is refused, and reported is the failing pair")
[reported, err] = KVX_eWriteNames(chamber, int32(2), ["RUN_ID" "FAN"], [1208 1.5])
KVX_ErrorToString(err)
fan = KVX_eReadName(chamber, "FAN")
run = KVX_eReadName(chamber, "RUN_ID")

disp("== No humidity sensor is fitted")
[~, err] = KVX_eReadName(chamber, "HUMIDITY")
KVX_ErrorToString(err)

disp("== The logger is held by another program")
[~, err] = KVX_OpenS("KX100", "ANY", "ANY")
KVX_ErrorToString(err)

err = KVX_Close(chamber)
