# Outside libraries the system links. Each is optional at configure time only
# where noted; scripts/install-deps installs all of them.
function(bm_add_external_libraries target)
  # Required: the archive reader is built on it.
  pkg_check_modules(BM_ARCHIVE REQUIRED IMPORTED_TARGET libarchive)
  target_link_libraries(${target} PUBLIC PkgConfig::BM_ARCHIVE)
  # Required: the Internet transfer routines are built on it.
  pkg_check_modules(BM_CURL REQUIRED IMPORTED_TARGET libcurl)
  target_link_libraries(${target} PUBLIC PkgConfig::BM_CURL)
  pkg_check_modules(BM_HUNSPELL IMPORTED_TARGET hunspell)
  if(BM_HUNSPELL_FOUND)
    target_link_libraries(${target} PUBLIC PkgConfig::BM_HUNSPELL)
  endif()
  # Sounds play through Qt Multimedia when it is there; without it they are silent.
  find_package(Qt6 QUIET COMPONENTS Multimedia)
  if(TARGET Qt6::Multimedia)
    target_link_libraries(${target} PUBLIC Qt6::Multimedia)
    target_compile_definitions(${target} PRIVATE BM_HAVE_MULTIMEDIA)
  endif()
endfunction()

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

# One GoogleTest executable per folder under tests/ (tests/common holds the
# shared main and helpers and is linked into each).
function(bm_add_test_folder dir)
  file(GLOB BM_TEST_SOURCES CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/tests/${dir}/*.h)
  if(NOT BM_TEST_SOURCES)
    return()
  endif()
  set(name test_${dir})
  add_executable(${name} ${BM_TEST_SOURCES})
  target_link_libraries(${name} PRIVATE bmtestcommon bmlib GTest::gtest GTest::gmock)
  target_compile_definitions(${name} PRIVATE
    BM_TEST_DATA_DIR="${CMAKE_SOURCE_DIR}/tests/${dir}/data"
    BM_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  # Tests write RAR archives with the build's own writer.
  if(TARGET bm_rarwriter)
    target_compile_definitions(${name} PRIVATE BM_RARWRITER="$<TARGET_FILE:bm_rarwriter>")
    add_dependencies(${name} bm_rarwriter)
  endif()
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" LABELS ${dir})
endfunction()

function(bm_add_all_test_folders)
  file(GLOB BM_COMMON CONFIGURE_DEPENDS
    ${CMAKE_SOURCE_DIR}/tests/common/*.cpp ${CMAKE_SOURCE_DIR}/tests/common/*.h)
  add_library(bmtestcommon STATIC ${BM_COMMON})
  target_link_libraries(bmtestcommon PUBLIC bmlib GTest::gtest GTest::gmock)
  target_include_directories(bmtestcommon PUBLIC ${CMAKE_SOURCE_DIR}/tests/common)
  file(GLOB children RELATIVE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/tests/*)
  foreach(child ${children})
    if(IS_DIRECTORY ${CMAKE_SOURCE_DIR}/tests/${child} AND NOT child STREQUAL "common")
      bm_add_test_folder(${child})
    endif()
  endforeach()
endfunction()
