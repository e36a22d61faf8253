# The core keeps no mutable state of its own beyond the objects that own it: no variable at
# namespace scope that is not const, no static variable in a function or class that is not
# const. A cache or seam that is shared by the whole process on purpose (a lock, the loaded
# dictionaries, the folder listings, the clock that tests set) says so on the line before it with
# a comment holding "process-wide", and is named in docs/ARCHITECTURE.md.
#
# Run by the test `core_globals` (cmake -DLEXICANT_GLOBALS_ROOT=... -P check_globals.cmake); fails
# naming each variable it finds.

cmake_policy(SET CMP0007 NEW)
include(${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)

function(lexicant_check_globals root)
    set(found "")
    lexicant_core_sources(${root} sources)
    foreach(source ${sources})
        file(STRINGS ${root}/${source} lines)
        set(previous "")
        set(number 0)
        foreach(line IN LISTS lines)
            math(EXPR number "${number} + 1")
            set(hit FALSE)
            string(REGEX REPLACE "[ \t]*//.*$" "" code "${line}")
            if(previous MATCHES "process-wide")
                # Named on purpose.
            elseif(code MATCHES "^[ \t]*static[ \t]" AND
                   NOT code MATCHES "^[ \t]*static[ \t]+(inline[ \t]+)?(const|constexpr)[ \t]" AND
                   NOT code MATCHES "^[ \t]*static_assert" AND
                   NOT code MATCHES "^[^=({]*\\(.*\\)[ \t]*(const)?[ \t]*(noexcept)?[ \t]*(override)?[ \t]*(;|{|->)")
                set(hit TRUE)
            elseif(code MATCHES "^extern[ \t]" AND NOT code MATCHES "^extern[ \t]+(const|constexpr)[ \t]"
                   AND NOT code MATCHES "^[^=({]*\\(")
                set(hit TRUE)
            elseif(code MATCHES "^[A-Za-z_][A-Za-z0-9_:<>, *&]*[ \t*&]+[A-Za-z_][A-Za-z0-9_]*(\\[[^]]*\\])?[ \t]*(=.*|{.*})?;[ \t]*$"
                   AND NOT code MATCHES "^(const|constexpr|inline|static|using|typedef|namespace|class|struct|enum|template|return|friend|extern|Q_)"
                   AND NOT code MATCHES "^[^=({]*\\(")
                set(hit TRUE)
            endif()
            if(hit)
                string(STRIP "${code}" shown)
                string(REPLACE ";" "" shown "${shown}")
                list(APPEND found "${source}:${number}: ${shown}")
            endif()
            set(previous "${line}")
        endforeach()
    endforeach()
    if(found)
        list(JOIN found "\n  " text)
        message(FATAL_ERROR "Mutable state shared by the whole process in code without windows "
                            "(pass it as a value or keep it in the object that owns it):\n  ${text}")
    endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE AND LEXICANT_GLOBALS_ROOT)
    lexicant_check_globals(${LEXICANT_GLOBALS_ROOT})
endif()
