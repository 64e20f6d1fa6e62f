%KVX_OpenS  Open a connection to a device.
%   [handle, error] = KVX_OpenS(DeviceType, ConnectionType, Identifier)
%   asks the KorvexM library to open a connection to the unit that the three
%   texts select, and returns the library's handle of the connection and its
%   error code. The texts are passed to the library unchanged; which texts it
%   accepts (for example "ANY" for the first free unit) is the library's.
%
%   handle = KVX_OpenS(...), or no output (ans), returns the handle alone and
%   drops the code, so nothing shows a failed open: request both outputs and
%   check error.
%
%   Inputs
%     DeviceType      kind of device, a string ("..."), not a char vector ('...')
%     ConnectionType  kind of connection, a string
%     Identifier      the unit, a string
%   Only the first element of each input is used; its text must be ASCII.
%
%   Outputs
%     handle  1x1 int32: the connection, for KVX_Close, KVX_eReadName and
%             KVX_eWriteNames; 0 when the library stored none
%     error   1x1 int32: the library's code, 0 on success. A failure of the
%             library comes back here and is never raised as a MATLAB error.
%
%   Errors raised (inputs are numbered from 0: Input 1 is the second argument)
%     KVX_OpenS expects three input arguments
%     Input 0 (DeviceType) must be a string
%     Input 1 (ConnectionType) must be a string
%     Input 2 (Identifier) must be a string
%     Only two outputs (handle, error) are returned
%     Missing string                   (an input is <missing>)
%     Input data can only contain ASCII characters
%   An empty string array as an input fails with the host's index error.
%
%   Example
%     [h, err] = KVX_OpenS("ANY", "ANY", "ANY");
%     if err ~= 0, error(KVX_ErrorToString(err)), end
%     err = KVX_Close(h);
%
%   See also KVX_Close, KVX_eReadName, KVX_eWriteNames, KVX_ErrorToString.
