# The skin's premultiplication and the login screen's composition, each beside
# memcpy of the same number of bytes in the same run.
find_package(benchmark REQUIRED)
add_executable(bench_pixels ${CMAKE_CURRENT_LIST_DIR}/pixel_speed.cpp)
th_defaults(bench_pixels)
target_link_libraries(bench_pixels PRIVATE client_core th_resources benchmark::benchmark)
