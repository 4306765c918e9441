# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program as a desktop application and packs it as a .deb:
#   cmake --install <build> --prefix /usr      or      cd <build> && cpack -G DEB
include(GNUInstallDirs)

set(ZARVEL_APP_ID example.zarvel.Zarvel) # the names of the files in desktop/

install(TARGETS zarvel RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES desktop/${ZARVEL_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES desktop/${ZARVEL_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(size IN LISTS ZARVEL_ICON_SIZES)
  install(FILES ${ZARVEL_ICON_DIR}/zarvel-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME zarvel.png)
endforeach()
install(FILES ${ZARVEL_ICON_DIR}/zarvel.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)

# The manual page and the package's changelog are installed compressed, as Debian keeps them.
# gzip -n leaves out the name and the time, so the same sources always give the same bytes.
find_program(ZARVEL_GZIP gzip REQUIRED)
set(ZARVEL_DOC_DIR ${CMAKE_BINARY_DIR}/doc)
set(ZARVEL_GZIPPED)
foreach(source IN ITEMS docs/zarvel.1 package/changelog)
  cmake_path(GET source FILENAME name)
  add_custom_command(
    OUTPUT ${ZARVEL_DOC_DIR}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E copy ${CMAKE_SOURCE_DIR}/${source} ${ZARVEL_DOC_DIR}/${name}
    COMMAND ${ZARVEL_GZIP} -9nf ${ZARVEL_DOC_DIR}/${name}
    DEPENDS ${CMAKE_SOURCE_DIR}/${source}
    VERBATIM)
  list(APPEND ZARVEL_GZIPPED ${ZARVEL_DOC_DIR}/${name}.gz)
endforeach()
# Made with the program, so that building it alone leaves everything the install needs.
add_custom_target(zarvel_docs DEPENDS ${ZARVEL_GZIPPED})
add_dependencies(zarvel zarvel_docs)

# The page is Russian like the program; man1 without a language folder is where man finds it
# whatever the locale, and the only page there is.
install(FILES ${ZARVEL_DOC_DIR}/zarvel.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# Debian's names: a native package's changelog is changelog.gz, and copyright is read as is.
set(ZARVEL_PACKAGE_DOC_DIR ${CMAKE_INSTALL_DATADIR}/doc/zarvel)
install(FILES ${ZARVEL_DOC_DIR}/changelog.gz package/copyright
        DESTINATION ${ZARVEL_PACKAGE_DOC_DIR})

set(CPACK_PACKAGE_NAME zarvel)
# The version is the changelog's latest entry, "zarvel (1.0.0) ...", as dpkg reads it. No
# Debian revision: the packaging is part of this source, so the package is a native one.
file(STRINGS ${CMAKE_SOURCE_DIR}/package/changelog ZARVEL_CHANGELOG_HEAD LIMIT_COUNT 1)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS package/changelog)
string(REGEX REPLACE "^zarvel \\(([^)]+)\\).*" "\\1" CPACK_PACKAGE_VERSION
                     "${ZARVEL_CHANGELOG_HEAD}")
set(CPACK_PACKAGE_CONTACT "Zarvel maintainers <maintainers@users.noreply.c-seed-a1630aba.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "iterated-function-system fractal generator")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
  "Draws fractals of iterated function systems: up to ten affine maps, each\n"
  "with its own probability, applied to a point one after another. The maps\n"
  "are edited in a table or varied at random; a continuous run shows picture\n"
  "after picture. Russian interface.")
set(CPACK_PACKAGE_INSTALL_DIRECTORY zarvel)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its display plugins and its translations at run time; no library names them. The
# window is laid out for Liberation Sans's metrics: with another sans its captions are cut.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-liberation2")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, hicolor-icon-theme")
include(CPack)

# The installed tree and the package are checked with the desktop's own validators. Only the
# normal build: the sanitized one would pack the same files again.
if(ZARVEL_TESTS AND NOT ZARVEL_SANITIZE)
  add_test(NAME Install.DesktopFilesValidateAndPackageBuilds
           COMMAND ${CMAKE_SOURCE_DIR}/scripts/check-install.sh ${CMAKE_BINARY_DIR})
  set_tests_properties(Install.DesktopFilesValidateAndPackageBuilds
                       PROPERTIES LABELS install TIMEOUT 300 COST 5)
endif()
