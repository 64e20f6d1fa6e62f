#include "mex/EngineException.hpp"

namespace matlab {
namespace engine {

Exception::Exception() = default;
Exception::Exception(const std::string& message) : message_(message) {}
Exception::~Exception() = default;
const char* Exception::what() const noexcept { return message_.c_str(); }

MATLABException::MATLABException(const std::string& message, const std::u16string& id,
                                 const std::u16string& text)
    : Exception(message), id_(id), text_(text) {}
MATLABException::~MATLABException() = default;
std::u16string MATLABException::getMessageID() const { return id_; }
std::u16string MATLABException::getMessageText() const { return text_; }

}  // namespace engine
}  // namespace matlab
