# Installation and the Debian package.
#
#   cmake --install BUILD --prefix /usr/local   installs like any desktop program
#   cd BUILD && cpack -G DEB                     builds depthgauge_<version>_<arch>.deb
#
# The desktop entry, the AppStream metainfo and the hicolor icons all go by the
# one application id, which is also the icon's name in the entry.
include(GNUInstallDirs)

set(DEPTHGAUGE_APP_ID io.github.depthgauge.Depthgauge)

install(TARGETS depthgauge RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

if(UNIX AND NOT APPLE)
  install(FILES resources/linux/${DEPTHGAUGE_APP_ID}.desktop
          DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES resources/linux/${DEPTHGAUGE_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  # Only the sizes the hicolor theme has folders for; 20 and 40 are for
  # Windows, whose icon file carries them.
  foreach(size IN ITEMS 16 24 32 48 256)
    install(FILES resources/icons/depthgauge-${size}.png
            DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
            RENAME ${DEPTHGAUGE_APP_ID}.png)
  endforeach()
endif()

set(CPACK_PACKAGE_NAME depthgauge)
set(CPACK_PACKAGE_VENDOR "The Depthgauge developers")
set(CPACK_PACKAGE_CONTACT "The Depthgauge developers <depthgauge@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hydrostatic Pressure in Liquids: a physics teaching simulation")
set(CPACK_PACKAGE_DESCRIPTION
  "A U-tube manometer is lowered into a container of liquid; the window shows\n\
the hydrostatic pressure p = rho g h at the probe's depth, in hPa, atm or mm Hg,\n\
and the manometer's liquid levels move with it. Seven liquids or a typed\n\
density, depths from 0 to 5 cm, three values of g.")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME depthgauge)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CPACK_PACKAGE_CONTACT}")
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# dpkg-shlibdeps reads the program's libraries, so the package depends on
# exactly the Qt and C++ runtime packages it was linked against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The window's captions are laid out for the widths of Liberation Sans.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation2")

include(CPack)
