/* The interface version a MEX file is built for: the C twin of cpp_mexapi_version.cpp, for builds
   that have C enabled. */

#ifndef DLL_EXPORT_SYM
#define DLL_EXPORT_SYM
#endif

DLL_EXPORT_SYM void mexfilerequiredapiversion(unsigned int* built_by_rel, unsigned int* target_api_ver) {
    *built_by_rel = 0x0002022A;
    *target_api_ver = 0x08000000;
}
