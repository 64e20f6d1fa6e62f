#pragma once

#include <memory>
#include <streambuf>
#include <string>
#include <vector>

#include "MatlabDataArray.hpp"
#include "mex/Visibility.hpp"

namespace matlab {
namespace engine {

using String = std::basic_string<char16_t>;
using StreamBuffer = std::basic_streambuf<char16_t>;

/// The host's engine as a MEX function sees it: runs MATLAB functions on the calling thread.
class MEX_API MATLABEngine {
public:
    explicit MATLABEngine(void* functionImpl) noexcept;

    /// Runs `function` with `args`, asking for `nlhs` results. A MATLAB error raised by the
    /// function is thrown as MATLABException.
    std::vector<matlab::data::Array> feval(const String& function, int nlhs,
                                           const std::vector<matlab::data::Array>& args,
                                           const std::shared_ptr<StreamBuffer>& output = {},
                                           const std::shared_ptr<StreamBuffer>& error = {});

private:
    // The function object this engine serves; the stand-in's engine needs nothing from it.
    [[maybe_unused]] void* functionImpl_;
};

}  // namespace engine
}  // namespace matlab
