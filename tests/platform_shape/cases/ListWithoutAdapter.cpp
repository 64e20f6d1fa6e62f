// A unit that includes only mex.hpp may pass the argument list on, but not use its members: the
// list is complete only where mexAdapter.hpp is included.
#include <cstddef>

#include "mex.hpp"

#ifdef KVX_FAULT
std::size_t countInputs(matlab::mex::ArgumentList& inputs) { return static_cast<std::size_t>(inputs.size()); }
#else
void forwardInputs(matlab::mex::ArgumentList& inputs, void (*use)(matlab::mex::ArgumentList&)) { use(inputs); }
#endif
