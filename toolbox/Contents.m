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
% raises a MATLAB error only for malformed arguments. With one output a
% function returns its first result and drops the code: request the code
% and check it. Error messages number the inputs from 0 ("Input 1" is the
% second argument). Handles, counts and codes are int32; names and texts
% are strings in double quotes.
