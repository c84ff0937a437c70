# Install rules and the Debian package.
#   cmake --install build --prefix P   installs P/bin/kestro, the manual page
#                                      and P/share/doc/kestro/ (README,
#                                      copyright, changelog, demo)
#   cd build && cpack -G DEB           makes kestro_VERSION_ARCH.deb, which
#                                      lintian passes without a remark
include(GNUInstallDirs)

# The manual page and the changelog are installed compressed, as Debian
# wants them; -n keeps the time out, so the bytes depend on the text alone.
find_program(GZIP_PROGRAM gzip REQUIRED)
set(compressed_docs)
foreach(doc kestro.1 changelog)
  add_custom_command(
    OUTPUT ${CMAKE_BINARY_DIR}/${doc}.gz
    COMMAND ${GZIP_PROGRAM} -9n -c ${CMAKE_SOURCE_DIR}/docs/${doc} > ${CMAKE_BINARY_DIR}/${doc}.gz
    DEPENDS ${CMAKE_SOURCE_DIR}/docs/${doc}
    VERBATIM)
  list(APPEND compressed_docs ${CMAKE_BINARY_DIR}/${doc}.gz)
endforeach()
add_custom_target(compressed_docs ALL DEPENDS ${compressed_docs})

install(TARGETS kestro RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_BINARY_DIR}/kestro.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${CMAKE_SOURCE_DIR}/README.md ${CMAKE_SOURCE_DIR}/docs/copyright
              ${CMAKE_BINARY_DIR}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/demo/DEMO.GED ${CMAKE_SOURCE_DIR}/demo/DEMO2.GED
              ${CMAKE_SOURCE_DIR}/demo/KESTRO.CFN
        DESTINATION ${CMAKE_INSTALL_DOCDIR}/demo)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME kestro)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "The KESTRO team <kestro@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Tiny Tafel files and GEDCOM modifications for genealogists")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
    "KESTRO reads GEDCOM files, the exports of genealogy programs, and makes a
Tiny Tafel: the compact surname summary (Soundex code, earliest and latest
birth years, interest levels, places) that genealogists exchange and submit
to the Tafel Matching System. It also writes modified copies of GEDCOM
files: names in capitals or initial capitals, state names abbreviated.
It runs in a classic 80x25 text screen in any terminal.")
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
# kestro_1.0.0_amd64.deb; Depends from dpkg-shlibdeps; lp prints.
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS cups-client)
include(CPack)
