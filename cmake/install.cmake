# SPDX-License-Identifier: MIT
# Installation and the Debian package.
#
#   cmake --install BUILD --prefix /usr/local   installs like any desktop program
#   cmake --workflow --preset package           builds
#                                 build-package/depthgauge_<version>_<arch>.deb
#
# The desktop entry, the AppStream metainfo and the hicolor icons all go by the
# one application id, which is also the icon's name in the entry.
include(GNUInstallDirs)

set(DEPTHGAUGE_APP_ID io.github.depthgauge.Depthgauge)
set(CPACK_PACKAGE_CONTACT "The Depthgauge developers <depthgauge@example.org>")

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

  # What Debian expects beside the program: the copyright file in the
  # machine-readable format, the changelog and the manual page, the last two
  # compressed with gzip -9n (no name, no time stamp, so the package builds
  # the same twice). The copyright file carries the licence text of LICENSE.
  set(debian_docs ${CMAKE_CURRENT_BINARY_DIR}/debian-docs)
  set(doc_dir ${CMAKE_INSTALL_DATADIR}/doc/depthgauge)

  file(READ ${PROJECT_SOURCE_DIR}/LICENSE licence)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/LICENSE)
  string(REGEX MATCH "Copyright \\(c\\) ([^\n]+)" copyright_line "${licence}")
  set(DEPTHGAUGE_COPYRIGHT "${CMAKE_MATCH_1}")
  string(FIND "${licence}" "Permission is hereby granted" licence_start)
  if(NOT DEPTHGAUGE_COPYRIGHT OR licence_start LESS 0)
    message(FATAL_ERROR "LICENSE is not the MIT licence text the copyright file is made from")
  endif()
  string(SUBSTRING "${licence}" ${licence_start} -1 licence_text)
  string(STRIP "${licence_text}" licence_text)
  # In the copyright format every line of the text is indented by one space
  # and an empty line is written as " .".
  string(REPLACE "\n\n" "\n.\n" licence_text "${licence_text}")
  string(REPLACE "\n" "\n " licence_text "${licence_text}")
  set(DEPTHGAUGE_LICENSE_TEXT " ${licence_text}")
  configure_file(resources/linux/copyright.in ${debian_docs}/copyright @ONLY)

  # The package's version is the changelog's newest entry.
  file(STRINGS resources/linux/changelog changelog_head LIMIT_COUNT 1)
  if(NOT changelog_head MATCHES "^depthgauge \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "resources/linux/changelog does not begin with version ${PROJECT_VERSION}: "
                        "${changelog_head}")
  endif()
  configure_file(resources/linux/changelog ${debian_docs}/changelog COPYONLY)
  configure_file(resources/linux/depthgauge.1.in ${debian_docs}/depthgauge.1 @ONLY)
  foreach(file IN ITEMS changelog depthgauge.1)
    execute_process(COMMAND gzip -9n -c
                    INPUT_FILE ${debian_docs}/${file}
                    OUTPUT_FILE ${debian_docs}/${file}.gz
                    RESULT_VARIABLE gzip_status)
    if(NOT gzip_status EQUAL 0)
      message(FATAL_ERROR "gzip failed on ${debian_docs}/${file}")
    endif()
  endforeach()

  install(FILES ${debian_docs}/copyright ${debian_docs}/changelog.gz DESTINATION ${doc_dir})
  install(FILES ${debian_docs}/depthgauge.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endif()

set(CPACK_PACKAGE_NAME depthgauge)
set(CPACK_PACKAGE_VENDOR "The Depthgauge developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Hydrostatic Pressure in Liquids: a physics teaching simulation")
# Debian shows the extended description as it stands: lines within 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
  "A U-tube manometer is lowered into a container of liquid; the window\n\
shows the hydrostatic pressure p = rho g h at the probe's depth, in hPa,\n\
atm or mm Hg, and the manometer's liquid levels move with it. Seven\n\
liquids or a typed density, depths from 0 to 5 cm, three values of g.")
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
