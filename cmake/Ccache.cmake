# Compiles through ccache when it is installed. The engine's precompiled header is in every compile line, so
# ccache must be told that a header built without a timestamp and read by content is safe to share, and paths
# are taken relative to the source tree so that another clone of it (a worktree, CI's clean checkout) hits the
# same entries.
find_program(RR_CCACHE ccache)
if(RR_CCACHE)
    set(RR_CCACHE_LAUNCHER
        ${CMAKE_COMMAND} -E env
        "CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime"
        "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1
        ${RR_CCACHE})
    set(CMAKE_C_COMPILER_LAUNCHER ${RR_CCACHE_LAUNCHER})
    set(CMAKE_CXX_COMPILER_LAUNCHER ${RR_CCACHE_LAUNCHER})
endif()
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # A timestamp in the precompiled header would make every compile that reads it a new one to ccache.
    add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:SHELL:-Xclang -fno-pch-timestamp>")
endif()
