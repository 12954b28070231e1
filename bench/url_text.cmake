# Percent-encoding and decoding of a 2 KB address.
find_package(benchmark REQUIRED)
add_executable(bench_url_text ${CMAKE_CURRENT_LIST_DIR}/url_text.cpp)
th_defaults(bench_url_text)
target_link_libraries(bench_url_text PRIVATE client_core benchmark::benchmark)
