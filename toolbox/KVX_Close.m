%KVX_Close  Close a device connection.
%   error = KVX_Close(handle) asks the KorvexM library to close the
%   connection that handle names and returns the library's error code.
%
%   With no output the code becomes ans; the call never raises a MATLAB
%   error for a failure of the library, so check error.
%
%   Inputs
%     handle  int32, as KVX_OpenS returns it; only its first element is used
%
%   Outputs
%     error   1x1 int32: the library's code, 0 on success. Closing a handle
%             that is not open is reported here, not raised as a MATLAB error.
%
%   Errors raised (inputs are numbered from 0: Input 0 is the first argument)
%     KVX_Close expects one input argument
%     KVX_Close: Input 0 (handle) must be a noncomplex int32
%     KVX_Close: Only one output (error) is returned
%   A plain number such as 1 is a double: convert it with int32(1). An empty
%   handle array fails with the host's index error.
%
%   Example
%     [h, err] = KVX_OpenS("ANY", "ANY", "ANY");
%     err = KVX_Close(h);
%     if err ~= 0, error(KVX_ErrorToString(err)), end
%
%   See also KVX_OpenS, KVX_ErrorToString.
