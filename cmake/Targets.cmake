# The C++ files of a folder and of the folders below it.
function(kob_sources variable folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp ${folder}/*.h)
    set(${variable} ${found} PARENT_SCOPE)
endfunction()

# A target that only holds precompiled headers, for others to reuse.
function(kob_precompiled name)
    cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "HEADERS;LINKS")
    file(CONFIGURE OUTPUT ${PROJECT_BINARY_DIR}/${name}.cpp CONTENT "")
    add_library(${name} OBJECT ${PROJECT_BINARY_DIR}/${name}.cpp)
    target_link_libraries(${name} PRIVATE ${arg_LINKS})
    target_precompile_headers(${name} PRIVATE ${arg_HEADERS})
endfunction()

set(KOB_COMMON_HEADERS
    <algorithm> <deque> <functional> <map> <memory> <optional> <span> <vector>
    <QApplication> <QDateTime> <QHash> <QKeyEvent> <QPointer> <QString> <QStringList> <QTimer> <QWidget>)

# One folder of src/, with the folders below it that it may include. A folder without sources is an empty target.
function(kob_folder folder)
    kob_sources(sources ${PROJECT_SOURCE_DIR}/src/${folder})
    list(FILTER sources EXCLUDE REGEX "/link/library/")
    list(TRANSFORM ARGN PREPEND kob_ OUTPUT_VARIABLE below)
    if(sources MATCHES "\\.cpp")
        add_library(kob_${folder} STATIC ${sources})
        target_link_libraries(kob_${folder} PUBLIC ${below})
        target_precompile_headers(kob_${folder} REUSE_FROM kob_headers)
    else()
        add_library(kob_${folder} INTERFACE)
        target_link_libraries(kob_${folder} INTERFACE ${below})
    endif()
endfunction()
