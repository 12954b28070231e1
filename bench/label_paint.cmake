# A label's measure and paint with a 40-character Chinese text.
find_package(benchmark REQUIRED)
add_executable(bench_label ${CMAKE_CURRENT_LIST_DIR}/label_paint.cpp)
th_defaults(bench_label)
target_link_libraries(bench_label PRIVATE client_core benchmark::benchmark)
