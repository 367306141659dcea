# How a unity build (BM_UNITY) batches each target's files, once all targets
# are made (scripts/build configures on every run, so what the files declare
# is read again at each build):
# - Headers that declare Q_OBJECT classes are moc'd by plain rules, and each
#   output joins the batch of its class's .cpp, where the headers it needs are
#   already read; automoc would compile them in a file of its own per target
#   and run a step for every target, even one with nothing to moc. A target
#   with a Q_OBJECT class in a .cpp keeps automoc.
# - A file with a "using namespace" at file scope would open that namespace to
#   the files after it in its batch, which can change which function an
#   unqualified call picks without a word from the compiler: such a file goes
#   last in a batch, one a batch.
# - A file that includes its own .moc is compiled alone.
function(bm_batch_sources)
  if(NOT CMAKE_UNITY_BUILD)
    return()
  endif()
  get_property(targets DIRECTORY ${CMAKE_SOURCE_DIR} PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    get_target_property(unity ${target} UNITY_BUILD)
    if(NOT type MATCHES "^(STATIC_LIBRARY|OBJECT_LIBRARY|EXECUTABLE)$" OR NOT unity)
      continue()
    endif()
    bm_batch_target_sources(${target})
  endforeach()
endfunction()

function(bm_batch_target_sources target)
  get_target_property(automoc ${target} AUTOMOC)
  get_target_property(sources ${target} SOURCES)
  set(absolute "")
  set(headers "")
  set(leaky "")
  set(own_moc FALSE)
  foreach(source ${sources})
    if(NOT IS_ABSOLUTE ${source})
      set(source ${CMAKE_SOURCE_DIR}/${source})
    endif()
    list(APPEND absolute ${source})
    if(NOT source MATCHES "\\.(h|cpp)$" OR NOT EXISTS ${source})
      continue()
    endif()
    file(STRINGS ${source} marks REGEX "^([ \t]*(Q_OBJECT|Q_GADGET|Q_NAMESPACE)|using namespace |#include \".*\\.moc\")")
    if(marks MATCHES "\\.moc\"")
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
    if(marks MATCHES "Q_OBJECT|Q_GADGET|Q_NAMESPACE")
      if(source MATCHES "\\.h$")
        list(APPEND headers ${source})
      else()
        set(own_moc TRUE)
      endif()
    endif()
    if(marks MATCHES "using namespace" AND source MATCHES "\\.cpp$")
      list(APPEND leaky ${source})
    endif()
  endforeach()
  set(moc_headers "")
  if(automoc AND NOT own_moc)
    set_target_properties(${target} PROPERTIES AUTOMOC OFF)
    set(moc_headers ${headers})
  endif()

  # Files in batch order, each .cpp followed by the moc output of its header;
  # the files that leak a namespace after the rest, each after its moc output.
  set(batched "")
  set(tail "")
  set(others "")
  foreach(source ${absolute})
    get_source_file_property(alone ${source} SKIP_UNITY_BUILD_INCLUSION)
    if(NOT source MATCHES "\\.cpp$" OR alone)
      list(APPEND others ${source})
      continue()
    endif()
    set(unit "")
    string(REGEX REPLACE "\\.cpp$" ".h" header "${source}")
    list(FIND moc_headers "${header}" at)
    if(at GREATER -1)
      set(moc "")
      qt6_wrap_cpp(moc ${header} TARGET ${target})
      list(APPEND unit ${moc})
      list(REMOVE_AT moc_headers ${at})
    endif()
    if(source IN_LIST leaky)
      list(APPEND tail "${source}|${unit}")
    else()
      list(PREPEND unit ${source})
      list(APPEND batched ${unit})
    endif()
  endforeach()
  if(moc_headers)
    set(moc "")
    qt6_wrap_cpp(moc ${moc_headers} TARGET ${target})
    list(APPEND batched ${moc})
  endif()

  # As many batches as the batch size gives, rounded to the nearest, filled evenly.
  list(LENGTH batched files)
  math(EXPR batches "(${files} + ${BM_UNITY_BATCH} / 2) / ${BM_UNITY_BATCH}")
  if(batches LESS 1)
    set(batches 1)
  endif()
  math(EXPR size "(${files} + ${batches} - 1) / ${batches}")
  set(group 0)
  set(count 0)
  foreach(file ${batched})
    if(count GREATER_EQUAL size AND NOT file MATCHES "/moc_[^/]*\\.cpp$")
      math(EXPR group "${group} + 1")
      set(count 0)
    endif()
    set_source_files_properties(${file} PROPERTIES UNITY_GROUP b${group})
    math(EXPR count "${count} + 1")
  endforeach()
  # Files that open the same namespaces may share the end of a batch.
  set(order ${batched})
  set(opened "")
  foreach(entry ${tail})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 source)
    list(REMOVE_AT entry 0)
    file(STRINGS ${source} directives REGEX "^using namespace ")
    string(REPLACE ";" "," directives "${directives}")
    list(FIND opened "${directives}" group)
    if(group EQUAL -1)
      list(LENGTH opened group)
      list(APPEND opened "${directives}")
    endif()
    set_source_files_properties(${source} ${entry} PROPERTIES UNITY_GROUP b${group})
    list(APPEND order ${entry} ${source})
  endforeach()
  set_target_properties(${target} PROPERTIES UNITY_BUILD_MODE GROUP SOURCES "${order};${others}")
endfunction()

# The name the loader asks for a shared library by: its SONAME (libcurl.so.4),
# read from the file the linker would take, else that file's own name.
function(bm_library_soname out library)
  get_filename_component(name ${library} NAME)
  if(CMAKE_OBJDUMP AND EXISTS ${library})
    execute_process(COMMAND ${CMAKE_OBJDUMP} -p ${library}
      OUTPUT_VARIABLE dump ERROR_QUIET RESULT_VARIABLE rc)
    if(rc EQUAL 0 AND dump MATCHES "SONAME +([^ \t\r\n]+)")
      set(name ${CMAKE_MATCH_1})
    endif()
  endif()
  set(${out} ${name} PARENT_SCOPE)
endfunction()

# Outside libraries the layers link; scripts/install-deps installs all of them.
# Sets BM_PLATFORM_LIBS (what the windowless platform layers link),
# BM_HAVE_MULTIMEDIA, BM_HAVE_CUPS and BM_CURL_SONAME.
macro(bm_find_external_libraries)
  # Required: the archive reader and the Internet transfer routines are built on them.
  pkg_check_modules(BM_ARCHIVE REQUIRED IMPORTED_TARGET GLOBAL libarchive)
  # libcurl is opened at first use (core/GCurl), never linked: only its headers
  # are used at build time, and the file found here is the one asked for first.
  pkg_check_modules(BM_CURL REQUIRED IMPORTED_TARGET GLOBAL libcurl)
  set(BM_CURL_SONAME "")
  foreach(library ${BM_CURL_LINK_LIBRARIES})
    # A shared library only: a static or import library names no file to open.
    if(library MATCHES "curl[^/]*(\\.so(\\.[0-9]+)*|\\.dylib)$")
      bm_library_soname(BM_CURL_SONAME ${library})
      break()
    endif()
  endforeach()
  set(BM_PLATFORM_LIBS PkgConfig::BM_ARCHIVE)
  pkg_check_modules(BM_HUNSPELL IMPORTED_TARGET GLOBAL hunspell)
  if(BM_HUNSPELL_FOUND)
    list(APPEND BM_PLATFORM_LIBS PkgConfig::BM_HUNSPELL)
  endif()
  find_package(Qt6Keychain QUIET)
  if(TARGET qt6keychain)
    list(APPEND BM_PLATFORM_LIBS qt6keychain)
  endif()
  # The print service's answer to a job (Qt's CUPS engine does not pass it on);
  # without CUPS a job is taken as sent.
  find_package(Cups QUIET)
  set(BM_HAVE_CUPS OFF)
  if(TARGET Cups::Cups)
    list(APPEND BM_PLATFORM_LIBS Cups::Cups)
    set(BM_HAVE_CUPS ON)
  endif()
  # Sounds play through Qt Multimedia when it is there, from a module of their
  # own (CMakeLists.txt); without it they are silent.
  find_package(Qt6 QUIET COMPONENTS Multimedia)
  set(BM_HAVE_MULTIMEDIA OFF)
  if(TARGET Qt6::Multimedia)
    set(BM_HAVE_MULTIMEDIA ON)
  endif()
endmacro()

# The themes archive: every file of resources/themes/ packed by our own writer
# into a store-only RAR archive, compiled in as ":/THEMES/581.rar".
function(bm_add_themes_archive target)
  add_executable(bm_rarwriter ${CMAKE_SOURCE_DIR}/tools/rarwriter/main.cpp)
  set_target_properties(bm_rarwriter PROPERTIES AUTOMOC OFF)
  file(GLOB_RECURSE theme_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/resources/themes/*)
  list(FILTER theme_files EXCLUDE REGEX "/\\.[^/]*$")
  set(root ${CMAKE_BINARY_DIR}/generated/resources)
  set(archive ${root}/THEMES/581.rar)
  add_custom_command(OUTPUT ${archive}
    COMMAND bm_rarwriter ${archive} ${CMAKE_SOURCE_DIR}/resources/themes ${theme_files}
    DEPENDS bm_rarwriter ${theme_files}
    COMMENT "Packing the themes archive"
    VERBATIM)
  qt_add_resources(${target} "bmthemes" PREFIX "/" BASE ${root} FILES ${archive})
endfunction()

# One GoogleTest executable per folder under tests/, run by CTest as one test
# (GoogleTest runs its cases in one process; a failure names the case). A
# folder links every layer unless it holds a file "layers" naming, on one line,
# the layers it tests (and links, with everything they use); tests that reach
# no layer from services up run under a widget-free main (a QGuiApplication
# where they reach the model). tests/common holds the
# shared mains and helpers.
#
# Tests keep their temporary folders on a memory file system (BM_TEST_TMPFS,
# /dev/shm when there is one), where syncing to disk costs nothing, except the
# folders in BM_DURABILITY_TESTS, whose tests are about what reaches the disk.
set(BM_DURABILITY_TESTS isis dispatch)
if(IS_DIRECTORY /dev/shm)
  set(BM_TEST_TMPFS /dev/shm CACHE PATH "Memory file system for the temporary folders of tests")
else()
  set(BM_TEST_TMPFS "" CACHE PATH "Memory file system for the temporary folders of tests")
endif()

# What outside readers (pandoc) made of the documents the tests write is kept
# here, shared by every build folder: the sanitized build's run then reads only
# the documents the normal build's run did not (tests/common/ReaderCache.h).
if(DEFINED ENV{XDG_CACHE_HOME})
  set(bm_cache_home $ENV{XDG_CACHE_HOME})
elseif(DEFINED ENV{HOME})
  set(bm_cache_home $ENV{HOME}/.cache)
else()
  set(bm_cache_home ${CMAKE_BINARY_DIR})
endif()
set(BM_READER_CACHE ${bm_cache_home}/brandelmosquin-tests/readers CACHE PATH
  "Where the tests keep what outside readers made of their documents (empty: nowhere)")

function(bm_add_test_folder dir)
  file(GLOB BM_TEST_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${dir}/*.h)
  if(NOT BM_TEST_SOURCES)
    return()
  endif()
  set(layers app)
  # Globbed, so that adding or removing the file reconfigures.
  file(GLOB layers_file CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/layers)
  if(layers_file)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${layers_file})
    file(STRINGS ${layers_file} layers LIMIT_COUNT 1)
    separate_arguments(layers UNIX_COMMAND "${layers}")
  endif()
  bm_layer_closure(closure ${layers})
  set(name test_${dir})
  add_executable(${name} ${BM_TEST_SOURCES})
  bm_autogen_follows_sources(${name} "${BM_TEST_SOURCES}")
  bm_link_layers(${name} ${layers})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  # The sanitized build checks the tests' memory use, and the program's code for
  # undefined behaviour too; the checks for undefined behaviour in the tests'
  # own code would make them take half as long again to build, for little.
  if(BM_SANITIZE)
    target_compile_options(${name} PRIVATE -fno-sanitize=undefined)
  endif()
  # Qt values print as text in failure messages (the precompiled headers hold it too).
  if(NOT BM_PCH)
    target_compile_options(${name} PRIVATE -include ${CMAKE_SOURCE_DIR}/tests/common/QtPrinters.h)
  endif()
  if("services" IN_LIST closure)
    target_link_libraries(${name} PRIVATE bmtestcommon)
    bm_use_pch(${name} test_widgets)
  elseif("model" IN_LIST closure OR "model" IN_LIST layers)
    target_link_libraries(${name} PRIVATE bmtestgui)
    bm_use_pch(${name} test_core)
  else()
    target_link_libraries(${name} PRIVATE bmtestcore)
    bm_use_pch(${name} test_core)
  endif()
  # Tests may stand up local servers (Qt Network), whatever layer they test.
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gmock Qt6::Network)
  # Where the upper layers are linked, the test main registers their providers.
  if("app" IN_LIST closure)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests/common/TestProviders.cpp)
  endif()
  # The folders a test reads from stand in a generated header that only the
  # files using them include: kept off the compile line, the checkout's own
  # path does not reach every file's compiler-cache key, so another checkout
  # of the same sources still finds the cache warm.
  set(paths_text "#pragma once\n#define BM_TEST_DATA_DIR \"${CMAKE_SOURCE_DIR}/tests/${dir}/data\"\n#define BM_SOURCE_DIR \"${CMAKE_SOURCE_DIR}\"\n")
  # A test that runs one of the build's tools (BM_RARWRITER: the RAR writer,
  # BM_MARKUP2RTF: the markup converter) waits for that tool; the others do not.
  set(sources_text "")
  foreach(source ${BM_TEST_SOURCES})
    file(READ ${source} text)
    string(APPEND sources_text "${text}")
  endforeach()
  foreach(tool rarwriter markup2rtf)
    string(TOUPPER ${tool} macro)
    string(FIND "${sources_text}" "BM_${macro}" used)
    if(TARGET bm_${tool} AND NOT used EQUAL -1)
      string(APPEND paths_text "#define BM_${macro} \"$<TARGET_FILE:bm_${tool}>\"\n")
      add_dependencies(${name} bm_${tool})
    endif()
  endforeach()
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/testpaths/${dir}/TestPaths.h CONTENT "${paths_text}")
  target_include_directories(${name} PRIVATE ${CMAKE_BINARY_DIR}/testpaths/${dir})
  set(environment QT_QPA_PLATFORM=offscreen GTEST_BRIEF=1 BM_READER_CACHE=${BM_READER_CACHE})
  if(BM_TEST_TMPFS AND NOT dir IN_LIST BM_DURABILITY_TESTS)
    list(APPEND environment TMPDIR=${BM_TEST_TMPFS})
  endif()
  # A folder may name, in a file "parts", long-running suites ("<part> <gtest
  # filter> [VARIABLE=value]" a line) that run as tests of their own: they run
  # beside the rest and each has its own time limit. A variable splits one
  # suite's work between parts (the same filter on several lines).
  set(rest "")
  if(EXISTS ${CMAKE_SOURCE_DIR}/tests/${dir}/parts)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${dir}/parts)
    file(STRINGS ${CMAKE_SOURCE_DIR}/tests/${dir}/parts parts REGEX "^[a-z]")
    foreach(line ${parts})
      string(REGEX MATCH "^([^ ]+) +([^ ]+)( +([A-Z_]+=[^ ]*))?$" matched "${line}")
      if(NOT matched)
        message(FATAL_ERROR "tests/${dir}/parts: \"${line}\" is not \"<part> <filter> [VARIABLE=value]\"")
      endif()
      set(part_environment ${environment})
      if(CMAKE_MATCH_4)
        list(APPEND part_environment ${CMAKE_MATCH_4})
      endif()
      add_test(NAME ${dir}_${CMAKE_MATCH_1} COMMAND ${name} --gtest_filter=${CMAKE_MATCH_2})
      # Started first, so the long ones do not end the run alone; on a machine of two
      # cores they share it with the rest of the run for longer than a test may take.
      set_tests_properties(${dir}_${CMAKE_MATCH_1} PROPERTIES ENVIRONMENT "${part_environment}" LABELS ${dir} COST 1000
                           TIMEOUT 1500)
      list(APPEND rest ${CMAKE_MATCH_2})
    endforeach()
  endif()
  if(rest)
    string(REPLACE ";" ":" rest "${rest}")
    add_test(NAME ${dir} COMMAND ${name} --gtest_filter=-${rest})
  else()
    add_test(NAME ${dir} COMMAND ${name})
  endif()
  set_tests_properties(${dir} PROPERTIES ENVIRONMENT "${environment}" LABELS ${dir})
endfunction()

function(bm_add_all_test_folders)
  set(common ${CMAKE_SOURCE_DIR}/tests/common)
  # The widget-free main: a QCoreApplication and private user folders.
  add_library(bmtestcore STATIC ${common}/TestMainCore.cpp ${common}/TestFolders.cpp ${common}/TestFolders.h
    ${common}/ReportRecorder.cpp ${common}/ReportRecorderCore.cpp ${common}/ReportRecorder.h)
  bm_layer_closure(core_layers core)
  bm_layer_include_root(bmtestcore bmtestcore ${core_layers})
  target_link_libraries(bmtestcore PUBLIC bm_core Qt6::Core GTest::gtest)
  target_include_directories(bmtestcore PUBLIC ${common})
  # The model's main: a QGuiApplication (documents lay out text), no widgets.
  add_library(bmtestgui STATIC ${common}/TestMainCore.cpp ${common}/TestFolders.cpp ${common}/TestFolders.h
    ${common}/ReportRecorder.cpp ${common}/ReportRecorderCore.cpp ${common}/ReportRecorder.h)
  bm_layer_include_root(bmtestgui bmtestgui ${core_layers})
  target_compile_definitions(bmtestgui PRIVATE BM_TEST_GUI)
  target_link_libraries(bmtestgui PUBLIC bm_core Qt6::Core Qt6::Gui GTest::gtest)
  target_include_directories(bmtestgui PUBLIC ${common})
  # The full main: a headless QApplication, modal boxes and addresses recorded.
  add_library(bmtestcommon STATIC ${common}/TestMain.cpp ${common}/TestSupport.cpp ${common}/TestSupport.h
    ${common}/ReportRecorder.cpp ${common}/ReportRecorder.h
    ${common}/TestFolders.cpp ${common}/TestFolders.h ${common}/FocusWalk.cpp ${common}/FocusWalk.h)
  bm_layer_closure(support_layers services)
  bm_layer_include_root(bmtestcommon bmtestcommon ${support_layers})
  target_link_libraries(bmtestcommon PUBLIC bm_services Qt6::Core Qt6::Gui Qt6::Widgets Qt6::PrintSupport Qt6::Test GTest::gtest)
  target_include_directories(bmtestcommon PUBLIC ${common})
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/${child} AND NOT child STREQUAL "common")
      bm_add_test_folder(${child})
    endif()
  endforeach()
endfunction()

