# The game tree that the program runs in, laid out like the original install:
#   Game/Binaries/            programs, eula.rtf (the working directory)
#   Game/QuorGame/Config/     Default*.ini (the engine makes Quor*.ini from them)
#   Game/QuorGame/CookedPC/   packages compiled from Content/
#   Game/QuorGame/Movies/     movies
#   Game/Logs/                logs
set(VDK_GAME_DIR ${CMAKE_BINARY_DIR}/Game)
set(VDK_GAME_BINARIES ${VDK_GAME_DIR}/Binaries)
set(VDK_GAME_CONFIG ${VDK_GAME_DIR}/QuorGame/Config)
set(VDK_GAME_COOKED ${VDK_GAME_DIR}/QuorGame/CookedPC)
foreach(d ${VDK_GAME_BINARIES} ${VDK_GAME_CONFIG} ${VDK_GAME_COOKED}
          ${VDK_GAME_DIR}/QuorGame/Movies ${VDK_GAME_DIR}/Logs)
  file(MAKE_DIRECTORY ${d})
endforeach()
set_property(GLOBAL PROPERTY VDK_GAME_TARGETS "")

# Copies every file of Content/<from> into <to> of the game tree.
function(_vdk_copy_content from to out)
  file(GLOB files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/Content/${from}/*)
  set(outputs)
  foreach(f ${files})
    if(IS_DIRECTORY ${f})
      continue()
    endif()
    get_filename_component(n ${f} NAME)
    add_custom_command(OUTPUT ${to}/${n}
      COMMAND ${CMAKE_COMMAND} -E copy_if_different ${f} ${to}/${n}
      DEPENDS ${f} VERBATIM)
    list(APPEND outputs ${to}/${n})
  endforeach()
  set(${out} ${outputs} PARENT_SCOPE)
endfunction()

# A module that writes into the game tree registers its target here.
function(vdk_game_content target)
  set_property(GLOBAL APPEND PROPERTY VDK_GAME_TARGETS ${target})
endfunction()

function(vdk_finish_game_tree)
  _vdk_copy_content(Config ${VDK_GAME_CONFIG} config_files)
  _vdk_copy_content(Binaries ${VDK_GAME_BINARIES} binary_files)
  _vdk_copy_content(Movies ${VDK_GAME_DIR}/QuorGame/Movies movie_files)
  add_custom_target(GameTreeFiles ALL DEPENDS ${config_files} ${binary_files} ${movie_files})
  get_property(targets GLOBAL PROPERTY VDK_GAME_TARGETS)
  add_custom_target(GameTree ALL)
  add_dependencies(GameTree GameTreeFiles ${targets})
endfunction()
