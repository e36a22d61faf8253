# How the project's own targets are made.
#
# Every folder is one or two static libraries: the core (Qt Core only) and, where the folder has
# windows, its window library (Qt Widgets) of the files in its ui/ subfolder. Headers are included by
# folder ("common/paths.h", "common/ui/help.h"), and a
# target sees only the folders of what it links: each folder is published through an include
# folder of its own that holds nothing but a link to it.

option(LEXICANT_WERROR "Treat warnings in the project's own code as errors" ON)
option(LEXICANT_SANITIZE "Build with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(LEXICANT_TSAN "Build with ThreadSanitizer" OFF)

set(LEXICANT_INCLUDE_ROOT ${CMAKE_BINARY_DIR}/include)

# lexicant_folder_includes(folder): the include folder that publishes <source>/<folder>.
function(lexicant_folder_includes folder out)
    set(root ${LEXICANT_INCLUDE_ROOT}/${folder})
    if(NOT EXISTS ${root}/${folder})
        file(MAKE_DIRECTORY ${root})
        file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${folder} ${root}/${folder} SYMBOLIC)
    endif()
    set(${out} ${root} PARENT_SCOPE)
endfunction()

# The warnings and checks of the project's own code.
function(lexicant_code_options target)
    target_compile_options(${target} PRIVATE -Wall -Wextra)
    if(LEXICANT_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

if(LEXICANT_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# ThreadSanitizer cannot share a build with AddressSanitizer: it has a build folder of its own.
if(LEXICANT_TSAN)
    if(LEXICANT_SANITIZE)
        message(FATAL_ERROR "LEXICANT_TSAN and LEXICANT_SANITIZE exclude each other")
    endif()
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
endif()

# The fuzz build: every library instrumented for libFuzzer's coverage and checked by the
# sanitizers; only the fuzz programs link libFuzzer's own main.
if(LEXICANT_FUZZ)
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "LEXICANT_FUZZ needs clang (CXX=clang++)")
    endif()
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                        -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
endif()

# lexicant_library(name FOLDER folder SOURCES ... LINKS ...): a library of the folder's code.
function(lexicant_library name)
    cmake_parse_arguments(ARG "" "FOLDER" "SOURCES;LINKS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    lexicant_folder_includes(${ARG_FOLDER} includes)
    target_include_directories(${name} PUBLIC ${includes})
    target_link_libraries(${name} PUBLIC ${ARG_LINKS})
    lexicant_code_options(${name})
endfunction()
