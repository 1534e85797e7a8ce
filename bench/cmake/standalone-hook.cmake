# Lets bench/run.sh build the benchmarks while the top-level CMakeLists.txt does not add
# bench/ by itself yet: passed as -DCMAKE_PROJECT_INCLUDE=<this file>, it is read right after
# the top-level project() call and defers add_subdirectory(bench) to the end of the top-level
# file, which is where the top level's own "if(VARNHOLT_BENCH) add_subdirectory(bench)" sits.
if(VARNHOLT_BENCH AND NOT VARNHOLT_BENCH_HOOKED)
    set(VARNHOLT_BENCH_HOOKED TRUE)
    get_filename_component(_varnholt_bench_dir "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
    cmake_language(EVAL CODE
        "cmake_language(DEFER DIRECTORY \"${CMAKE_SOURCE_DIR}\" CALL add_subdirectory \"${_varnholt_bench_dir}\" \"${CMAKE_BINARY_DIR}/bench\")")
endif()
