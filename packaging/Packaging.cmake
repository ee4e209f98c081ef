# `cmake --install` and `make package`: the programs in bin/ (the painting
# helper of the command-line tool in libexec/portable-analyser/), their data in
# share/portable-analyser (found there by the installed programs), a desktop
# entry, the icon and AppStream metadata in the standard places.
include(GNUInstallDirs)
set(DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/portable-analyser)

install(TARGETS portable-analyser portable-analyser-cli analyzer-sim
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Run by portable-analyser-cli for its painting commands, not by users.
install(TARGETS portable-analyser-paint
        RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/portable-analyser)
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${DATA_DESTINATION})
install(FILES ${CMAKE_BINARY_DIR}/bin/qb70.db DESTINATION ${DATA_DESTINATION})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/portable-analyser.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/app.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME portable-analyser.svg)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/portable-analyser.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME portable-analyser)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Portable Analyser developers <portable-analyser@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Companion program for portable flue-gas analyzers and pressure meters")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The Qt libraries the programs link come from dpkg-shlibdeps; the SQLite
# driver, the platform and the SVG plugins are loaded at run time, so they are named.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6sql6-sqlite, qt6-qpa-plugins, libqt6svg6")
include(CPack)
