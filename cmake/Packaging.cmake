# SPDX-License-Identifier: GPL-3.0-or-later
# The release: its version (project() at the top), its date, and the Debian package that
# CPack's DEB generator makes from the install rules (scripts/package).

set(ZARVENTO_RELEASE_DATE 2026-12-15)
# Both programs answer --version with this.
target_compile_definitions(zarvento_options INTERFACE ZARVENTO_VERSION="${PROJECT_VERSION}")

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvento)
set(CPACK_PACKAGE_CONTACT "Zarvento developers <team@zarvento.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "plane vector calculator with a plot")
set(CPACK_PACKAGE_DESCRIPTION
    "Zarvento adds, subtracts and multiplies two plane vectors given in polar form.\n"
    "Type a whole-number magnitude and a direction in whole degrees for each vector,\n"
    "and at every keystroke the window shows their Cartesian components, their sum\n"
    "and difference and their scalar product, and draws the four vectors as arrows\n"
    "on a plot.\n"
    "\n"
    "The companion tool zarvento-snapshot computes the same window off screen and\n"
    "prints its texts as JSON, or writes the plot and the window as PNG pictures.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # zarvento_<version>_amd64.deb
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://zarvento.org/)
# Libraries come from the binaries (dpkg-shlibdeps: Qt, MPFR, GMP); the fonts the program loads
# by name cannot: the bitmap font, the scalable one that stands in for it, and the one that draws
# the characters the bitmap font lacks.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-wine, fonts-liberation2, fonts-dejavu-core")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_SOURCE_GENERATOR "")
include(CPack)

# The release date as the changelog writes it, and as seconds for the manual pages' date.
execute_process(COMMAND date -u -R -d "${ZARVENTO_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE ZARVENTO_RELEASE_RFC2822 OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND date -u +%s -d "${ZARVENTO_RELEASE_DATE} 12:00"
                OUTPUT_VARIABLE ZARVENTO_RELEASE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
# What Debian expects beside any package: the copyright and a compressed changelog.
configure_file(${PROJECT_SOURCE_DIR}/dist/linux/changelog.in ${PROJECT_BINARY_DIR}/doc/changelog @ONLY)
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/doc/changelog.gz
                   COMMAND gzip -9nkf ${PROJECT_BINARY_DIR}/doc/changelog
                   DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog)
add_custom_target(zarvento_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/doc/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/doc/changelog.gz ${PROJECT_SOURCE_DIR}/dist/linux/copyright
        DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${CPACK_PACKAGE_NAME})
