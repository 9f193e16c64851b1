# Installs the build into a prefix of its own and runs the installed launcher bin/zarvel from
# WORK_DIR: a relative --data folder is the caller's (the launcher changes to share/zarvel
# before it starts the program), without --data the installed set is read, and a folder that
# is not there is a clear error. Arguments: BUILD_DIR, PREFIX, WORK_DIR (holds the folder
# `example`).
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD_DIR}" --prefix "${PREFIX}"
                RESULT_VARIABLE rc OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT rc EQUAL 0)
    message(FATAL_ERROR "install failed: ${err}")
endif()

function(run_launcher expect_rc expect_text)
    execute_process(COMMAND "${PREFIX}/bin/zarvel" ${ARGN} WORKING_DIRECTORY "${WORK_DIR}"
                    RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
    string(FIND "${out}" "${expect_text}" at)
    if(NOT rc EQUAL expect_rc OR at EQUAL -1)
        message(FATAL_ERROR "zarvel ${ARGN} (status ${rc}, expected ${expect_rc}) gave:\n${out}\n"
                            "expected to contain: ${expect_text}")
    endif()
endfunction()

file(REAL_PATH "${WORK_DIR}/example" example)
file(REAL_PATH "${PREFIX}/share/zarvel" installed)
run_launcher(0 "Data set in use: ${example}\n  in ${example}\n" --data example --help)
run_launcher(0 "Data set in use: ${example}\n  in ${example}\n" --help --data=example)
run_launcher(0 "Data set in use: kissel-pratt (" --help)
run_launcher(0 "), revision " --help)
run_launcher(0 "\n  in ${installed}\n" --help)
set(ENV{QT_QPA_PLATFORM} offscreen)
run_launcher(2 "zarvel: --data ${WORK_DIR}/no-such-folder: no such folder" --data no-such-folder)
run_launcher(2 "zarvel: unknown option --bogus" --bogus)
