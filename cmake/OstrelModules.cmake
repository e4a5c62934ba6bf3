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
    set_target_properties(ostrel_${name} PROPERTIES LINK_INTERFACE_MULTIPLICITY 4)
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
        OSTREL_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    # The test main itself picks the offscreen platform when none is set.
    gtest_discover_tests(test_${folder} DISCOVERY_MODE PRE_TEST)
endfunction()
