# Where the game installs, and the Debian package made of that install (cpack -G DEB, wrapped
# by scripts/package.sh).
#
# The tree is Debian's for a game under any prefix, so a package (prefix /usr) and a
# `cmake --install build --prefix DIR` lay out the same files:
#   games/tronvale                   the launcher, which runs the game in the data folder
#   games/tronvale-odds              the odds of every hold, and the machine's return
#   libexec/tronvale/tronvale        the program
#   share/games/tronvale/pictures/   the card pictures, and pictures.stamp beside them
#   share/games/tronvale/translations/   the windows' translations (tronvale_ja.qm)
#   share/applications, share/icons/hicolor, share/metainfo, share/man/man6, share/man/ja/man6, share/doc/tronvale
#   share/bash-completion/completions/tronvale-odds   the odds program's completion
# The launcher finds the program and the pictures relative to itself.
include(GNUInstallDirs)

set(TRONVALE_INSTALL_GAMESDIR games CACHE PATH "Launcher folder, relative to the prefix")
set(TRONVALE_INSTALL_PROGRAMDIR ${CMAKE_INSTALL_LIBEXECDIR}/tronvale CACHE PATH "Program folder, relative to the prefix")
set(TRONVALE_INSTALL_PICTURESDIR ${CMAKE_INSTALL_DATADIR}/games/tronvale/pictures CACHE PATH "Card pictures folder, relative to the prefix")
set(TRONVALE_INSTALL_TRANSLATIONSDIR ${CMAKE_INSTALL_DATADIR}/games/tronvale/translations CACHE PATH "Translations folder, relative to the prefix")
set(TRONVALE_MAINTAINER "The Tronvale developers <tronvale@example.org>" CACHE STRING "Maintainer field of the package")

# The launcher's relative paths, worked out once here.
file(RELATIVE_PATH LAUNCHER_TO_PROGRAM /p/${TRONVALE_INSTALL_GAMESDIR} /p/${TRONVALE_INSTALL_PROGRAMDIR}/tronvale)
file(RELATIVE_PATH LAUNCHER_TO_PICTURES /p/${TRONVALE_INSTALL_GAMESDIR} /p/${TRONVALE_INSTALL_PICTURESDIR})
# The program finds its translations relative to itself.
file(RELATIVE_PATH PROGRAM_TO_TRANSLATIONS /p/${TRONVALE_INSTALL_PROGRAMDIR} /p/${TRONVALE_INSTALL_TRANSLATIONSDIR})
target_compile_definitions(tronvale PRIVATE TRONVALE_PROGRAM_TO_TRANSLATIONS="${PROGRAM_TO_TRANSLATIONS}")
configure_file(desktop/tronvale.sh.in ${PROJECT_BINARY_DIR}/tronvale.sh @ONLY)

install(TARGETS tronvale RUNTIME DESTINATION ${TRONVALE_INSTALL_PROGRAMDIR})
install(FILES ${TRONVALE_QM_FILES} DESTINATION ${TRONVALE_INSTALL_TRANSLATIONSDIR})
# The odds program is a command of its own, beside the launcher.
install(TARGETS tronvale-odds RUNTIME DESTINATION ${TRONVALE_INSTALL_GAMESDIR})
install(PROGRAMS ${PROJECT_BINARY_DIR}/tronvale.sh DESTINATION ${TRONVALE_INSTALL_GAMESDIR} RENAME tronvale)
# Every picture with its @2x twin; the glob is looked at again at each build.
file(GLOB TRONVALE_PICTURES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/pictures/*.jpg)
install(FILES ${TRONVALE_PICTURES} DESTINATION ${TRONVALE_INSTALL_PICTURESDIR})
foreach(size 16 32 48 128 256)
  install(FILES pictures/Tronvale${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps RENAME tronvale.png)
endforeach()
# The small sizes again for doubled screens, where the theme keeps them.
foreach(size 16 32)
  install(FILES pictures/Tronvale${size}@2x.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}@2/apps RENAME tronvale.png)
endforeach()
install(FILES desktop/org.tronvale.tronvale.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# Where bash-completion looks for a command's completion, by the command's name.
install(FILES desktop/tronvale-odds.bash DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
        RENAME tronvale-odds)

# The files made at install time: the pictures' stamp, the menu entry (it names the launcher
# by its full path in the prefix actually installed into), the man page, the copyright file
# and the changelog.
set(TRONVALE_SOURCE_DIR ${PROJECT_SOURCE_DIR})
set(TRONVALE_BINARY_DIR ${PROJECT_BINARY_DIR})
set(TRONVALE_VERSION ${PROJECT_VERSION})
set(TRONVALE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/tronvale)
set(TRONVALE_MANDIR ${CMAKE_INSTALL_MANDIR}/man6)
set(TRONVALE_MANDIR_JA ${CMAKE_INSTALL_MANDIR}/ja/man6)
set(TRONVALE_APPLICATIONSDIR ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(cmake/InstallExtras.cmake.in ${PROJECT_BINARY_DIR}/InstallExtras.cmake @ONLY)
install(SCRIPT ${PROJECT_BINARY_DIR}/InstallExtras.cmake)

# The changelog's newest entry names the version being packaged.
file(STRINGS desktop/changelog TRONVALE_CHANGELOG_TOP LIMIT_COUNT 1)
if(NOT TRONVALE_CHANGELOG_TOP MATCHES "^tronvale \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "desktop/changelog has no entry for version ${PROJECT_VERSION} at its top")
endif()

# The Debian package.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tronvale)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TRONVALE_MAINTAINER}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "five-card draw poker against a fixed payout table")
# CPack puts the summary above this as the synopsis line.
set(CPACK_PACKAGE_DESCRIPTION "Tronvale is a single-player five-card draw poker game in the manner of a
poker machine. Bet 1 to 10, take five cards, hold the ones you like and
draw once; the final hand is paid by a fixed table of eight winning hands.
The score and a record of wins, losses and winning hands are kept between
games. The command tronvale-odds gives the exact worth of every way to hold
a hand, and the machine's return when every deal is held the best way.")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The forms' fonts by their metric twins (platform/Fonts.cpp); no library names them.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "fonts-ipafont-gothic, fonts-ipafont-mincho, fonts-liberation2")
# Qt's own translations put its dialogs' standard texts in the desktop's language; the game
# speaks it without them, so they are recommended rather than required.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n")
# The programs are stripped as Debian's dh_strip strips them, and their debug information goes
# into a package of its own beside the game's, tronvale-dbgsym_VERSION_ARCH.deb, as Debian
# ships it (cmake/DebianDbgsym.cmake, run on the staged files). CPack's own strip would leave
# the .comment section and no debug information to ship, and its debug package
# (CPACK_DEBIAN_DEBUGINFO_PACKAGE) lists build folder paths in its md5sums: neither is used.
set(CPACK_STRIP_FILES OFF)
set(CPACK_TRONVALE_OBJCOPY "${CMAKE_OBJCOPY}")
set(CPACK_TRONVALE_STRIP "${CMAKE_STRIP}")
set(CPACK_TRONVALE_READELF "${CMAKE_READELF}")
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/DebianDbgsym.cmake)
# Installed under DESTDIR with the real prefix, so the menu entry names /usr/games/tronvale.
set(CPACK_SET_DESTDIR ON)
set(CPACK_INSTALL_PREFIX /usr)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
# The package's folders are rwxr-xr-x whatever the umask of the one who makes it.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
# Every time in the package (the files', the archives' members', the gzip headers') is the
# time of the source (cmake/SourceDateEpoch.cmake), which CPack takes from SOURCE_DATE_EPOCH
# in its environment; cpack reads this file before it makes the package.
file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake CONTENT [[
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} @TRONVALE_SOURCE_DATE_EPOCH@)
endif()
]] @ONLY)
set(CPACK_PROJECT_CONFIG_FILE ${PROJECT_BINARY_DIR}/CPackProjectConfig.cmake)
include(CPack)
