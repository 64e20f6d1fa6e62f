#pragma once

// The one place where the runner meets the host's MEX interface: MEX files are loaded on first
// call and kept for the whole run, as MATLAB keeps them; a call's inputs become Data API arrays
// only here, and its results become values again.

#include <memory>
#include <string>
#include <vector>

#include "mexrun/values/Value.hpp"

namespace mexrun {

/// The file extension of a MEX file on this system, with its dot.
const char* mexExtension() noexcept;

class MexFunctions {
public:
    /// A loaded MEX function, for callers that keep it rather than its name.
    struct Loaded;

    MexFunctions();
    MexFunctions(const MexFunctions&) = delete;
    MexFunctions& operator=(const MexFunctions&) = delete;
    /// Destroys the function objects and unloads the files, the last loaded first.
    ~MexFunctions();

    /// Whether a MEX function called name is loaded.
    bool loaded(const std::string& name) const { return find(name) != nullptr; }
    /// The loaded MEX function called name, or null.
    Loaded* find(const std::string& name) const;
    /// Loads the MEX file at path as the function name unless one of that name is loaded.
    /// Throws RunError (raised by name) when it cannot be loaded.
    Loaded& load(const std::string& name, const std::string& path);
    /// Calls the loaded function name with MATLAB's rules for nargout. An error of the call is
    /// a RunError raised by name with the identifier the MEX file gave; a failed allocation, in
    /// the runner or the host, is MATLAB's out-of-memory error.
    std::vector<Value> call(const std::string& name, int nargout, const std::vector<Value>& args);
    /// The same for a function found or loaded before; it stays loaded as long as this object.
    /// The results are put in room (emptied first), so that a caller may lend a list it keeps.
    std::vector<Value> call(Loaded& function, int nargout, const std::vector<Value>& args,
                            std::vector<Value>&& room = {});

private:
    std::vector<std::unique_ptr<Loaded>> loaded_;
};

}  // namespace mexrun
