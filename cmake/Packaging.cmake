# The .deb: `cpack -G DEB` in a build folder (./package does it all). The runtime dependencies
# are read off the programs and libraries by dpkg-shlibdeps; the window tool needs a Qt platform
# plugin as well, which no library names. The package installs below /usr, whatever the build
# folder's own installation prefix.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tx-control-tool)
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_PACKAGE_CONTACT "Quorvel <support@quorvel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of the extended description stay within 80 columns, as Debian's tools expect; the list's
# lines start with a blank, so that they are shown as they stand rather than wrapped.
set(CPACK_PACKAGE_DESCRIPTION
    "Sets up TX-7340 and TX-3860 area-scan cameras over the serial channel of\n\
their Camera Link connection (a tty, or a frame grabber's Camera Link\n\
serial library). The package holds:\n\
 - tx-control-tool, the window tool;\n\
 - tx-camctl, a command-line client for scripts;\n\
 - tx-camsim, a simulated camera on a pseudo-terminal, and substitute\n\
   Camera Link serial libraries that serve it.\n\
The substitute libraries sit in /usr/${TX_CAMERALINK_INSTALL_DIR}, off\n\
the loader's path.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TX_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
endif()
include(CPack)
