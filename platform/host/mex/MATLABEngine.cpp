// The engine of the stand-in host. It knows one MATLAB function, `error`, which is all a MEX
// function of this toolbox asks of it, and refuses calls from any thread but the calling one.

#include "mex/MATLABEngine.hpp"

#include <mutex>
#include <string>

#include "HostState.hpp"
#include "mex/EngineException.hpp"

namespace matlab {
namespace engine {
namespace {

std::string toBytes(const std::u16string& text) {
    // Messages are ASCII; wider code units are replaced rather than mangled.
    std::string bytes;
    bytes.reserve(text.size());
    for (char16_t unit : text) {
        bytes.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    }
    return bytes;
}

void requireCallingThread() {
    auto& state = mexhost::detail::hostState();
    std::lock_guard<std::mutex> lock(state.mutex);
    if (!state.inCall || state.callingThread != std::this_thread::get_id()) {
        throw MATLABException(
            "Synchronous version of MATLAB Engine functions must be called from the thread that called "
            "the MEX function.",
            u"MATLAB:mex:CppMexThreadMismatch",
            u"Synchronous version of MATLAB Engine functions must be called from the thread that called "
            u"the MEX function.");
    }
}

/// The text of error(msg): a string scalar or a char row vector, taken literally.
std::u16string messageArgument(const std::vector<matlab::data::Array>& args) {
    using matlab::data::ArrayType;
    if (args.size() != 1) {
        throw MATLABException("The stand-in host supports error(message) with one argument only.",
                              u"MATLAB:mexhost:unsupported",
                              u"The stand-in host supports error(message) with one argument only.");
    }
    const matlab::data::Array& arg = args.front();
    if (arg.getType() == ArrayType::MATLAB_STRING && arg.getNumberOfElements() == 1) {
        const matlab::data::StringArray text(arg);
        const matlab::data::MATLABString element = text[0];
        return element.has_value() ? std::u16string(*element) : std::u16string();
    }
    if (arg.getType() == ArrayType::CHAR) {
        const matlab::data::TypedArray<char16_t> chars(arg);
        std::u16string text;
        for (std::size_t i = 0; i < arg.getNumberOfElements(); ++i) {
            text.push_back(chars[i]);
        }
        return text;
    }
    throw MATLABException("Message argument must be a string scalar or a character vector.",
                          u"MATLAB:error:messageArgument",
                          u"Message argument must be a string scalar or a character vector.");
}

}  // namespace

MATLABEngine::MATLABEngine(void* functionImpl) noexcept : functionImpl_(functionImpl) {}

std::vector<matlab::data::Array> MATLABEngine::feval(const String& function, int /*nlhs*/,
                                                     const std::vector<matlab::data::Array>& args,
                                                     const std::shared_ptr<StreamBuffer>& /*output*/,
                                                     const std::shared_ptr<StreamBuffer>& /*error*/) {
    requireCallingThread();
    if (function == u"error") {
        const std::u16string text = messageArgument(args);
        if (mexhost::detail::hostState().errorReturnsNormally) {
            return {};
        }
        throw MATLABException(toBytes(text), u"", text);
    }
    const std::string name = toBytes(function);
    throw MATLABException("Undefined function '" + name + "'.", u"MATLAB:UndefinedFunction",
                          u"Undefined function '" + function + u"'.");
}

}  // namespace engine
}  // namespace matlab
