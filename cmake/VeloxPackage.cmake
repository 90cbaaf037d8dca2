# The camera's file tree and its Debian package. The install prefix is the root of the
# camera's file system, so `cmake --install <build> --prefix <staging>` (or DESTDIR=)
# gives the tree as it lies on the camera:
#   usr/bin/          the programs
#   usr/share/velox/  pic/ (drive D:), pic_f/ (drive F:), lang/, settings/defaults.json
# Nothing else is installed: no library, header, test, benchmark or velox-sim.

if(CMAKE_INSTALL_PREFIX_INITIALIZED_TO_DEFAULT)
  set(CMAKE_INSTALL_PREFIX "/" CACHE PATH "Root of the camera's file tree that install fills" FORCE)
endif()

# The camera's programs; each is installed once its target exists in the tree.
set(VELOX_CAMERA_PROGRAMS veloxui kmsgsaver tavset)
set(VELOX_PROGRAM_INSTALL_DIR usr/bin)
foreach(program IN LISTS VELOX_CAMERA_PROGRAMS)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION ${VELOX_PROGRAM_INSTALL_DIR})
  endif()
endforeach()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME veloxui)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Dash camera user interface, kernel-log saver and settings tool")
set(CPACK_PACKAGE_CONTACT "veloxui developers")
set(CPACK_PACKAGING_INSTALL_PREFIX "/")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# The camera has little flash: the packaged programs carry no debug information.
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
# The package's architecture is the target's: armhf for the camera's cross build; a
# native build takes the host's (dpkg --print-architecture).
if(CMAKE_CROSSCOMPILING AND CMAKE_LIBRARY_ARCHITECTURE STREQUAL "arm-linux-gnueabihf")
  set(CPACK_DEBIAN_PACKAGE_ARCHITECTURE armhf)
endif()
include(CPack)
