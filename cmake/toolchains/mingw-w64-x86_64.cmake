# Cross build for 64-bit Windows with Debian's MinGW-w64 compilers. The posix thread model is the
# one whose C++ runtime has std::thread and std::mutex.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(_kvx_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${_kvx_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${_kvx_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${_kvx_mingw}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${_kvx_mingw})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
