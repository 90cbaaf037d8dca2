# Cross build for the camera's board (32-bit little-endian ARM, hard float) with Debian's
# arm-linux-gnueabihf compilers and the armhf libraries installed through multiarch.
#   cmake -S . -B build/arm -DCMAKE_TOOLCHAIN_FILE=cmake/arm-linux-gnueabihf.cmake ...
# Test programs run through qemu-arm (user-mode emulation); no binfmt registration is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR arm)

set(VELOX_CROSS_TRIPLE arm-linux-gnueabihf)
set(CMAKE_C_COMPILER ${VELOX_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${VELOX_CROSS_TRIPLE}-g++)
# Libraries, their headers and CMake package files come from the armhf multiarch folders
# (/usr/lib/arm-linux-gnueabihf, /usr/include/arm-linux-gnueabihf); the host's are never taken.
set(CMAKE_LIBRARY_ARCHITECTURE ${VELOX_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${VELOX_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(ENV{PKG_CONFIG_LIBDIR} /usr/lib/${VELOX_CROSS_TRIPLE}/pkgconfig:/usr/share/pkgconfig)

# The emulator behind every test program (gtest discovery and ctest): the armhf dynamic
# loader, C library and C++ library of the cross toolchain, then the multiarch libraries.
find_program(VELOX_QEMU_ARM qemu-arm REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR
    ${VELOX_QEMU_ARM} -L /usr/${VELOX_CROSS_TRIPLE} -E LD_LIBRARY_PATH=/usr/${VELOX_CROSS_TRIPLE}/lib)
