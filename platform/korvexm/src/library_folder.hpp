// The folder the library was loaded from, as UTF-8; empty when unknown.
#ifndef KORVEXM_LIBRARY_FOLDER_HPP
#define KORVEXM_LIBRARY_FOLDER_HPP

#include <string>

namespace kvx {

std::string libraryFolder();

} // namespace kvx

#endif
