# Outside libraries the layers link; scripts/install-deps installs all of them.
# Sets BM_PLATFORM_LIBS (what the windowless platform layers link),
# BM_MULTIMEDIA and BM_HAVE_MULTIMEDIA.
macro(bm_find_external_libraries)
  # Required: the archive reader and the Internet transfer routines are built on them.
  pkg_check_modules(BM_ARCHIVE REQUIRED IMPORTED_TARGET GLOBAL libarchive)
  pkg_check_modules(BM_CURL REQUIRED IMPORTED_TARGET GLOBAL libcurl)
  set(BM_PLATFORM_LIBS PkgConfig::BM_ARCHIVE PkgConfig::BM_CURL)
  pkg_check_modules(BM_HUNSPELL IMPORTED_TARGET GLOBAL hunspell)
  if(BM_HUNSPELL_FOUND)
    list(APPEND BM_PLATFORM_LIBS PkgConfig::BM_HUNSPELL)
  endif()
  find_package(Qt6Keychain QUIET)
  if(TARGET qt6keychain)
    list(APPEND BM_PLATFORM_LIBS qt6keychain)
  endif()
  # Sounds play through Qt Multimedia when it is there; without it they are silent.
  find_package(Qt6 QUIET COMPONENTS Multimedia)
  set(BM_MULTIMEDIA "")
  set(BM_HAVE_MULTIMEDIA OFF)
  if(TARGET Qt6::Multimedia)
    set(BM_MULTIMEDIA Multimedia)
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

# One GoogleTest executable per folder under tests/. A folder links every layer
# unless it holds a file "layers" naming, on one line, the layers it tests (and
# links, with everything below them); tests that reach no layer above core run
# under a widget-free main. tests/common holds the shared mains and helpers.
function(bm_add_test_folder dir)
  file(GLOB BM_TEST_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${dir}/*.h)
  if(NOT BM_TEST_SOURCES)
    return()
  endif()
  set(layers app)
  set(layers_file ${CMAKE_SOURCE_DIR}/tests/${dir}/layers)
  if(EXISTS ${layers_file})
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${layers_file})
    file(STRINGS ${layers_file} layers LIMIT_COUNT 1)
    separate_arguments(layers UNIX_COMMAND "${layers}")
  endif()
  bm_layer_closure(closure ${layers})
  set(name test_${dir})
  if("services" IN_LIST closure)
    set(main bmtestcommon)
  else()
    set(main bmtestcore)
  endif()
  add_executable(${name} ${BM_TEST_SOURCES})
  bm_link_layers(${name} ${layers})
  target_compile_options(${name} PRIVATE -Wall -Wextra)
  target_link_libraries(${name} PRIVATE ${main} GTest::gtest GTest::gmock)
  if("app" IN_LIST closure)
    target_compile_definitions(${name} PRIVATE BM_TEST_INSTALL_PROVIDERS)
  endif()
  target_compile_definitions(${name} PRIVATE
    BM_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/${dir}/data"
    BM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Tests write RAR archives with the build's own writer.
  if(TARGET bm_rarwriter)
    target_compile_definitions(${name} PRIVATE BM_RARWRITER="$<TARGET_FILE:bm_rarwriter>")
    add_dependencies(${name} bm_rarwriter)
  endif()
  # Tests turn markup files into RTF with the build's own converter.
  if(TARGET bm_markup2rtf)
    target_compile_definitions(${name} PRIVATE BM_MARKUP2RTF="$<TARGET_FILE:bm_markup2rtf>")
    add_dependencies(${name} bm_markup2rtf)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${dir})
endfunction()

function(bm_add_all_test_folders)
  set(common ${CMAKE_SOURCE_DIR}/tests/common)
  # The widget-free main: a QCoreApplication and private user folders.
  add_library(bmtestcore STATIC ${common}/TestMainCore.cpp ${common}/TestFolders.cpp ${common}/TestFolders.h)
  target_link_libraries(bmtestcore PUBLIC Qt6::Core GTest::gtest)
  target_include_directories(bmtestcore PUBLIC ${common})
  # The full main: a headless QApplication, modal boxes and addresses recorded.
  # It is compiled into each test so that it installs the upper layers'
  # providers only where they are linked.
  add_library(bmtestcommon STATIC ${common}/TestSupport.cpp ${common}/TestSupport.h
    ${common}/TestFolders.cpp ${common}/TestFolders.h)
  bm_layer_closure(support_layers services)
  bm_layer_include_root(bmtestcommon bmtestcommon ${support_layers})
  target_link_libraries(bmtestcommon PUBLIC bm_services Qt6::Core Qt6::Gui Qt6::Widgets GTest::gtest)
  target_include_directories(bmtestcommon PUBLIC ${common})
  target_sources(bmtestcommon INTERFACE ${common}/TestMain.cpp)
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/${child} AND NOT child STREQUAL "common")
      bm_add_test_folder(${child})
    endif()
  endforeach()
endfunction()
