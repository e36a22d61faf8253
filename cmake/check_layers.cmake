# The layer rule: code of the core folders runs without windows. Its sources (every folder's files
# outside its ui/ subfolder) may include Qt Core and the core's own headers, never a header of Qt
# Gui, Widgets or Print Support, of a ui/ folder, or of shell/ (the desktop's own folder).
#
# Called by the configure step (include() with LEXICANT_LAYERS_ROOT set) and by the test
# `layers` (cmake -DLEXICANT_LAYERS_ROOT=... -P check_layers.cmake); fails naming each offence.

set(LEXICANT_CORE_FOLDERS common settings project safety spellrun check reports lsp)

# lexicant_core_sources(root out): the sources of code without windows under root, relative to it.
function(lexicant_core_sources root out)
    set(core "")
    foreach(folder ${LEXICANT_CORE_FOLDERS})
        file(GLOB_RECURSE sources RELATIVE ${root} ${root}/${folder}/*.h ${root}/${folder}/*.cpp)
        list(FILTER sources EXCLUDE REGEX "(^|/)ui/")
        list(APPEND core ${sources})
    endforeach()
    set(${out} ${core} PARENT_SCOPE)
endfunction()

function(lexicant_check_layers root)
    set(offences "")
    lexicant_core_sources(${root} sources)
    foreach(source ${sources})
        file(STRINGS ${root}/${source} includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line ${includes})
            if(line MATCHES "[<\"](QtWidgets|QtGui|QtPrintSupport|QtOpenGL|QtSvg)[/>\"]"
               OR line MATCHES "[<\"][A-Za-z_]+/ui/" OR line MATCHES "[<\"]shell/")
                string(STRIP "${line}" line)
                list(APPEND offences "${source}: ${line}")
            endif()
        endforeach()
    endforeach()
    if(offences)
        list(JOIN offences "\n  " text)
        message(FATAL_ERROR "Code without windows includes a window header "
                            "(move it to the folder's ui/ or drop the include):\n  ${text}")
    endif()
endfunction()

# The core libraries link Qt Core and each other only: nothing of Gui, Widgets or Print Support,
# no window library (*_ui), however deep.
function(lexicant_check_core_links)
    foreach(target ${ARGN})
        set(todo ${target})
        set(seen "")
        while(todo)
            list(POP_FRONT todo current)
            if(current IN_LIST seen)
                continue()
            endif()
            list(APPEND seen ${current})
            if(current MATCHES "^Qt6::(Gui|Widgets|PrintSupport|OpenGL|Svg)$" OR current MATCHES "_ui$")
                message(FATAL_ERROR "The core library ${target} links ${current}, a window library")
            endif()
            if(TARGET ${current} AND current MATCHES "^lex_")
                get_target_property(links ${current} LINK_LIBRARIES)
                if(links)
                    list(APPEND todo ${links})
                endif()
            endif()
        endwhile()
    endforeach()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND LEXICANT_LAYERS_ROOT)
    lexicant_check_layers(${LEXICANT_LAYERS_ROOT})
endif()
