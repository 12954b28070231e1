# The start-up benchmark's minimal GTK3 + WebKitGTK program, compared with the
# client by startup/run.sh.
if(NOT WIN32)
    find_package(PkgConfig REQUIRED)
    pkg_check_modules(TH_BASELINE_WEBKIT REQUIRED IMPORTED_TARGET webkit2gtk-4.1 gtk+-3.0)
    add_executable(bench_startup_baseline ${CMAKE_CURRENT_LIST_DIR}/startup/baseline_webview.c)
    th_defaults(bench_startup_baseline)
    target_link_libraries(bench_startup_baseline PRIVATE PkgConfig::TH_BASELINE_WEBKIT)
endif()
