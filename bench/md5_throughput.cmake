# MD5 of 100 MB through the client's digest function, compared with the openssl
# command line by md5-throughput.sh.
if(NOT WIN32)
    add_executable(bench_md5 ${CMAKE_CURRENT_LIST_DIR}/md5_throughput.cpp)
    th_defaults(bench_md5)
    target_link_libraries(bench_md5 PRIVATE client_core)
endif()
