# The Debian package (scripts/package): everything `cmake --install` puts under /usr, with dependencies on
# the shared libraries the programs link (found by dpkg-shlibdeps) and on the fonts the game draws with.
set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "bubblebay")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_VENDOR "Bubble Bay developers")
set(CPACK_PACKAGE_CONTACT "Bubble Bay developers <bubblebay@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "casual bubble shooter by the sea")
set(CPACK_PACKAGE_DESCRIPTION
    "Aim along the bouncing path, match three or more balls of a colour and clear the board before the
balls run out. More than three hundred levels, props, daily sign-in and tasks, fifteen languages.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core, fonts-noto-cjk, fonts-noto-core")
include(CPack)
