# keb32_bench_test(name): the CTest entry Benchmark.NAME.RunsToItsEnd of the
# benchmark executable NAME (a target), which runs it once with the least
# work it allows: one iteration of each benchmark (the least time the flag
# takes; one that sets its own iterations keeps them) and, through
# KEB32_BENCH_SMALLEST, the smallest case of those whose one iteration is
# long (smallest_case.h). Its timings are not judged: it passes when every
# benchmark the executable lists has run (runs_to_its_end.py), the
# executable ends with status 0 and none of its benchmarks stopped with an
# error (a failed read, the reference refusing a moment), within the
# runner's time limit.
find_package(Python3 REQUIRED COMPONENTS Interpreter)

function(keb32_bench_test name)
  add_test(NAME Benchmark.${name}.RunsToItsEnd
           COMMAND Python3::Interpreter ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/runs_to_its_end.py
                   $<TARGET_FILE:${name}> --benchmark_min_time=0.000001)
  set_tests_properties(Benchmark.${name}.RunsToItsEnd PROPERTIES
    ENVIRONMENT "KEB32_BENCH_SMALLEST=1;QT_QPA_PLATFORM=offscreen"
    FAIL_REGULAR_EXPRESSION "ERROR OCCURRED" LABELS benchmarks)
endfunction()
