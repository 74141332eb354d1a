# Warnings are errors, and floating point is computed as written: no fast-math, no fused multiply-add.
add_library(rr_options INTERFACE)
target_compile_options(rr_options INTERFACE
    -Wall -Wextra -Wpedantic -Werror
    -Wno-unused-parameter -Wno-missing-field-initializers
    -ffp-contract=off -fno-fast-math)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # Debian 12's standard library calls std::get_temporary_buffer from std::stable_sort, which Clang 19 flags.
    target_compile_options(rr_options INTERFACE -Wno-gnu-zero-variadic-macro-arguments -Wno-c++20-extensions
        -Wno-deprecated-declarations)
endif()
target_compile_definitions(rr_options INTERFACE GLM_FORCE_XYZW_ONLY GLM_ENABLE_EXPERIMENTAL)
