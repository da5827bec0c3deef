# Project-wide helpers.

# Developers' sanitizer build: every target of ours compiled and linked with
# the address and undefined-behaviour sanitizers, the latter with the check
# of doubles converted to integers they do not fit (not part of "undefined"
# by default); any finding ends the test.
option(KEB32_SANITIZE "Build with -fsanitize=address,undefined,float-cast-overflow" OFF)
if(KEB32_SANITIZE)
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-sanitize-recover=all
                      -fno-omit-frame-pointer)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
  add_compile_definitions(KEB32_SANITIZED=1)
  # The sanitizers' settings, built into every test and program.
  set(KEB32_SANITIZER_OPTIONS ${CMAKE_CURRENT_LIST_DIR}/sanitizer_options.cpp)
endif()

# Fuzzing the file readers with libFuzzer (tests/fuzz): clang only; every
# target is built with coverage for the fuzzer, the fuzz targets link it.
option(KEB32_FUZZ "Build the libFuzzer targets of the file readers (clang)" OFF)
if(KEB32_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KEB32_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Warnings for our own targets (third-party code is never compiled here).
function(keb32_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow
    -Wno-missing-field-initializers)
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # GCC 12 reports false overlaps in std::string concatenation at -O3
    # (GCC bug 105329).
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(KEB32_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# keb32_library(name SOURCES ... [LIBS ...]): a static library of ours.
function(keb32_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;INCLUDES" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_CURRENT_SOURCE_DIR} ${ARG_INCLUDES})
  if(ARG_LIBS)
    target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  endif()
  keb32_warnings(${name})
endfunction()

# keb32_sources_by_pattern(prefix [more globs...]): the folder's *.cpp (and
# whatever more globs name) split by file name into ${prefix}_sources (the
# library), ${prefix}_tests (*_test.cpp) and ${prefix}_exports (export_*.cpp,
# the shared library's C wrappers). Taking sources by pattern keeps
# independent pieces of work from editing one list.
function(keb32_sources_by_pattern prefix)
  file(GLOB all CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${ARGN})
  set(sources "")
  set(tests "")
  set(exports "")
  foreach(f IN LISTS all)
    get_filename_component(n ${f} NAME)
    if(n MATCHES "_test\\.cpp$")
      list(APPEND tests ${f})
    elseif(n MATCHES "^export_")
      list(APPEND exports ${f})
    else()
      list(APPEND sources ${f})
    endif()
  endforeach()
  set(${prefix}_sources ${sources} PARENT_SCOPE)
  set(${prefix}_tests ${tests} PARENT_SCOPE)
  set(${prefix}_exports ${exports} PARENT_SCOPE)
endfunction()

# keb32_test(name SOURCES ... [LIBS ...] [GUI]): a GoogleTest executable whose
# cases are registered with CTest one by one, labelled with the executable's
# name (ctest -L dialogs_tests runs one executable's cases). GUI tests run on Qt's offscreen
# platform, so they need no display.
function(keb32_test name)
  if(NOT KEB32_BUILD_TESTS)
    return()
  endif()
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${KEB32_SANITIZER_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  keb32_warnings(${name})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  # Each variable is a property of its own: a list value would lose all but
  # its first entry on the way through test discovery.
  set(env ENVIRONMENT "LC_ALL=C.UTF-8")
  if(ARG_GUI)
    list(APPEND env ENVIRONMENT_MODIFICATION "QT_QPA_PLATFORM=set:offscreen")
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
    PROPERTIES LABELS ${name} TIMEOUT ${ARG_TIMEOUT} ${env})
endfunction()

# The program folder: executables at the top, the settings file beside them,
# the system data folder and the user folders below. Subsystem folders add
# their own files with install() rules using these destinations.
set(KEB32_SYSDIR "sysKEB32" CACHE INTERNAL "system data folder inside the program folder")
function(keb32_install_program_folder)
  install(DIRECTORY DESTINATION ${KEB32_SYSDIR}/langu)
  install(DIRECTORY DESTINATION eph)
  install(DIRECTORY DESTINATION nat)
  install(DIRECTORY DESTINATION out)
endfunction()

# keb32_program(name SOURCES ... LIBS ...): a deliverable program, installed
# at the top of the program folder.
function(keb32_program name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES} ${KEB32_SANITIZER_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  keb32_warnings(${name})
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()
