# How a target is declared: by the folders that hold its sources and the layers that it may use.

set(ZUNARI_CORE_HEADERS
    <algorithm> <cmath> <functional> <memory> <optional> <span> <unordered_map> <vector>
    <QByteArray> <QDateTime> <QHash> <QList> <QObject> <QPointer> <QString> <QStringList> <QTimer> <QUrl> <QVariant>)
set(ZUNARI_WIDGET_HEADERS
    ${ZUNARI_CORE_HEADERS}
    <QApplication> <QKeyEvent> <QLayout> <QMouseEvent> <QPainter> <QPainterPath> <QStyleOption> <QWidget>)

# zunari_target(<target> FOLDERS <folder>... [USES <library>...] [PRECOMPILE <header>...])
function(zunari_target target)
    cmake_parse_arguments(PARSE_ARGV 1 ARG "" "" "FOLDERS;USES;PRECOMPILE")
    foreach(folder IN LISTS ARG_FOLDERS)
        file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
        target_sources(${target} PRIVATE ${sources})
    endforeach()
    target_include_directories(${target} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${target} PUBLIC ${ARG_USES})
    if(ARG_PRECOMPILE)
        target_precompile_headers(${target} PRIVATE ${ARG_PRECOMPILE})
    endif()
endfunction()

function(zunari_library target)
    add_library(${target} STATIC)
    zunari_target(${target} ${ARGN})
endfunction()

function(zunari_program target)
    add_executable(${target})
    zunari_target(${target} ${ARGN})
endfunction()
