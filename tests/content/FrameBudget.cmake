# Plays the real game for a fixed distance with the autoplay bot and fails when any frame drew more than the
# frame's budget of triangles or draw calls.
#   cmake -DPLAYTEST=path/to/playtest -DSCRIPT=path/to/script -P FrameBudget.cmake
set(MAX_TRIANGLES 40000)
set(MAX_DRAW_CALLS 150)

execute_process(COMMAND "${PLAYTEST}" --seed 1 "${SCRIPT}"
                OUTPUT_VARIABLE out ERROR_VARIABLE log RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "playtest failed (${code}):\n${out}")
endif()
string(REGEX MATCH "[^\n]*\"triangles_max\"[^\n]*" report "${out}")
if(report STREQUAL "")
    message(FATAL_ERROR "no report in:\n${out}")
endif()
string(JSON triangles GET "${report}" triangles_max)
string(JSON calls GET "${report}" draw_calls_max)
string(JSON distance GET "${report}" distance)
message(STATUS "worst frame: ${triangles} triangles, ${calls} draw calls (last run at ${distance} m)")
if(triangles GREATER MAX_TRIANGLES OR calls GREATER MAX_DRAW_CALLS)
    message(FATAL_ERROR "over the frame budget of ${MAX_TRIANGLES} triangles and ${MAX_DRAW_CALLS} draw calls")
endif()
