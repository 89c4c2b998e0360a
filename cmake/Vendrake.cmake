# Shared build rules: one library per module folder, one GoogleTest program
# per library, Google Benchmark programs under Bench/.
#
# The optimised build links static libraries into its programs with link-time
# optimisation. The sanitizer build makes every module a shared library, so
# each is linked once and a test program holds its own tests and little else.

set(VDK_WARNINGS -Wall -Wextra)
# GCC 12 reports -Wrestrict inside std::u16string at -O2 where there is no
# overlap (a known false positive of that release).
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  list(APPEND VDK_WARNINGS -Wno-restrict)
endif()

option(VDK_SHARED "Build the modules as shared libraries" ${VDK_SANITIZE})

# VDK_JOBS bounds the whole build (./vendrake passes JOBS). Links share a pool
# of VDK_LINK_JOBS; each link-time optimisation spreads over VDK_LTO_JOBS, so
# links running together use about VDK_JOBS cores.
set(VDK_JOBS "" CACHE STRING "How many jobs the build runs at once (default: the cores)")
if(NOT VDK_JOBS)
  cmake_host_system_information(RESULT VDK_JOBS QUERY NUMBER_OF_LOGICAL_CORES)
endif()
set(VDK_LINK_JOBS ${VDK_JOBS})

# Optimised builds optimise across files: the battle logic's many small
# functions (sheet accessors, built-in calls, formula steps) live in separate
# files and only inline into their callers at link time.
if(CMAKE_BUILD_TYPE STREQUAL "Release")
  include(CheckIPOSupported)
  check_ipo_supported(RESULT VDK_IPO_SUPPORTED LANGUAGES CXX)
  set(CMAKE_INTERPROCEDURAL_OPTIMIZATION ${VDK_IPO_SUPPORTED})
  if(VDK_IPO_SUPPORTED AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # -flto=auto would let every link spread over every core. Three links in
    # four jobs, two processes each: a link spends much of its time in its
    # one-process whole-program step, so links fill about VDK_JOBS cores, and
    # stay below twice that while their second steps overlap.
    math(EXPR VDK_LINK_JOBS "${VDK_JOBS} * 3 / 4")
    if(VDK_LINK_JOBS LESS 1)
      set(VDK_LINK_JOBS 1)
    endif()
    set(VDK_LTO_JOBS 2)
    if(VDK_JOBS LESS 2)
      set(VDK_LTO_JOBS 1)
    endif()
    # The compiles say only -flto: a -flto=auto anywhere on a link's command
    # line wins over a later -flto=N. The count is given to the links alone,
    # so that another JOBS relinks but compiles nothing again.
    set(CMAKE_CXX_COMPILE_OPTIONS_IPO -flto -fno-fat-lto-objects)
    set(CMAKE_C_COMPILE_OPTIONS_IPO -flto -fno-fat-lto-objects)
    add_link_options(-flto=${VDK_LTO_JOBS})
    # GCC 12 reports -Wstringop-overflow inside std::string's operator+ once it
    # inlines across files (a known false positive of that release).
    if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
      add_link_options(-Wno-stringop-overflow)
    endif()
  endif()
endif()
set_property(GLOBAL APPEND PROPERTY JOB_POOLS vdk_link=${VDK_LINK_JOBS})
set(CMAKE_JOB_POOL_LINK vdk_link)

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
# Shared modules: a program keeps every library it names, also one it calls
# nothing of directly (its static initialisers register what it holds).
if(VDK_SHARED)
  add_link_options(-Wl,--no-as-needed)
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

# vdk_library(Name [WHOLE_ARCHIVE] [SOURCES ...] [DEPS ...] [BACK_DEPS ...] [PRIVATE_DEPS ...])
# WHOLE_ARCHIVE: every object file is linked into the programs that use the
# library, also those that nothing calls directly (files whose only job is to
# register functions in a table at start). The objects are then built by the
# target "<Name>Objects"; vdk_add_dependencies knows that. A shared library
# always holds all its objects.
# BACK_DEPS: libraries that this one calls back and that depend on it (a
# cycle): programs that link this one link them too, but this one is not
# linked against them.
function(vdk_library name)
  cmake_parse_arguments(A "WHOLE_ARCHIVE" "" "SOURCES;DEPS;BACK_DEPS;PRIVATE_DEPS" ${ARGN})
  # An empty SOURCES list (a glob that found nothing) means no sources, not
  # the whole folder.
  if(A_SOURCES OR "SOURCES" IN_LIST A_KEYWORDS_MISSING_VALUES)
    set(srcs ${A_SOURCES})
  else()
    _vdk_sources(srcs)
  endif()
  if(srcs AND VDK_SHARED)
    add_library(${name} SHARED ${srcs})
    _vdk_common(${name})
    target_link_libraries(${name} PUBLIC ${A_DEPS} PRIVATE ${A_PRIVATE_DEPS})
    foreach(dep ${A_BACK_DEPS})
      target_link_libraries(${name} INTERFACE ${dep})
      target_include_directories(${name} PRIVATE $<TARGET_PROPERTY:${dep},INTERFACE_INCLUDE_DIRECTORIES>)
    endforeach()
  elseif(srcs AND A_WHOLE_ARCHIVE)
    add_library(${name}Objects STATIC ${srcs})
    _vdk_common(${name}Objects)
    target_link_libraries(${name}Objects PUBLIC ${A_DEPS} ${A_BACK_DEPS} PRIVATE ${A_PRIVATE_DEPS})
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}Objects>")
    set_target_properties(${name} PROPERTIES VDK_BUILD_TARGET ${name}Objects)
  elseif(srcs)
    add_library(${name} STATIC ${srcs})
    _vdk_common(${name})
    target_link_libraries(${name} PUBLIC ${A_DEPS} ${A_BACK_DEPS} PRIVATE ${A_PRIVATE_DEPS})
  else()
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${CMAKE_SOURCE_DIR} ${VDK_GENERATED_DIR})
    target_link_libraries(${name} INTERFACE ${A_DEPS} ${A_BACK_DEPS})
  endif()
endfunction()

# vdk_add_dependencies(Name Target...): Name is built after the targets
# (e.g. PlanDataHeaders, which writes the generated headers).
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
  if(A_SOURCES OR "SOURCES" IN_LIST A_KEYWORDS_MISSING_VALUES)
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
  # Every check of a test leaves the undefined-behaviour sanitizer a record,
  # and the address sanitizer gave each record its own guard zones: three
  # quarters of a test program. The code under test keeps its global checks.
  if(VDK_SANITIZE AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${name} PRIVATE --param=asan-globals=0)
  endif()
  target_compile_definitions(${name} PRIVATE
    VDK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    VDK_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/Tests/Fixtures"
    VDK_GAME_DIR="${VDK_GAME_DIR}"
    VDK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(VDK_SHARED)
    target_compile_definitions(${name} PRIVATE VDK_SHARED_MODULES=1)
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}."
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES TIMEOUT 60)
endfunction()

# vdk_scalar_rasteriser_test(Program Suite [Test]): the image tests of Suite
# (or its one test Test) once more on llvmpipe without vector units, whose
# interpolation differs in the last bits (as on some CPUs); none may lose
# pixels to that.
function(vdk_scalar_rasteriser_test program suite)
  if(NOT TARGET ${program})
    return()
  endif()
  set(filter ${suite}.*)
  if(ARGC GREATER 2)
    set(filter ${suite}.${ARGV2})
  endif()
  add_test(NAME ${program}.ScalarRasteriser.${suite}
           COMMAND ${program} --gtest_filter=${filter})
  # Without vector units llvmpipe draws a walk's frames several times slower.
  set_tests_properties(${program}.ScalarRasteriser.${suite} PROPERTIES
                       ENVIRONMENT "GALLIUM_OVERRIDE_CPU_CAPS=nosse"
                       WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR} TIMEOUT 150)
endfunction()

# vdk_elsewhere_test(Program Test): Test (Suite.Name) once more from a folder
# other than the program's (its Elsewhere folder): nothing it reads, draws or
# compares may depend on the working directory.
function(vdk_elsewhere_test program test)
  if(NOT TARGET ${program})
    return()
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/Elsewhere)
  file(MAKE_DIRECTORY ${dir})
  add_test(NAME ${program}.Elsewhere.${test} COMMAND ${program} --gtest_filter=${test})
  set_tests_properties(${program}.Elsewhere.${test} PROPERTIES WORKING_DIRECTORY ${dir} TIMEOUT 60)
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
include(${CMAKE_CURRENT_LIST_DIR}/Wx.cmake)
