# Fails when a ctest name carries what changes from build to build: the bytes GoogleTest
# prints for a parameter without a printer ("24-byte object <04-C0 27-01 ...>") or an
# address. Such a name differs between two clean builds, so ctest -R, the cost data and
# failure reports no longer find the test. Run as
#   cmake -DBUILD_DIR=build -P testnames.cmake
# It reads the build's ctest files as ctest does (the folders, the discovered tests of every
# GoogleTest program) with ctest's commands stood in for here, rather than running ctest -N,
# which would rewrite the log of the ctest run it is part of.
function(add_test name)
    set_property(GLOBAL APPEND PROPERTY zarvel_test_names "${name}")
endfunction()
function(set_tests_properties)
endfunction()
function(set_directory_properties)
endfunction()
macro(subdirs)
    foreach(sub IN ITEMS ${ARGN})
        include("${CMAKE_CURRENT_LIST_DIR}/${sub}/CTestTestfile.cmake" OPTIONAL)
    endforeach()
endmacro()

include("${BUILD_DIR}/CTestTestfile.cmake")
get_property(names GLOBAL PROPERTY zarvel_test_names)
list(LENGTH names tests)
if(tests EQUAL 0)
    message(FATAL_ERROR "no test found in ${BUILD_DIR}")
endif()
set(unstable 0)
foreach(name IN LISTS names)
    if(name MATCHES "[0-9]+-byte object|0x[0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f][0-9A-Fa-f]")
        math(EXPR unstable "${unstable} + 1")
        message("${name}")
    endif()
endforeach()
if(unstable GREATER 0)
    message(FATAL_ERROR
            "${unstable} of ${tests} test names above carry object bytes or an address: give the "
            "row a name member and include common/namedrow.h, or a PrintTo of its own")
endif()
message("${tests} test names, none with object bytes or an address")
