# Compiler and linker settings of the three build types: Release, Checked (Windows) and Sanitized (native).
set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)

set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_EXE_LINKER_FLAGS_RELEASE "-Wl,--gc-sections")

set(CMAKE_CXX_FLAGS_CHECKED
    "-O0 -Wa,-mbig-obj -D_GLIBCXX_ASSERTIONS -fsanitize=undefined -fsanitize-undefined-trap-on-error -fstack-protector-strong")

# With coverage counters in every object, the same libraries serve the tests and the fuzzers.
set(CMAKE_CXX_FLAGS_SANITIZED
    "-O0 -gline-tables-only -D_GLIBCXX_ASSERTIONS -fsanitize=address,undefined,fuzzer-no-link -fno-sanitize=vptr,function -fno-sanitize-recover=all -Xclang -fno-pch-timestamp")
set(CMAKE_EXE_LINKER_FLAGS_SANITIZED "-fuse-ld=lld")

if(WIN32)
    add_compile_definitions(NOMINMAX _WIN32_WINNT=0x0601)
    add_link_options(-static)
endif()

set(QV_WARNINGS -Wall -Wextra -Werror -Wno-missing-field-initializers)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    # GCC 12 raises these falsely inside the standard library when it optimises.
    list(APPEND QV_WARNINGS -Wno-restrict -Wno-maybe-uninitialized -Wno-array-bounds -Wno-stringop-overflow
         -Wno-stringop-overread)
else()
    # Clang blames us for a deprecated call inside GCC 12's own std::stable_sort.
    list(APPEND QV_WARNINGS -Wno-deprecated-declarations)
endif()
