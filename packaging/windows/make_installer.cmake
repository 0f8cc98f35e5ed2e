# Installs the build into a fresh staging folder, lists its files for the uninstaller (so that it
# removes exactly those) and runs makensis. Arguments: STAGE, BUILD, SCRIPT, VERSION, OUTFILE.
file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${STAGE} COMMAND_ERROR_IS_FATAL ANY
                OUTPUT_QUIET)
file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
set(lines "")
set(folders "")
foreach(file ${files})
    string(REPLACE "/" "\\" windows_name "${file}")
    string(APPEND lines "Delete \"$INSTDIR\\${windows_name}\"\n")
    get_filename_component(folder ${file} DIRECTORY)
    if(folder)
        list(APPEND folders ${folder})
    endif()
endforeach()
list(REMOVE_DUPLICATES folders)
list(SORT folders ORDER DESCENDING)  # the deepest first
foreach(folder ${folders})
    string(REPLACE "/" "\\" windows_name "${folder}")
    string(APPEND lines "RMDir \"$INSTDIR\\${windows_name}\"\n")
endforeach()
set(list_file ${STAGE}-files.nsh)
file(WRITE ${list_file} "${lines}")
execute_process(COMMAND makensis -V2 -DSTAGE=${STAGE} -DSTAGE_LIST=${list_file} -DVERSION=${VERSION}
                        -DOUTFILE=${OUTFILE} ${SCRIPT}
                COMMAND_ERROR_IS_FATAL ANY)
