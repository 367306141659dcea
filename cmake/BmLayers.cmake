# The layers of the system, each a static library built from its folders under
# src/. A layer sees only the headers of its own folders and of the layers it
# depends on (directly or through them): every layer gets a generated include
# root holding links to exactly those folders, and src/ itself is on no include
# path, so an include that runs upward ("core/..." from below, "shell/..." from
# careerdata) fails to build. Folders may be listed before they exist: their
# sources join the layer as soon as they appear (the globs are re-checked at
# build time). docs/architecture.md holds the table.

set(BM_LAYERS "" CACHE INTERNAL "")

# Precompiled headers: the Qt, standard and test headers nearly every file
# includes are compiled once per build for each kind of target and shared.
option(BM_PCH "Precompile the common Qt, standard and test headers" ON)
set(BM_PCH_CORE <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList> <QMap>
  <QObject> <QRegularExpression> <QSet> <QString> <QStringList> <QVariant>
  <algorithm> <functional> <memory> <optional> <utility> <vector>)
set(BM_PCH_WIDGETS <QApplication> <QColor> <QComboBox> <QDialog> <QFont> <QIcon> <QImage> <QLabel>
  <QPainter> <QPixmap> <QPushButton> <QTimer> <QWidget>)
set(BM_PCH_TEST <gtest/gtest.h> <gmock/gmock.h> ${CMAKE_SOURCE_DIR}/tests/common/QtPrinters.h)

# Gives target the precompiled headers of a profile: core (Qt Core only),
# widgets, test_core or test_widgets. One host target per profile builds them.
function(bm_use_pch target profile)
  if(NOT BM_PCH)
    return()
  endif()
  set(host bm_pch_${profile})
  if(NOT TARGET ${host})
    set(headers ${BM_PCH_CORE})
    set(qt Core)
    if(profile MATCHES "widgets")
      list(APPEND headers ${BM_PCH_WIDGETS})
      list(APPEND qt Gui Widgets)
    endif()
    set(dummy ${CMAKE_BINARY_DIR}/layers/pch_${profile}.cpp)
    if(profile MATCHES "^test_")
      list(APPEND headers ${BM_PCH_TEST})
      file(WRITE ${dummy} "int main() { return 0; }\n")
      add_executable(${host} ${dummy})
      target_link_libraries(${host} PRIVATE GTest::gtest GTest::gmock)
    else()
      file(WRITE ${dummy} "// Builds the precompiled headers only.\n")
      add_library(${host} STATIC ${dummy})
    endif()
    set_target_properties(${host} PROPERTIES AUTOMOC OFF)
    target_compile_options(${host} PRIVATE -Wall -Wextra)
    foreach(component ${qt})
      target_link_libraries(${host} PRIVATE Qt6::${component})
    endforeach()
    target_precompile_headers(${host} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${host})
endfunction()

# bm_add_layer(<name> DIRS <src subfolders> [DEPENDS <layers>]
#              [QT <Qt components>] [LIBS <link libraries>])
# Only records the layer; bm_make_layers() builds them all. DEPENDS names the
# layers this one really uses; it sees them and what they use.
function(bm_add_layer name)
  cmake_parse_arguments(L "" "" "DIRS;DEPENDS;QT;LIBS" ${ARGN})
  foreach(dep ${L_DEPENDS})
    if(NOT dep IN_LIST BM_LAYERS)
      message(FATAL_ERROR "Layer ${name} depends on ${dep}, which is not declared before it")
    endif()
  endforeach()
  set(closure ${L_DEPENDS})
  foreach(dep ${L_DEPENDS})
    get_property(dep_closure GLOBAL PROPERTY BM_LAYER_CLOSURE_${dep})
    list(APPEND closure ${dep_closure})
  endforeach()
  list(REMOVE_DUPLICATES closure)
  set_property(GLOBAL PROPERTY BM_LAYER_CLOSURE_${name} ${closure})
  set_property(GLOBAL PROPERTY BM_LAYER_DIRS_${name} ${L_DIRS})
  set_property(GLOBAL PROPERTY BM_LAYER_DEPENDS_${name} ${L_DEPENDS})
  set_property(GLOBAL PROPERTY BM_LAYER_LIBS_${name} ${L_LIBS})
  set(qt Core ${L_QT})
  list(REMOVE_DUPLICATES qt)
  set_property(GLOBAL PROPERTY BM_LAYER_QT_${name} ${qt})
  set(BM_LAYERS ${BM_LAYERS} ${name} CACHE INTERNAL "")
endfunction()

# The files a layer builds: those of its folders.
function(bm_layer_files out name)
  get_property(dirs GLOBAL PROPERTY BM_LAYER_DIRS_${name})
  set(result "")
  foreach(dir ${dirs})
    file(GLOB_RECURSE found CONFIGURE_DEPENDS
      ${CMAKE_SOURCE_DIR}/src/${dir}/*.cpp ${CMAKE_SOURCE_DIR}/src/${dir}/*.h)
    list(APPEND result ${found})
  endforeach()
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Builds the layers recorded by bm_add_layer, lowest first.
function(bm_make_layers)
  foreach(name ${BM_LAYERS})
    bm_make_layer(${name})
  endforeach()
endfunction()

function(bm_make_layer name)
  set(target bm_${name})
  get_property(closure GLOBAL PROPERTY BM_LAYER_CLOSURE_${name})
  get_property(qt GLOBAL PROPERTY BM_LAYER_QT_${name})
  get_property(depends GLOBAL PROPERTY BM_LAYER_DEPENDS_${name})
  get_property(libs GLOBAL PROPERTY BM_LAYER_LIBS_${name})
  bm_layer_files(sources ${name})
  list(FILTER sources EXCLUDE REGEX "/src/app/main\\.cpp$")
  if(NOT sources)
    set(placeholder ${CMAKE_BINARY_DIR}/layers/${name}_empty.cpp)
    file(WRITE ${placeholder} "// The ${name} layer has no sources yet.\n")
    set(sources ${placeholder})
  endif()
  add_library(${target} STATIC ${sources})
  bm_autogen_follows_sources(${target} "${sources}")
  bm_layer_include_root(${target} ${name} ${name} ${closure})
  target_compile_options(${target} PRIVATE -Wall -Wextra)
  # The sanitized build's layers are lightly optimised, as the sanitizers'
  # makers advise: they build faster than unoptimised code carrying the checks,
  # and the checked tests run faster. Test programs stay at -O0, where
  # the many small test bodies compile faster.
  if(BM_SANITIZE)
    target_compile_options(${target} PRIVATE -Og)
  endif()
  if("Widgets" IN_LIST qt)
    bm_use_pch(${target} widgets)
  else()
    bm_use_pch(${target} core)
  endif()
  foreach(component ${qt})
    target_link_libraries(${target} PRIVATE Qt6::${component})
  endforeach()
  foreach(dep ${depends})
    target_link_libraries(${target} PUBLIC bm_${dep})
  endforeach()
  if(libs)
    target_link_libraries(${target} PUBLIC ${libs})
  endif()
endfunction()

# Gives target an include root that exposes the folders of the named layers
# only, one link a folder.
function(bm_layer_include_root target rootname)
  set(root ${CMAKE_BINARY_DIR}/layers/include/${rootname})
  # rm removes the links themselves, never what they point at.
  execute_process(COMMAND rm -rf ${root})
  file(MAKE_DIRECTORY ${root})
  foreach(layer ${ARGN})
    get_property(dirs GLOBAL PROPERTY BM_LAYER_DIRS_${layer})
    foreach(dir ${dirs})
      get_filename_component(parent ${root}/${dir} DIRECTORY)
      file(MAKE_DIRECTORY ${parent})
      file(CREATE_LINK ${CMAKE_SOURCE_DIR}/src/${dir} ${root}/${dir} SYMBOLIC)
    endforeach()
  endforeach()
  target_include_directories(${target} PRIVATE ${root} ${CMAKE_BINARY_DIR}/generated)
endfunction()

# The layers named and everything below them.
function(bm_layer_closure out)
  set(result ${ARGN})
  foreach(layer ${ARGN})
    get_property(c GLOBAL PROPERTY BM_LAYER_CLOSURE_${layer})
    list(APPEND result ${c})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# The Qt components the named layers use.
function(bm_layers_qt out)
  set(result Core)
  foreach(layer ${ARGN})
    get_property(q GLOBAL PROPERTY BM_LAYER_QT_${layer})
    list(APPEND result ${q})
  endforeach()
  list(REMOVE_DUPLICATES result)
  set(${out} ${result} PARENT_SCOPE)
endfunction()

# Links a program (tool, test, benchmark) to the named layers: it sees their
# headers and those of the layers below them, and their Qt modules.
function(bm_link_layers target)
  bm_layer_closure(closure ${ARGN})
  bm_layers_qt(qt ${closure})
  bm_layer_include_root(${target} ${target} ${closure})
  foreach(layer ${ARGN})
    target_link_libraries(${target} PRIVATE bm_${layer})
  endforeach()
  foreach(component ${qt})
    target_link_libraries(${target} PRIVATE Qt6::${component})
  endforeach()
endfunction()

# With Ninja, automoc reruns only when a file it already knew changed, so a
# Q_OBJECT class added by a pull is not moc'd and the link fails on its vtable.
# When the globbed source list of a target changes, its automoc stamp is
# dropped at configure time, so the next build runs automoc again.
function(bm_autogen_follows_sources target sources)
  set(list_file ${CMAKE_BINARY_DIR}/layers/${target}_sources.txt)
  string(JOIN "\n" content ${sources})
  set(old "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old)
  endif()
  if(NOT old STREQUAL content)
    file(WRITE ${list_file} "${content}")
    file(REMOVE ${CMAKE_BINARY_DIR}/${target}_autogen/timestamp)
  endif()
endfunction()
