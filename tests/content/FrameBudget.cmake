# Plays the real game for a fixed distance with the autoplay bot and fails when any frame drew more than the
# frame's budget of triangles or draw calls, or when a frame of steady running allocated more than its budget on
# average. The allocations are counted, not timed, so a loaded machine gives the same figure.
#   cmake -DPLAYTEST=path/to/playtest -DSCRIPT=path/to/script -P FrameBudget.cmake
set(MAX_TRIANGLES 40000)
set(MAX_DRAW_CALLS 150)
set(MAX_ALLOCATIONS_PER_FRAME 0.1)

execute_process(COMMAND "${PLAYTEST}" --seed 1 "${SCRIPT}"
                OUTPUT_VARIABLE out ERROR_VARIABLE log RESULT_VARIABLE code)
if(NOT code EQUAL 0)
    message(FATAL_ERROR "playtest failed (${code}):\n${out}")
endif()
string(REGEX MATCHALL "[^\n]*\"triangles_max\"[^\n]*" reports "${out}")
list(LENGTH reports count)
if(NOT count EQUAL 2)
    message(FATAL_ERROR "expected two reports in:\n${out}")
endif()
set(triangles 0)
set(calls 0)
foreach(report IN LISTS reports)
    string(JSON reportTriangles GET "${report}" triangles_max)
    string(JSON reportCalls GET "${report}" draw_calls_max)
    if(reportTriangles GREATER triangles)
        set(triangles ${reportTriangles})
    endif()
    if(reportCalls GREATER calls)
        set(calls ${reportCalls})
    endif()
endforeach()
list(GET reports 1 steady)
string(JSON allocations GET "${steady}" allocations_per_frame)
string(JSON distance GET "${steady}" distance)
message(STATUS "worst frame: ${triangles} triangles, ${calls} draw calls; ${allocations} allocations a steady frame "
               "(last run at ${distance} m)")
if(triangles GREATER MAX_TRIANGLES OR calls GREATER MAX_DRAW_CALLS)
    message(FATAL_ERROR "over the frame budget of ${MAX_TRIANGLES} triangles and ${MAX_DRAW_CALLS} draw calls")
endif()
# The comparison reads both sides as floating-point numbers.
if(allocations GREATER MAX_ALLOCATIONS_PER_FRAME)
    message(FATAL_ERROR "${allocations} heap allocations a frame of steady running, over the budget of "
                        "${MAX_ALLOCATIONS_PER_FRAME}")
endif()
