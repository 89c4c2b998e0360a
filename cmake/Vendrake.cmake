# Shared build rules: one static library per module folder, one GoogleTest
# program per library, Google Benchmark programs under Bench/.

set(VDK_WARNINGS -Wall -Wextra)
# GCC 12 reports -Wrestrict inside std::u16string at -O2 where there is no
# overlap (a known false positive of that release).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VDK_WARNINGS -Wno-restrict)
endif()
# Optimised builds optimise across files: the battle logic's many small
# functions (sheet accessors, built-in calls, formula steps) live in separate
# files and only inline into their callers at link time.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  include(CheckIPOSupported)
  check_ipo_supported(RESULT VDK_IPO_SUPPORTED LANGUAGES CXX)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ${VDK_IPO_SUPPORTED})
  # GCC 12 reports -Wstringop-overflow inside std::string's operator+ once it
  # inlines across files (a known false positive of that release).
  if(VDK_IPO_SUPPORTED AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    add_link_options(-Wno-stringop-overflow)
  endif()
endif()
set(VDK_GENERATED_DIR ${CMAKE_BINARY_DIR}/Generated)
file(MAKE_DIRECTORY ${VDK_GENERATED_DIR})

if(VDK_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()
# Every test program links most of the game; with the sanitizers' data and
# full debug information each came to a third of a gigabyte. Debug sections
# are kept compressed, and programs are not position independent, so the
# sanitizers' many pointers need no load-time relocations.
if(CMAKE_BUILD_TYPE STREQUAL "Debug" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-gz)
  add_link_options(-gz)
  string(APPEND CMAKE_EXE_LINKER_FLAGS " -no-pie")
endif()

function(_vdk_common target)
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR} ${VDK_GENERATED_DIR})
  target_compile_options(${target} PRIVATE ${VDK_WARNINGS})
endfunction()

# Sources are the folder's own .cpp files (not its subfolders') unless SOURCES is given.
function(_vdk_sources out)
  cmake_parse_arguments(A "" "" "SOURCES" ${ARGN})
  if(A_SOURCES)
    set(${out} ${A_SOURCES} PARENT_SCOPE)
  else()
    file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
    set(${out} ${srcs} PARENT_SCOPE)
  endif()
endfunction()

# vdk_library(Name [WHOLE_ARCHIVE] [SOURCES ...] [DEPS ...] [PRIVATE_DEPS ...])
# WHOLE_ARCHIVE: every object file is linked into the programs that use the
# library, also those that nothing calls directly (files whose only job is to
# register functions in a table at start). The objects are then built by the
# target "<Name>Objects"; vdk_add_dependencies knows that.
function(vdk_library name)
  cmake_parse_arguments(A "WHOLE_ARCHIVE" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(A_SOURCES)
    set(srcs ${A_SOURCES})
  else()
    _vdk_sources(srcs)
  endif()
  if(srcs AND A_WHOLE_ARCHIVE)
    add_library(${name}Objects STATIC ${srcs})
    _vdk_common(${name}Objects)
    target_link_libraries(${name}Objects PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}Objects>")
    set_target_properties(${name} PROPERTIES VDK_BUILD_TARGET ${name}Objects)
  elseif(srcs)
    add_library(${name} STATIC ${srcs})
    _vdk_common(${name})
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${VDK_GENERATED_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS})
  endif()
endfunction()

# vdk_add_dependencies(Name Target...): Name is built after the targets
# (e.g. PlanDataContent, which writes the generated headers).
function(vdk_add_dependencies name)
  get_target_property(real ${name} VDK_BUILD_TARGET)
  if(NOT real)
    set(real ${name})
  endif()
  add_dependencies(${real} ${ARGN})
endfunction()

# Makes the program Name from SOURCES (or the folder's own .cpp files) linked
# with DEPS; ${ok} is false when the folder has no sources yet.
function(_vdk_executable name ok)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(A_SOURCES)
    set(srcs ${A_SOURCES})
  else()
    _vdk_sources(srcs)
  endif()
  if(NOT srcs)
    message(STATUS "${name}: no sources yet, skipped")
    set(${ok} FALSE PARENT_SCOPE)
    return()
  endif()
  add_executable(${name} ${srcs})
  _vdk_common(${name})
  target_link_libraries(${name} PRIVATE ${A_DEPS})
  set(${ok} TRUE PARENT_SCOPE)
endfunction()

# vdk_program(Name [OUTPUT_DIR dir] [SOURCES ...] [DEPS ...])
function(vdk_program name)
  cmake_parse_arguments(A "" "OUTPUT_DIR" "" ${ARGN})
  _vdk_executable(${name} ok ${A_UNPARSED_ARGUMENTS})
  if(ok AND A_OUTPUT_DIR)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${A_OUTPUT_DIR})
  endif()
endfunction()

# vdk_test(Name [SOURCES ...] [DEPS ...]): a GoogleTest program; each test
# runs in its own build folder, with VDK_SOURCE_DIR and VDK_GAME_DIR defined.
function(vdk_test name)
  find_package(GTest REQUIRED)
  _vdk_executable(${name} ok ${ARGN})
  if(NOT ok)
    return()
  endif()
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    VDK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VDK_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/Tests/Fixtures"
    VDK_GAME_DIR="${VDK_GAME_DIR}"
    VDK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT 60)
endfunction()

# vdk_scalar_rasteriser_test(Program Suite): the image tests of Suite once
# more on llvmpipe without vector units, whose interpolation differs in the
# last bits (as on some CPUs); none may lose pixels to that.
function(vdk_scalar_rasteriser_test program suite)
  if(NOT TARGET ${program})
    return()
  endif()
  add_test(NAME ${program}.ScalarRasteriser.${suite}
           COMMAND ${program} --gtest_filter=${suite}.*)
  set_tests_properties(${program}.ScalarRasteriser.${suite} PROPERTIES
                       ENVIRONMENT "GALLIUM_OVERRIDE_CPU_CAPS=nosse"
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} TIMEOUT 60)
endfunction()

# vdk_bench(Name [SOURCES ...] [DEPS ...]): a Google Benchmark program.
function(vdk_bench name)
  find_package(benchmark REQUIRED)
  _vdk_executable(${name} ok ${ARGN})
  if(NOT ok)
    return()
  endif()
  target_link_libraries(${name} PRIVATE benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE
    VDK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VDK_GAME_DIR="${VDK_GAME_DIR}")
endfunction()
include(${CMAKE_CURRENT_LIST_DIR}/Fuzz.cmake)
