#pragma once

// Where the built MEX files are.

#include <string>

namespace kvxtest {

/// The built deliverable NAME, from the folder KVX_MEX_FOLDER names if it is set.
std::string deliverable(const std::string& name);
/// A MEX file built only for tests.
std::string testMex(const std::string& name);

}  // namespace kvxtest
