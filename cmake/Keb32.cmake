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
  # The sanitizers' settings, built into every executable of the tree (the
  # tests, the programs, the generators and the programs tests start) once
  # the whole tree is configured; an executable whose target has the
  # property KEB32_FULL_UNWIND set records its allocations' stacks with the
  # full unwinder (sanitizer_options.cpp says when).
  set(KEB32_SANITIZER_OPTIONS ${CMAKE_CURRENT_LIST_DIR}/sanitizer_options.cpp)
  set(KEB32_SANITIZER_OPTIONS_FULL_UNWIND ${CMAKE_CURRENT_LIST_DIR}/sanitizer_options_full_unwind.cpp)
  function(keb32_sanitizer_options_all)
    set(folders ${CMAKE_SOURCE_DIR})
    while(folders)
      list(POP_FRONT folders folder)
      get_property(below DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
      list(APPEND folders ${below})
      get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
      foreach(target IN LISTS targets)
        get_target_property(type ${target} TYPE)
        get_target_property(sources ${target} SOURCES)
        if(type STREQUAL "EXECUTABLE" AND NOT "${KEB32_SANITIZER_OPTIONS}" IN_LIST sources
           AND NOT "${KEB32_SANITIZER_OPTIONS_FULL_UNWIND}" IN_LIST sources)
          get_target_property(full_unwind ${target} KEB32_FULL_UNWIND)
          if(full_unwind)
            target_sources(${target} PRIVATE ${KEB32_SANITIZER_OPTIONS_FULL_UNWIND})
          else()
            target_sources(${target} PRIVATE ${KEB32_SANITIZER_OPTIONS})
          endif()
        endif()
      endforeach()
    endwhile()
  endfunction()
  cmake_language(DEFER CALL keb32_sanitizer_options_all)
endif()

# Fuzzing the file readers with libFuzzer (tests/fuzz): clang only; our
# libraries, where the readers are, are built with coverage for the fuzzer
# (keb32_fuzz_coverage), the fuzz targets link it. The tests, tools and
# programs' own sources go without: the fuzzer never runs them, and coverage
# costs them about a sixth more compile time.
option(KEB32_FUZZ "Build the libFuzzer targets of the file readers (clang)" OFF)
if(KEB32_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    message(FATAL_ERROR "KEB32_FUZZ needs clang: configure with CC=clang CXX=clang++")
  endif()
endif()
function(keb32_fuzz_coverage target)
  if(KEB32_FUZZ)
    target_compile_options(${target} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
endfunction()

# Precompiled headers: the test framework, Qt and the common standard
# headers are parsed once per kind of target instead of once per source.
# A GCC precompiled header is 100-170 MB, so each kind has one, made by a
# small target of its own and reused by every target of that kind:
#   qt      the window-layer and window libraries (the ones with AUTOMOC
#           that link Qt Widgets);
#   qttest  test executables that link Qt Widgets (position-independent
#           code, as Qt asks), with the test framework;
#   test    the test executables without Qt.
# GCC takes a header only where the macros it tested are as they were, so
# a target of other Qt libraries (without the widgets) goes without.
# Targets made with keb32_library and keb32_test are sorted into their kind
# once the whole tree is configured, so a new target needs no edit here.
# GCC and clang; clang takes a header whose users define more macros than
# its maker (the tests' folders), but refuses one whose maker defined a
# macro otherwise, so the makers define only what every user of their kind
# has. In the sanitizer tree, which builds every test, it saves about a
# third of the compile time.
option(KEB32_PCH "Precompiled headers for the Qt and test targets (GCC, clang)" ON)
if(NOT CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(KEB32_PCH OFF)
endif()
set(KEB32_PCH_DIR ${CMAKE_CURRENT_LIST_DIR}/pch)
# ccache caches a source compiled with a precompiled header only with this
# sloppiness; without it every such compile would run uncached.
if(KEB32_PCH AND CMAKE_CXX_COMPILER_LAUNCHER MATCHES "ccache")
  find_program(KEB32_ENV_PROGRAM env)
  if(KEB32_ENV_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER ${KEB32_ENV_PROGRAM}
      "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
      ${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
endif()

# keb32_precompile(target): the target takes its kind's precompiled header
# once the tree is configured (keb32_precompile_all).
function(keb32_precompile target)
  if(KEB32_PCH)
    set_property(GLOBAL APPEND PROPERTY KEB32_PCH_TARGETS ${target})
  endif()
endfunction()

# Whether a target links a library whose name matches pattern, directly or
# through our libraries.
function(keb32_links target pattern result)
  set(queue ${target})
  set(seen "")
  set(found FALSE)
  while(queue)
    list(POP_FRONT queue t)
    if(t IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${t})
    if(t MATCHES "${pattern}")
      set(found TRUE)
      break()
    endif()
    if(NOT TARGET ${t})
      continue()
    endif()
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES)
      get_target_property(libs ${t} ${property})
      if(libs)
        foreach(l IN LISTS libs)
          string(REGEX REPLACE "^\\$<LINK_ONLY:(.+)>$" "\\1" l "${l}")
          list(APPEND queue ${l})
        endforeach()
      endif()
    endforeach()
  endwhile()
  set(${result} ${found} PARENT_SCOPE)
endfunction()

function(keb32_precompile_all)
  get_property(targets GLOBAL PROPERTY KEB32_PCH_TARGETS)
  set(options "")
  if(CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    # With the standard headers parsed ahead, GCC 12 reports false bounds
    # and overflows in inlined std::string concatenation (GCC bugs 105329
    # and 105651, the family of -Wno-restrict below), and at -O3 a read
    # past the inline buffer when a temporary string longer than that
    # buffer is moved into a vector (-Wstringop-overread): such a string is
    # never in the buffer, and the same sources compiled without the
    # precompiled header get no warning.
    set(options -Wno-array-bounds -Wno-stringop-overflow -Wno-stringop-overread)
  endif()
  # The makers of the three headers, each made once a target needs it, with
  # the flags its users have: a library (position-independent) for the Qt
  # kinds, an executable (position-independent executable) for the plain
  # tests.
  set(source ${KEB32_PCH_DIR}/maker.cpp)
  set(qt_headers ${KEB32_PCH_DIR}/std.h ${KEB32_PCH_DIR}/qt.h)
  set(qttest_headers ${KEB32_PCH_DIR}/std.h ${KEB32_PCH_DIR}/qt.h ${KEB32_PCH_DIR}/test.h)
  set(test_headers ${KEB32_PCH_DIR}/std.h ${KEB32_PCH_DIR}/test.h)
  set(qt_libs Qt6::Widgets)
  set(qttest_libs Qt6::Widgets GTest::gtest GTest::gmock)
  set(test_libs GTest::gtest GTest::gmock)

  foreach(target IN LISTS targets)
    get_target_property(type ${target} TYPE)
    keb32_links(${target} "^Qt6?::Widgets$" widgets)
    if(type STREQUAL "EXECUTABLE")
      set(maker keb32_pch_test)
      if(widgets)
        set(maker keb32_pch_qttest)
      else()
        keb32_links(${target} "^Qt6?::" qt)
        if(qt)
          continue()
        endif()
      endif()
    else()
      get_target_property(automoc ${target} AUTOMOC)
      if(NOT automoc OR NOT widgets)
        continue()
      endif()
      set(maker keb32_pch_qt)
    endif()
    if(NOT TARGET ${maker})
      string(REPLACE "keb32_pch_" "" kind ${maker})
      if(kind STREQUAL "test")
        add_executable(${maker} ${source})
      else()
        find_package(Qt6 REQUIRED COMPONENTS Widgets)
        add_library(${maker} OBJECT ${source})
      endif()
      target_link_libraries(${maker} PRIVATE ${${kind}_libs})
      target_precompile_headers(${maker} PRIVATE ${${kind}_headers})
      if(kind STREQUAL "qt")
        keb32_fuzz_coverage(${maker})  # as the libraries that use it
      endif()
      # Its users' warnings too: -Wpedantic changes the predefined macros.
      keb32_warnings(${maker})
      target_compile_options(${maker} PRIVATE ${options})
    endif()
    target_precompile_headers(${target} REUSE_FROM ${maker})
    target_compile_options(${target} PRIVATE ${options})
  endforeach()
endfunction()
if(KEB32_PCH)
  cmake_language(DEFER CALL keb32_precompile_all)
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
  keb32_fuzz_coverage(${name})
  keb32_precompile(${name})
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
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  keb32_warnings(${name})
  keb32_precompile(${name})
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
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  keb32_warnings(${name})
  install(TARGETS ${name} RUNTIME DESTINATION .)
endfunction()
