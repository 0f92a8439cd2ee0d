# Build options shared by every target of the project.
add_library(nax_options INTERFACE)
# -pipe keeps the compiler's assembly out of /tmp.
target_compile_options(nax_options INTERFACE -Wall -Wextra -Wpedantic -pipe)
if(NAX_SANITIZE)
    # Line tables only: enough for the sanitizers' stack traces at a fraction of full -g.
    target_compile_options(nax_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g1)
    target_link_options(nax_options INTERFACE -fsanitize=address,undefined)
endif()

# A library of one subsystem folder. Its headers are reachable only as "<folder>/X.h"
# through an include root of its own, so a library sees the headers of the libraries
# it links and no others: an include in the wrong direction fails the build.
function(nax_add_library name folder)
    set(root ${CMAKE_BINARY_DIR}/include/${name})
    get_filename_component(parent ${root}/${folder} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    if(NOT EXISTS ${root}/${folder})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    # Shared by default: every test program links the same libraries, and static copies
    # in each of them filled the disk.
    if(NAX_SHARED_LIBS)
        add_library(${name} SHARED ${ARGN})
    else()
        add_library(${name} STATIC ${ARGN})
    endif()
    target_include_directories(${name} PUBLIC ${root})
    target_link_libraries(${name} PUBLIC nax_options)
endfunction()

# One Qt Test program, run by CTest in a private HOME and XDG folders.
# DISPLAY marks tests that need the X display (OpenGL); the others run offscreen.
function(nax_add_test name)
    cmake_parse_arguments(T "DISPLAY" "" "SOURCES;LIBS" ${ARGN})
    add_executable(${name} ${T_SOURCES})
    target_link_libraries(${name} PRIVATE ${T_LIBS} Qt5::Test nax_options)
    add_test(NAME ${name}
             COMMAND ${CMAKE_SOURCE_DIR}/tests/run-isolated.sh $<TARGET_FILE:${name}>)
    set(env "")
    if(NOT T_DISPLAY)
        list(APPEND env QT_QPA_PLATFORM=offscreen)
    endif()
    if(NAX_SANITIZE)
        list(APPEND env
            "ASAN_OPTIONS=detect_leaks=1:abort_on_error=0"
            "UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1"
            "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/lsan.supp:print_suppressions=0")
    endif()
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT 300)
    if(T_DISPLAY)
        set_tests_properties(${name} PROPERTIES LABELS display)
    endif()
endfunction()
