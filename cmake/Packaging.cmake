# The .deb: `cpack -G DEB` in a build folder (./package does it all). The runtime dependencies
# are read off the programs and libraries by dpkg-shlibdeps; the window tool needs a Qt platform
# plugin as well, which no library names. The package installs below /usr, whatever the build
# folder's own installation prefix.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tx-control-tool)
set(CPACK_PACKAGE_VENDOR Quorvel)
set(CPACK_PACKAGE_CONTACT "Quorvel <support@quorvel.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "${PROJECT_DESCRIPTION}")
# Lines of the extended description stay within 80 columns, as Debian's tools expect.
set(CPACK_PACKAGE_DESCRIPTION
    "Sets up TX-7340 and TX-3860 area-scan cameras over the serial channel of\n\
their Camera Link connection (a tty, or a frame grabber's Camera Link\n\
serial library):\n\
tx-control-tool, the window tool;\n\
tx-camctl, a command-line client for scripts;\n\
tx-camsim, a simulated camera on a pseudo-terminal, with substitute Camera\n\
Link serial libraries in /usr/${TX_CAMERALINK_INSTALL_DIR}.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
if(TX_BUILD_GUI)
  set(CPACK_DEBIAN_PACKAGE_DEPENDS qt6-qpa-plugins)
endif()
include(CPack)
