# CMake toolchain file for cross-building 64-bit Windows programs on Debian
# with the MinGW-w64 compilers of the posix thread model (std::thread and
# std::mutex need it; their runtime is libwinpthread-1.dll).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(KARVIO_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${KARVIO_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${KARVIO_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${KARVIO_MINGW_TRIPLET}-windres)
set(CMAKE_AR ${KARVIO_MINGW_TRIPLET}-ar CACHE FILEPATH "")
set(CMAKE_RANLIB ${KARVIO_MINGW_TRIPLET}-ranlib CACHE FILEPATH "")

# Libraries and headers come only from the MinGW sysroot and the prefixes the
# build names (the cross-built Qt and Connector/C); programs from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${KARVIO_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The host's pkg-config files describe Linux libraries: never use them here.
set(ENV{PKG_CONFIG_LIBDIR} "")
set(ENV{PKG_CONFIG_PATH} "")

# Tests and helpers of a cross build run under wine.
set(CMAKE_CROSSCOMPILING_EMULATOR /usr/lib/wine/wine64)
