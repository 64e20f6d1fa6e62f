%KVX_eReadName  Read one value of a device by name.
%   [value, error] = KVX_eReadName(handle, name) asks the KorvexM library
%   for the value called name on the connection handle, and returns it with
%   the library's error code.
%
%   value = KVX_eReadName(handle, name), or no output (ans), returns the
%   value alone and drops the code: a failed read then shows only as NaN,
%   so request both outputs and check error.
%
%   Inputs
%     handle  int32, as KVX_OpenS returns it; only its first element is used
%     name    the value's name, a string ("..."), not a char vector ('...');
%             only its first element is used; its text must be ASCII
%
%   Outputs
%     value   1x1 double: the value read; NaN when the library stored none
%             (an unknown name, a closed handle)
%     error   1x1 int32: the library's code, 0 on success. A failed read
%             comes back here, not as a MATLAB error.
%
%   Errors raised (inputs are numbered from 0: Input 1 is the second argument)
%     KVX_eReadName expects two input arguments
%     Input 0 must be a noncomplex int32
%     Input 1 must be a string
%     Only two outputs are returned
%     Missing string                   (name is <missing>)
%     Input data can only contain ASCII characters
%   An empty handle or name array fails with the host's index error.
%
%   Example
%     [h, err] = KVX_OpenS("ANY", "ANY", "ANY");
%     [serial, err] = KVX_eReadName(h, "SERIAL");
%     if err ~= 0, error(KVX_ErrorToString(err)), end
%     err = KVX_Close(h);
%
%   See also KVX_OpenS, KVX_eWriteNames, KVX_ErrorToString.
