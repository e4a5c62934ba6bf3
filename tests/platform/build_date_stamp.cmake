# Runs cmake/WriteBuildDate.cmake as the build does and checks the header it writes.
file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}")
set(out "${WORK}/BuildDate.h")

# Runs the stamp with the environment given as NAME=VALUE or --unset=NAME; result in rc.
function(stamp environment)
    execute_process(COMMAND ${CMAKE_COMMAND} -E env ${environment}
                            ${CMAKE_COMMAND} -DOUT=${out} -P ${SCRIPT}
                    RESULT_VARIABLE result ERROR_VARIABLE error)
    set(rc "${result}" PARENT_SCOPE)
    set(err "${error}" PARENT_SCOPE)
endfunction()

function(stamped_seconds var)
    file(STRINGS "${out}" line REGEX "^#define OSTREL_BUILD_TIME ")
    string(REGEX REPLACE "^#define OSTREL_BUILD_TIME " "" seconds "${line}")
    set(${var} "${seconds}" PARENT_SCOPE)
endfunction()

# A reproducible build takes SOURCE_DATE_EPOCH, and an unchanged date leaves the file alone.
stamp("SOURCE_DATE_EPOCH=1418224208")
stamped_seconds(seconds)
if(NOT rc EQUAL 0 OR NOT seconds STREQUAL "1418224208")
    message(FATAL_ERROR "with SOURCE_DATE_EPOCH: exit ${rc}, stamped \"${seconds}\" ${err}")
endif()
file(TIMESTAMP "${out}" before "%s")
execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
stamp("SOURCE_DATE_EPOCH=1418224208")
file(TIMESTAMP "${out}" after "%s")
if(NOT before STREQUAL after)
    message(FATAL_ERROR "the same date rewrote the header")
endif()

# Otherwise the time of the build.
string(TIMESTAMP start "%s" UTC)
stamp("--unset=SOURCE_DATE_EPOCH")
string(TIMESTAMP end "%s" UTC)
stamped_seconds(seconds)
if(NOT rc EQUAL 0 OR seconds LESS start OR seconds GREATER end)
    message(FATAL_ERROR "without SOURCE_DATE_EPOCH: exit ${rc}, stamped \"${seconds}\", "
                        "build between ${start} and ${end} ${err}")
endif()

# A value that is no number of seconds stops the build instead of stamping nonsense.
stamp("SOURCE_DATE_EPOCH=yesterday")
if(rc EQUAL 0)
    message(FATAL_ERROR "SOURCE_DATE_EPOCH=yesterday was accepted")
endif()
