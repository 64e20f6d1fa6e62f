#pragma once

// Result creation and storing into output slots.
//
// Result k goes only where the caller can receive it: into slot k when k < max(nargout, 1).
// MATLAB backs nargout with max(nargout, 1) slots, so storing every result unconditionally would
// make `h = KVX_OpenS(...)` fail after the device call and lose the handle. A result meant for a
// slot the host did not provide still ends the call with "ArgumentList index out of range.".

#include <cstddef>
#include <cstdint>
#include <string>

#include "mex.hpp"

namespace kvx {

void storeInt32(matlab::data::ArrayFactory& factory, matlab::mex::ArgumentList& outputs, std::size_t k,
                std::int32_t value);
void storeDouble(matlab::data::ArrayFactory& factory, matlab::mex::ArgumentList& outputs, std::size_t k,
                 double value);
/// The text must be ASCII: a byte from 0x80 up throws the host's non-ASCII exception.
void storeString(matlab::data::ArrayFactory& factory, matlab::mex::ArgumentList& outputs, std::size_t k,
                 const std::string& text);

}  // namespace kvx
