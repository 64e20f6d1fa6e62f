// The folder the library was loaded from, as UTF-8; empty when unknown.
#pragma once

#include <string>

namespace korvexm {

std::string libraryFolder();

}  // namespace korvexm
