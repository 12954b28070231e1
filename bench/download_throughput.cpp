// Downloads one URL to one file through the worker pool and prints the seconds it
// took, from queuing the task to its end. A small download runs
// first, untimed, so one-time start-up work (TLS and HTTP library set-up) is not
// counted, as it is not in the curl command line's own transfer time.
//   bench_download URL FILE WARMUP_URL    (FILE as a Windows path, e.g. Z:\tmp\big.bin)
#include "net/download_manager.h"

#include <chrono>
#include <cstdio>
#include <future>
#include <string>

namespace {

std::wstring Widen(const char* text) {
    const std::string narrow = text;
    return std::wstring(narrow.begin(), narrow.end());
}

// Runs one download on `pool`; returns its result and the seconds it took.
int Download(CDownloadManager& pool, const char* url, const char* file, double* seconds) {
    std::promise<int> finished;
    DownloadTask task;
    task.strUrl = Widen(url);
    task.strSavePath = Widen(file);
    task.onFinished = [&finished](const DownloadResult& result) {
        finished.set_value(result.code);
    };
    const auto start = std::chrono::steady_clock::now();
    pool.AddTask(task);
    const int result = finished.get_future().get();
    *seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: bench_download URL FILE WARMUP_URL\n");
        return 2;
    }
    CDownloadManager pool;
    pool.Start();
    double seconds = 0;
    // The warm-up goes to a file of its own: a second download over it would
    // truncate it, and a file system that protects a file replaced by truncation
    // (ext4) then writes the whole new file out when it is closed, which a curl
    // writing a fresh file never pays.
    const std::string warmupFile = std::string(argv[2]) + ".warmup";
    if (Download(pool, argv[3], warmupFile.c_str(), &seconds) != DL_OK) return 1;
    const int result = Download(pool, argv[1], argv[2], &seconds);
    pool.StopAll();
    std::printf("%.3f\n", seconds);
    return result == DL_OK ? 0 : 1;
}
