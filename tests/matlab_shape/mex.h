/* The C MEX API is not part of the stand-in host. FindMatlab finds a MATLAB's include folder by
   this file, so the MATLAB-shaped folder has one; a unit that includes it does not compile. */
#error "the stand-in host has no C MEX API (mex.h): C++ MEX files include mex.hpp"
