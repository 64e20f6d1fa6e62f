% KorvexM Toolbox: MATLAB functions for devices of the KorvexM library.
% Version 0.1.0
%
% Connections
%   KVX_OpenS         - Open a connection to a device.
%   KVX_Close         - Close a device connection.
%
% Values
%   KVX_eReadName     - Read one value of a device by name.
%   KVX_eWriteNames   - Write several values of a device by name in one call.
%
% Errors
%   KVX_ErrorToString - Text of a library error code.
%
% Every function returns the library's error code as an int32 output and
% raises a MATLAB error only for malformed arguments. Handles, counts and
% codes are int32; names and texts are strings in double quotes.
