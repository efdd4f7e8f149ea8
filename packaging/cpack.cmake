# The Debian package of the desktop game: bash scripts/package.sh builds it into build/.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME zarvella)
set(CPACK_PACKAGE_VENDOR "Zarvella Games")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "car picture quiz game")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Each level of Zarvella shows the picture of a car under 40 stickers and
four names: tap the right one. Peel stickers off to peek, at a cost in
points, take the hint once per level, and keep a streak of right answers
going over 200 levels. The progress is saved as you play.
.
The game plays in one window shaped like a phone screen, with the mouse
as the finger.")
set(CPACK_PACKAGE_CONTACT "${ZARVELLA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${ZARVELLA_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZARVELLA_HOMEPAGE}")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# Installs with the prefix /usr into a staging DESTDIR, so that what is written at install time
# (the menu entry's path of the game) names the installed place.
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_SET_DESTDIR ON)
# The libraries come from what the binary links; the fonts are read by name at run time.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-dejavu-core")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_COMPRESSION_TYPE gzip)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
