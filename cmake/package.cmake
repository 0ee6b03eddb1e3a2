# The manual pages, the copyright and the changelog, for every install; and the Debian package
# of this build:
#
#   cmake --build build --target package      (or: cd build && cpack -G DEB)
#
# makes build/sprungzib_VERSION_ARCH.deb, installed below /usr. Its dependencies come from the
# shared libraries the program, the sound module and the tool link to (dpkg-shlibdeps), so the
# package names what this very build needs.

include(GNUInstallDirs)
set(ZIB_INSTALL_DOCDIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/sprungzib)  # the package's name, in lower case

# Debian wants manual pages compressed, and the same bytes from every build (-n: no name or time).
set(ZIB_MAN_PAGES sprungzib.6 zibtool.6)
set(ZIB_MAN_OUT)
foreach(page ${ZIB_MAN_PAGES})
  set(out ${CMAKE_BINARY_DIR}/packaging/man/${page}.gz)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging/man
    COMMAND gzip -9n -c ${CMAKE_SOURCE_DIR}/packaging/man/${page} > ${out}
    DEPENDS ${CMAKE_SOURCE_DIR}/packaging/man/${page}
    VERBATIM)
  list(APPEND ZIB_MAN_OUT ${out})
endforeach()
configure_file(${CMAKE_SOURCE_DIR}/packaging/debian/changelog.in ${CMAKE_BINARY_DIR}/packaging/changelog @ONLY)
set(ZIB_CHANGELOG_GZ ${CMAKE_BINARY_DIR}/packaging/changelog.gz)
add_custom_command(OUTPUT ${ZIB_CHANGELOG_GZ}
  COMMAND gzip -9n -c ${CMAKE_BINARY_DIR}/packaging/changelog > ${ZIB_CHANGELOG_GZ}
  DEPENDS ${CMAKE_BINARY_DIR}/packaging/changelog
  VERBATIM)
add_custom_target(packaging_docs ALL DEPENDS ${ZIB_MAN_OUT} ${ZIB_CHANGELOG_GZ})

install(FILES ${CMAKE_BINARY_DIR}/packaging/man/zibtool.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT tool)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/debian/copyright ${ZIB_CHANGELOG_GZ}
        DESTINATION ${ZIB_INSTALL_DOCDIR} COMPONENT tool)
if(TARGET sprungzib)
  install(FILES ${CMAKE_BINARY_DIR}/packaging/man/sprungzib.6.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sprungzib)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "The SprungZib developers")
set(CPACK_PACKAGE_CONTACT "The SprungZib developers <sprungzib@users.noreply.github.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "tile-maze puzzle game")
set(CPACK_PACKAGE_DESCRIPTION
    "Steer Zib square by square through a sequence of mazes and bring him to the
exit of each. On the way he meets one-way arrows and a switch tool that turns
them round, holes to fill with pushed blocks or to bridge with planks, bombs
and a detonator, security cameras that send him back to the start,
teleporters, walls that move as he moves, and levels left in the dark.

Each level has a password, so a reached level can be taken up again at any
time. The package also holds zibtool, which builds, checks and solves board
files of levels of your own.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)  # sprungzib_VERSION_ARCH.deb
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE https://github.com/sprungzib/sprungzib)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt loads its window-system plugins at run time: the X11 one comes with the Qt libraries the
# program links to; a Wayland desktop without Qt's Wayland plugin runs the game through XWayland.
# Qt's own words (the Yes, No and Cancel of the boxes) in the player's language come from Debian's
# Qt translations, which the game loads when they are there.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n")
set(CPACK_STRIP_FILES ON)  # the build keeps its debugging symbols; the package need not
# Folders as dpkg expects them, whatever the umask of whoever builds the package.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(CPack)
