# `cmake --install BUILD --prefix P` lays out a game that runs from anywhere:
#
#   P/games/sprungzib       launcher: starts the program inside its own folder (Debian keeps games there)
#   P/games/zibtool
#   P/lib/games/sprungzib/  the program, its sound module, SPRNGZIB.BRD, SPRNGZIB.TTL, solutions.txt, SPRNGZIB.HLP (and .de/.fr) and the WAV files
#   P/share/applications/   desktop entry
#   P/share/icons/hicolor/  icons, 16 to 256 pixels and scalable
#   P/share/metainfo/       software-centre description
#
# The program reads the board file and the sounds from the working directory, and the help and
# the settings from its own folder. Keeping all of them in one folder and starting the program
# there satisfies both rules without teaching the program about install prefixes.
include(GNUInstallDirs)

# Debian keeps a game's own architecture-dependent files in /usr/lib/games; outside /usr/lib
# itself, the package needs no ldconfig calls for the sound module either.
set(ZIB_INSTALL_GAMEDIR "lib/games/sprungzib" CACHE STRING "Folder below the prefix for the program and its data")
if(ZIB_INSTALL_GAMEDIR STREQUAL "lib/sprungzib")  # the earlier default, kept in older build folders
  set_property(CACHE ZIB_INSTALL_GAMEDIR PROPERTY VALUE "lib/games/sprungzib")
endif()
set(ZIB_INSTALL_GAMESBINDIR "games" CACHE STRING "Folder below the prefix for the launcher and zibtool")
set(ZIB_APP_ID io.github.sprungzib.SprungZib)

# The launcher finds the game folder relative to itself, so both must lie below the prefix.
foreach(dir ZIB_INSTALL_GAMESBINDIR ZIB_INSTALL_GAMEDIR)
  if(IS_ABSOLUTE "${${dir}}")
    message(FATAL_ERROR "${dir} (${${dir}}) must be relative to the install prefix")
  endif()
endforeach()

# A stripped install (the package's) drops the compiler's version notes too, as Debian's own do.
function(zib_install_without_notes binary component)
  install(CODE "if(CMAKE_INSTALL_DO_STRIP)
  execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${binary}\"
                  COMMAND_ERROR_IS_FATAL ANY)
endif()" COMPONENT ${component})
endfunction()

install(TARGETS zibtool RUNTIME DESTINATION ${ZIB_INSTALL_GAMESBINDIR} COMPONENT tool)
zib_install_without_notes(${ZIB_INSTALL_GAMESBINDIR}/zibtool tool)

if(NOT TARGET sprungzib)
  return()
endif()

install(TARGETS sprungzib RUNTIME DESTINATION ${ZIB_INSTALL_GAMEDIR} COMPONENT game)
install(TARGETS zibsound LIBRARY DESTINATION ${ZIB_INSTALL_GAMEDIR} COMPONENT game)  # loaded from beside the program
zib_install_without_notes(${ZIB_INSTALL_GAMEDIR}/sprungzib game)
zib_install_without_notes(${ZIB_INSTALL_GAMEDIR}/libzibsound.so game)
file(GLOB ZIB_INSTALL_SOUNDS CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/sounds/*.WAV)
install(FILES ${ZIB_GAME_DIR}/SPRNGZIB.BRD ${ZIB_GAME_DIR}/SPRNGZIB.TTL ${ZIB_GAME_DIR}/solutions.txt ${CMAKE_SOURCE_DIR}/assets/help/SPRNGZIB.HLP
        ${ZIB_GAME_DIR}/SPRNGZIB.de.HLP ${ZIB_GAME_DIR}/SPRNGZIB.fr.HLP ${ZIB_INSTALL_SOUNDS}
        DESTINATION ${ZIB_INSTALL_GAMEDIR} COMPONENT game)

file(RELATIVE_PATH ZIB_BIN_TO_GAME /${ZIB_INSTALL_GAMESBINDIR} /${ZIB_INSTALL_GAMEDIR})
configure_file(${CMAKE_SOURCE_DIR}/packaging/sprungzib.in ${CMAKE_BINARY_DIR}/packaging/sprungzib @ONLY)
install(PROGRAMS ${CMAKE_BINARY_DIR}/packaging/sprungzib DESTINATION ${ZIB_INSTALL_GAMESBINDIR} COMPONENT game)

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZIB_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${ZIB_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
foreach(size 16 32 48 64 128 256)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/sprungzib-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${ZIB_APP_ID}.png COMPONENT game)
endforeach()
install(FILES ${CMAKE_SOURCE_DIR}/packaging/icons/sprungzib.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME ${ZIB_APP_ID}.svg COMPONENT game)
