# Installs the build into a prefix of its own and validates the installed desktop entry with
# desktop-file-validate: any error, warning or hint fails. Arguments: BUILD_DIR, PREFIX,
# VALIDATE (the program).
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed: ${err}")
endif()
set(entry "${PREFIX}/share/applications/zarvel.desktop")
if(NOT EXISTS "${entry}")
    message(FATAL_ERROR "no desktop entry installed at ${entry}")
endif()
execute_process(COMMAND "${VALIDATE}" "${entry}" RESULT_VARIABLE rc OUTPUT_VARIABLE out
                ERROR_VARIABLE out)
if(NOT rc EQUAL 0 OR NOT out STREQUAL "")
    message(FATAL_ERROR "desktop-file-validate ${entry} (status ${rc}):\n${out}")
endif()
