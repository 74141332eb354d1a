# Compiles through ccache when it is installed, by way of tools/build/ccache-compile, which lets another clone of
# the tree (a worktree, CI's clean checkout) reuse the entries of this one.
find_program(RR_CCACHE ccache)
if(RR_CCACHE)
    set(RR_CCACHE_LAUNCHER ${PROJECT_SOURCE_DIR}/tools/build/ccache-compile ${PROJECT_SOURCE_DIR})
    set(CMAKE_C_COMPILER_LAUNCHER ${RR_CCACHE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${RR_CCACHE_LAUNCHER})
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # A timestamp in the precompiled header would make every compile that reads it a new one to ccache.
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:SHELL:-Xclang -fno-pch-timestamp>")
    # The driver's own -include finds the precompiled header beside the header, and ccache can take its path
    # relative to the tree, which it cannot do for the default's path passed through -Xclang.
    set(CMAKE_C_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
    set(CMAKE_CXX_COMPILE_OPTIONS_USE_PCH -include <PCH_HEADER>)
endif()
