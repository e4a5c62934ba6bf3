# ostrel_module(name deps...): a static library of every .cpp in src/<name>/.
# A folder without sources yet still gets a library, so others can link it.
function(ostrel_module name)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/${name}/*.cpp
         ${CMAKE_SOURCE_DIR}/src/${name}/*.h)
    if(NOT sources)
        set(empty ${CMAKE_BINARY_DIR}/generated/empty_${name}.cpp)
        file(WRITE ${empty} "// no sources yet\n")
        set(sources ${empty})
    endif()
    add_library(ostrel_${name} STATIC ${sources})
    target_include_directories(ostrel_${name} PUBLIC ${CMAKE_SOURCE_DIR}/src
                               ${CMAKE_BINARY_DIR}/generated)
    target_link_libraries(ostrel_${name} PUBLIC ${ARGN})
endfunction()

# ostrel_modules_from(file): one library per line of the module graph file, linking
# exactly the folders and Qt modules that line names. Sets OSTREL_MODULES (lowest first).
function(ostrel_modules_from file)
    file(STRINGS ${file} lines)
    set(modules)
    foreach(line IN LISTS lines)
        if(line MATCHES "^[ \t]*#" OR line MATCHES "^[ \t]*$")
            continue()
        endif()
        if(NOT line MATCHES "^([a-z]+):([^|]*)\\|(.*)$")
            message(FATAL_ERROR "${file}: cannot read the line '${line}'")
        endif()
        set(name ${CMAKE_MATCH_1})
        set(uses_text "${CMAKE_MATCH_2}")
        set(qt_text "${CMAKE_MATCH_3}")
        string(REGEX MATCHALL "[a-z]+" uses "${uses_text}")
        string(REGEX MATCHALL "[A-Za-z]+" qt "${qt_text}")
        set(deps)
        foreach(u IN LISTS uses)
            if(NOT u IN_LIST modules)
                message(FATAL_ERROR "${file}: ${name} uses ${u}, which is not listed before it")
            endif()
            list(APPEND deps ostrel_${u})
        endforeach()
        foreach(q IN LISTS qt)
            list(APPEND deps Qt6::${q})
        endforeach()
        ostrel_module(${name} ${deps})
        list(APPEND modules ${name})
    endforeach()
    set(OSTREL_MODULES ${modules} PARENT_SCOPE)
endfunction()

# ostrel_test(folder): one test executable of every .cpp in tests/<folder>/.
function(ostrel_test folder)
    file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/${folder}/*.cpp)
    if(NOT sources)
        return()
    endif()
    add_executable(test_${folder} ${sources})
    target_link_libraries(test_${folder} PRIVATE ostrel_testsupport ${ARGN})
    target_compile_definitions(test_${folder} PRIVATE
        OSTREL_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
        OSTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
        OSTREL_CHIPSIM="$<TARGET_FILE:chipsim>"
        OSTREL_FAKECOMPILER="$<TARGET_FILE:fakecompiler>"
        OSTREL_FAKEQ2COMPILER="$<TARGET_FILE:fakeq2compiler>")
    add_dependencies(test_${folder} chipsim fakecompiler fakeq2compiler)
    # The test main itself picks the offscreen platform when none is set.
    gtest_discover_tests(test_${folder} DISCOVERY_MODE PRE_TEST)
endfunction()

# ostrel_refuse_link(target library): stops the configuration when target reaches library
# through its link interface, directly or through the folders it links.
function(ostrel_refuse_link target library)
    set(pending ${target})
    set(seen)
    while(pending)
        list(POP_FRONT pending current)
        if(current IN_LIST seen OR NOT TARGET ${current})
            continue()
        endif()
        list(APPEND seen ${current})
        get_target_property(links ${current} INTERFACE_LINK_LIBRARIES)
        if(NOT links)
            continue()
        endif()
        foreach(link IN LISTS links)
            if(link STREQUAL library)
                message(FATAL_ERROR "${target} links ${library} through ${current}")
            endif()
            list(APPEND pending ${link})
        endforeach()
    endwhile()
endfunction()
