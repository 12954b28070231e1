# Download throughput of the worker pool against the demo portal, compared with
# the curl command line by download-throughput.sh.
if(NOT WIN32)
    add_executable(bench_download ${CMAKE_CURRENT_LIST_DIR}/download_throughput.cpp)
    th_defaults(bench_download)
    target_link_libraries(bench_download PRIVATE client_core)
endif()
