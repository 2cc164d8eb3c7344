# System libraries that the program needs only for some commands (file and colour choosers, printers, certificates,
# ODBC) are loaded at their first call instead of before the program starts: under Wine each of them, with what it
# pulls in, lengthens every start. The delay-import library is made from the toolchain's own import library, so that it
# holds every function of it and no call can fall back to importing the library at start.

# Makes the imported target delay_<name>, to link in place of <name>.
function(qv_delay_load name)
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=lib${name}.a OUTPUT_VARIABLE import_library
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_DLLTOOL} --identify ${import_library} OUTPUT_VARIABLE dll
                    OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
    execute_process(COMMAND ${CMAKE_NM} ${import_library} OUTPUT_VARIABLE symbols COMMAND_ERROR_IS_FATAL ANY)
    # 32-bit symbols carry a leading underscore, and their calling convention's suffix, which the imported name lacks.
    if(CMAKE_SIZEOF_VOID_P EQUAL 4)
        set(prefix "__imp__")
        set(options --kill-at)
    else()
        set(prefix "__imp_")
        set(options)
    endif()
    string(REGEX MATCHALL " I ${prefix}[^\n]+" imports "${symbols}")
    list(TRANSFORM imports REPLACE " I ${prefix}" "")
    list(REMOVE_DUPLICATES imports)
    list(SORT imports)
    list(JOIN imports "\n" exports)
    set(folder ${CMAKE_BINARY_DIR}/delay_load)
    file(CONFIGURE OUTPUT ${folder}/${name}.def CONTENT "LIBRARY ${dll}\nEXPORTS\n${exports}\n")
    set(library ${folder}/lib${name}_delay.a)
    execute_process(COMMAND ${CMAKE_DLLTOOL} ${options} --input-def ${folder}/${name}.def --output-delaylib ${library}
                            --dllname ${dll} COMMAND_ERROR_IS_FATAL ANY)
    add_library(delay_${name} STATIC IMPORTED GLOBAL)
    set_target_properties(delay_${name} PROPERTIES IMPORTED_LOCATION ${library} INTERFACE_LINK_LIBRARIES delayimp)
endfunction()
