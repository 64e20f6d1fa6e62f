%KVX_eWriteNames  Write several values of a device by name in one call.
%   [reported, error] = KVX_eWriteNames(Handle, NumFrames, names, values)
%   asks the KorvexM library to write values(i) to the value called names(i)
%   on the connection Handle, for the first NumFrames pairs, in one library
%   call, and returns the integer that the library reports with its error
%   code.
%
%   reported = KVX_eWriteNames(...), or no output (ans), returns the reported
%   integer alone and drops the code, so nothing shows a refused pair:
%   request both outputs and check error.
%
%   Inputs
%     Handle     int32, as KVX_OpenS returns it; only its first element is used
%     NumFrames  int32, the number of pairs to write; only its first element is
%                used, and both names and values must hold at least that many
%     names      a string array ("..."), not char vectors or a cell; its first
%                NumFrames elements are used and must be ASCII
%     values     a real double array; its first NumFrames elements are used,
%                NaN and Inf included
%
%   Outputs
%     reported   1x1 int32: the integer that the library stores for the call
%                (for example the index of the pair that failed); 0 when the
%                library stored none
%     error      1x1 int32: the library's code, 0 on success. A refused pair
%                comes back here, not as a MATLAB error.
%
%   Errors raised (inputs are numbered from 0: Input 1 is the second argument)
%     KVX_eWriteNames expects four input arguments
%     Input 0 (Handle) must be a noncomplex int32
%     Input 1 (NumFrames) must be a noncomplex int32
%     Input 2 must be an array of strings
%     Input 3 must be an array of noncomplex double precision floating point numbers
%     Only two outputs are returned
%     Missing string                   (one of the first NumFrames names is <missing>)
%     Input data can only contain ASCII characters
%   NumFrames larger than names or values fails with the host's index error,
%   a negative NumFrames with an allocation error; nothing is written then.
%
%   Example
%     [h, err] = KVX_OpenS("ANY", "ANY", "ANY");
%     [reported, err] = KVX_eWriteNames(h, int32(2), ["VOUT0" "USER0"], [2.5 -7]);
%     if err ~= 0, error(KVX_ErrorToString(err)), end
%     err = KVX_Close(h);
%
%   See also KVX_OpenS, KVX_eReadName, KVX_ErrorToString.
