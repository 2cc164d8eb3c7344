# How a folder of sources becomes a target. Sources are found by pattern, so adding a file needs no edit here.

set(QV_STANDARD_HEADERS
    <algorithm> <array> <cassert> <charconv> <cmath> <cstdint> <cstring> <deque> <functional> <limits> <map> <memory>
    <numeric> <optional> <ranges> <set> <span> <string> <string_view> <tuple> <unordered_map> <unordered_set> <utility>
    <variant> <vector>)

# A target that only holds a precompiled header, for others to reuse.
function(qv_precompiled_header name)
    file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/empty.cpp CONTENT "")
    add_library(${name} OBJECT EXCLUDE_FROM_ALL ${CMAKE_BINARY_DIR}/empty.cpp)
    target_compile_options(${name} PRIVATE ${QV_WARNINGS})
    target_precompile_headers(${name} PRIVATE ${QV_STANDARD_HEADERS} ${ARGN})
endfunction()

function(qv_configure target pch)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    target_compile_options(${target} PRIVATE ${QV_WARNINGS})
    target_precompile_headers(${target} REUSE_FROM ${pch})
endfunction()

function(qv_sources result folder)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${found} PARENT_SCOPE)
endfunction()

# The library <world>_<area>, made from src/<world>/<area> and linked to the libraries that follow.
function(qv_library world area)
    set(target ${world}_${area})
    qv_sources(sources ${PROJECT_SOURCE_DIR}/src/${world}/${area})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$|/core/edition/")
    if(sources)
        add_library(${target} STATIC ${sources})
        qv_configure(${target} pch_${world})
        target_link_libraries(${target} PUBLIC ${ARGN})
    else()
        add_library(${target} INTERFACE)
        target_link_libraries(${target} INTERFACE ${ARGN})
    endif()
endfunction()

# Compiles resource scripts into one object library. The resource compiler reports no dependencies of its own.
function(qv_resources target)
    list(TRANSFORM ARGN REPLACE "(.+)" "#include \"\\1\"\n" OUTPUT_VARIABLE includes)
    string(JOIN "" includes ${includes})
    set(script ${CMAKE_CURRENT_BINARY_DIR}/${target}.rc)
    file(CONFIGURE OUTPUT ${script} CONTENT "#include <windows.h>\n#include <commctrl.h>\n${includes}")
    file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/*ids.h ${PROJECT_SOURCE_DIR}/resources/*)
    set_source_files_properties(${script} PROPERTIES OBJECT_DEPENDS "${inputs};${ARGN}")
    add_library(${target} OBJECT ${script})
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/src ${PROJECT_SOURCE_DIR}/resources)
endfunction()
