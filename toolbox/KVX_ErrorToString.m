%KVX_ErrorToString  Text of a library error code.
%   ErrorString = KVX_ErrorToString(ErrorCode) returns the KorvexM
%   library's text for an error code that another function of the toolbox
%   returned (or any other int32 code).
%
%   The other functions return their code as their second output (the
%   first for KVX_Close); with one output they drop it, so request it to
%   have a code to look up. With no output the text becomes ans.
%
%   Inputs
%     ErrorCode    int32; only its first element is used
%
%   Outputs
%     ErrorString  1x1 string: the library's text, at most 255 ASCII characters
%
%   Errors raised (inputs are numbered from 0: Input 0 is the first argument)
%     KVX_ErrorToString expects one input argument
%     KVX_ErrorToString: Input 0 (ErrorCode) must be a noncomplex int32
%     KVX_ErrorToString: Only one output (ErrorString) is returned
%     Input data can only contain ASCII characters   (a text from the library)
%   An empty code array fails with the host's index error.
%
%   Example
%     [h, err] = KVX_OpenS("ANY", "ANY", "ANY");
%     [~, err] = KVX_eReadName(h, "NO_SUCH_VALUE");
%     if err ~= 0, disp(KVX_ErrorToString(err)), end
%     err = KVX_Close(h);
%
%   See also KVX_OpenS, KVX_Close, KVX_eReadName, KVX_eWriteNames.
