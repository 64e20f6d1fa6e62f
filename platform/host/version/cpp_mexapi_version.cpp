// The interface version a MEX file is built for. The build adds this source (or its C twin) to
// every MEX file; the host asks for it before it makes the function object.

#ifndef DLL_EXPORT_SYM
#define DLL_EXPORT_SYM
#endif

extern "C" DLL_EXPORT_SYM void mexfilerequiredapiversion(unsigned int* built_by_rel, unsigned int* target_api_ver) {
    *built_by_rel = 0x0002022A;
    *target_api_ver = 0x08000000;
}
