# Sources are found by folder, so adding a file edits no list.
function(rr_glob out)
    set(found)
    foreach(dir IN LISTS ARGN)
        file(GLOB_RECURSE part CONFIGURE_DEPENDS ${dir}/*.cpp)
        list(APPEND found ${part})
    endforeach()
    set(${out} ${found} PARENT_SCOPE)
endfunction()
