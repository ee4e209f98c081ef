# `cmake --install` and `make package`: the programs in bin/ (the painting
# helper of the command-line tool in libexec/portable-analyser/), their data in
# share/portable-analyser (found there by the installed programs), a desktop
# entry, the icon, AppStream metadata, manual pages and the Debian
# copyright and changelog in the standard places.
include(GNUInstallDirs)
set(DATA_DESTINATION ${CMAKE_INSTALL_DATADIR}/portable-analyser)
set(DOC_DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/portable-analyser)
set(PACKAGING_BINARY_DIR ${CMAKE_BINARY_DIR}/packaging)
set(MAN_PAGES portable-analyser portable-analyser-cli analyzer-sim)

# The package names the changelog's newest version; a release bump must add an entry.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/changelog CHANGELOG_HEAD LIMIT_COUNT 1)
if(NOT CHANGELOG_HEAD MATCHES "^portable-analyser \\(${PROJECT_VERSION}\\) ")
    message(FATAL_ERROR "packaging/changelog has no entry for version ${PROJECT_VERSION}")
endif()

# Debian wants manual pages and the changelog compressed, without a time stamp.
set(COMPRESSED_DOCS)
foreach(doc IN LISTS MAN_PAGES ITEMS changelog)
    if(doc STREQUAL "changelog")
        set(source ${CMAKE_CURRENT_LIST_DIR}/changelog)
        set(copy ${PACKAGING_BINARY_DIR}/changelog)
    else()
        set(source ${CMAKE_CURRENT_LIST_DIR}/man/${doc}.1)
        set(copy ${PACKAGING_BINARY_DIR}/${doc}.1)
    endif()
    add_custom_command(OUTPUT ${copy}.gz
        COMMAND ${CMAKE_COMMAND} -E copy ${source} ${copy}
        COMMAND gzip -9nf ${copy}
        DEPENDS ${source} VERBATIM)
    list(APPEND COMPRESSED_DOCS ${copy}.gz)
endforeach()
add_custom_target(package_docs ALL DEPENDS ${COMPRESSED_DOCS})

install(TARGETS portable-analyser portable-analyser-cli analyzer-sim
        RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# Run by portable-analyser-cli for its painting commands, not by users.
install(TARGETS portable-analyser-paint
        RUNTIME DESTINATION ${CMAKE_INSTALL_LIBEXECDIR}/portable-analyser)
# The DejaVu font comes from fonts-dejavu-core; the copy in data/ serves the build tree.
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${DATA_DESTINATION}
        PATTERN Fonts EXCLUDE)
install(FILES ${CMAKE_BINARY_DIR}/bin/qb70.db DESTINATION ${DATA_DESTINATION})
install(FILES ${CMAKE_CURRENT_LIST_DIR}/portable-analyser.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/data/icons/app.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME portable-analyser.svg)
install(FILES ${CMAKE_CURRENT_LIST_DIR}/org.example.PortableAnalyser.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
foreach(page IN LISTS MAN_PAGES)
    install(FILES ${PACKAGING_BINARY_DIR}/${page}.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endforeach()
install(FILES ${CMAKE_CURRENT_LIST_DIR}/copyright ${PACKAGING_BINARY_DIR}/changelog.gz
        DESTINATION ${DOC_DESTINATION})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME portable-analyser)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Portable Analyser developers <portable-analyser@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Companion program for portable flue-gas analyzers and pressure meters")
set(CPACK_PACKAGE_DESCRIPTION
    "Works with a portable flue-gas analyzer or differential-pressure meter on
a serial port: identifies it, reads and writes its settings and calibration
memory, downloads the reports stored in it into a local database of
reports, customers and fuels, and prints and exports them.

The package holds the program with windows, a command-line tool doing the
same work for scripts and service work, and a simulated instrument on a
pseudo-terminal.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
# The Qt libraries the programs link come from dpkg-shlibdeps; the SQLite
# driver, the platform and the SVG plugins are loaded at run time, so they are
# named, and so is the font the installed programs draw with.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6sql6-sqlite, qt6-qpa-plugins, libqt6svg6, fonts-dejavu-core")
include(CPack)

# The package a release build makes must pass the Debian checks; the sanitizer
# build packages nothing.
if(NOT ASAN)
    add_test(NAME package_checks
             COMMAND ${CMAKE_CURRENT_LIST_DIR}/check-package.sh ${CMAKE_BINARY_DIR})
    set_tests_properties(package_checks PROPERTIES SKIP_RETURN_CODE 77 TIMEOUT 600)
endif()
