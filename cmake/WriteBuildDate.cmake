# Writes the build's date and time, in seconds since 1970 (UTC), into the header OUT:
#   #define OSTREL_BUILD_TIME <seconds>
# SOURCE_DATE_EPOCH, when set, stands for the date, so two builds of one source are
# identical; otherwise it is the time of this run. The file is replaced only when its text
# changes, so an unchanged date rebuilds nothing.
if(NOT OUT)
    message(FATAL_ERROR "WriteBuildDate.cmake: OUT names no file")
endif()
if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(seconds "$ENV{SOURCE_DATE_EPOCH}")
    if(NOT seconds MATCHES "^[0-9]+$")
        message(FATAL_ERROR "SOURCE_DATE_EPOCH is not a number of seconds: \"${seconds}\"")
    endif()
else()
    string(TIMESTAMP seconds "%s" UTC)
endif()
file(WRITE "${OUT}.new"
     "#pragma once\n// Generated at build time by cmake/WriteBuildDate.cmake.\n"
     "#define OSTREL_BUILD_TIME ${seconds}\n")
execute_process(COMMAND ${CMAKE_COMMAND} -E copy_if_different "${OUT}.new" "${OUT}")
file(REMOVE "${OUT}.new")
