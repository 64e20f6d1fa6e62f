#pragma once

// Loading the MEX files once, calling them as the host does, and reading what they handed back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "KorvexMSim.hpp"
#include "MatlabDataArray.hpp"
#include "mexhost/MexFile.hpp"

namespace kvxbench {

using Arrays = std::vector<matlab::data::Array>;

/// A built deliverable, e.g. deliverable("KVX_OpenS").
std::string deliverable(const std::string& name);
/// A MEX file built for the benchmarks: the do-nothing function and the hand-written references.
std::string benchMex(const std::string& name);

/// The MEX file at `path`, loaded on first use and kept for the whole run, so that no figure
/// includes loading. Throws mexhost::MatlabError when it cannot be loaded.
mexhost::MexFile& loaded(const std::string& path);

/// One call as MATLAB makes it: nargout requested outputs backed by max(nargout, 1) slots. The
/// record keeps what the function handed back; MATLAB's own output rules are not applied.
inline mexhost::CallRecord invoke(mexhost::MexFile& mex, int nargout, const Arrays& inputs) {
    return mex.callRaw(nargout, inputs, static_cast<std::size_t>(nargout > 1 ? nargout : 1));
}

/// Slot k of a call that succeeded, as a plain value. Throws when the slot holds no such array.
std::int32_t int32Slot(const mexhost::CallRecord& record, std::size_t k);
double doubleSlot(const mexhost::CallRecord& record, std::size_t k);
std::u16string textSlot(const mexhost::CallRecord& record, std::size_t k);

/// Empty when the call handed back outputs without failing; otherwise what happened.
std::string succeeded(const mexhost::CallRecord& record);
/// Empty when the call failed with exactly `message`; otherwise what happened.
std::string failedWith(const mexhost::CallRecord& record, const std::string& message);
/// Empty when the call failed with exactly `message` and never reached `function` of the library.
std::string refusedBeforeLibrary(const mexhost::CallRecord& record, const std::string& message,
                                 kvxsim::Function function);

}  // namespace kvxbench
