%KVX_ErrorToString  Text of a library error code.
%   ErrorString = KVX_ErrorToString(ErrorCode) returns the KorvexM
%   library's text for an error code that another function of the toolbox
%   returned (or any other int32 code).
%
%   Inputs
%     ErrorCode    int32; only its first element is used
%
%   Outputs
%     ErrorString  1x1 string: the library's text, at most 255 ASCII characters
%   With no output requested the text still becomes ans.
%
%   Errors raised
%     KVX_ErrorToString expects one input argument
%     KVX_ErrorToString: Input 0 (ErrorCode) must be a noncomplex int32
%     KVX_ErrorToString: Only one output (ErrorString) is returned
%     Input data can only contain ASCII characters   (a text from the library)
%   An empty code array fails with the host's index error.
%
%   Example
%     [h, err] = KVX_OpenS("ANY", "ANY", "ANY");
%     [~, err] = KVX_eReadName(h, "NO_SUCH_VALUE");
%     KVX_ErrorToString(err)
%     err = KVX_Close(h);
%
%   See also KVX_OpenS, KVX_Close, KVX_eReadName, KVX_eWriteNames.
