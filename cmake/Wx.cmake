# wxWidgets for the editor's windows.

# vdk_wx_usage(Target): Target and what links it compile against wx.
function(vdk_wx_usage target)
  find_package(wxWidgets REQUIRED COMPONENTS gl propgrid xrc aui adv html core base xml)
  get_target_property(real ${target} VDK_BUILD_TARGET)
  if(NOT real)
    set(real ${target})
  endif()
  get_target_property(kind ${real} TYPE)
  set(scope PUBLIC)
  if(kind STREQUAL "INTERFACE_LIBRARY")
    set(scope INTERFACE)
  elseif(kind STREQUAL "EXECUTABLE")
    set(scope PRIVATE)
  endif()
  target_include_directories(${real} SYSTEM ${scope} ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${real} ${scope} ${wxWidgets_DEFINITIONS})
  target_compile_options(${real} ${scope} ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${real} ${scope} ${wxWidgets_LIBRARIES})
endfunction()

# vdk_wx_test(Name PATTERN glob... [DEPS ...]): a window test program of the
# folder's files matching the patterns, with the test main that runs it
# under its own Xvfb. Skipped while no file matches.
function(vdk_wx_test name)
  cmake_parse_arguments(A "" "" "PATTERN;DEPS" ${ARGN})
  set(files)
  foreach(p ${A_PATTERN})
    file(GLOB matched CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${p})
    list(APPEND files ${matched})
  endforeach()
  if(NOT files)
    return()
  endif()
  vdk_test(${name} SOURCES ${files} ${CMAKE_SOURCE_DIR}/Tests/Platform/Editor/Wx/Support/WxTestMain.cpp
           DEPS ${A_DEPS} PlatformEditorWx)
  vdk_wx_usage(${name})
  target_compile_definitions(${name} PRIVATE VDK_CONTENT_DIR="${CMAKE_SOURCE_DIR}/Content")
endfunction()
