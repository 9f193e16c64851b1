# Fails when a ctest name carries what changes from build to build: the bytes GoogleTest
# prints for a parameter without a printer ("24-byte object <04-C0 27-01 ...>") or an
# address. Such a name differs between two clean builds, so ctest -R, the cost data and
# failure reports no longer find the test. Run as
#   cmake -DCTEST=ctest -DBUILD_DIR=build -P testnames.cmake
execute_process(COMMAND "${CTEST}" -N WORKING_DIRECTORY "${BUILD_DIR}"
                OUTPUT_VARIABLE listing RESULT_VARIABLE status)
if(NOT status EQUAL 0)
    message(FATAL_ERROR "ctest -N failed in ${BUILD_DIR}")
endif()
string(REPLACE "\n" ";" lines "${listing}")
set(unstable 0)
set(tests 0)
foreach(line IN LISTS lines)
    if(NOT line MATCHES "^ *Test +#[0-9]+: ")
        continue()
    endif()
    math(EXPR tests "${tests} + 1")
    if(line MATCHES "[0-9]+-byte object|0x[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]")
        math(EXPR unstable "${unstable} + 1")
        string(REGEX REPLACE "^ *Test +#[0-9]+: " "" name "${line}")
        message("${name}")
    endif()
endforeach()
if(tests EQUAL 0)
    message(FATAL_ERROR "ctest -N listed no test in ${BUILD_DIR}")
endif()
if(unstable GREATER 0)
    message(FATAL_ERROR
            "${unstable} of ${tests} test names above carry object bytes or an address: give the "
            "row a name member and include common/namedrow.h, or a PrintTo of its own")
endif()
message("${tests} test names, none with object bytes or an address")
