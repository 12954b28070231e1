// The request record of the worker pool and what its submitter hears of it.
#pragma once

#include "base/platform.h"

#include <functional>
#include <string>
#include <vector>

// Results of an attempt and of a task.
constexpr int DL_OK = 0;
constexpr int DL_ERR_STOPPED = -1;
constexpr int DL_ERR_CONNECT = -2;
constexpr int DL_ERR_REQUEST = -3;
constexpr int DL_ERR_STATUS = -4;
constexpr int DL_ERR_CREATEFILE = -5;
constexpr int DL_ERR_READ = -6;
constexpr int DL_ERR_WRITE = -7;
constexpr int DL_ERR_SIZE = -8;  // the body's length broke the task's bounds, or was no length

// How a task ended: its result code and the file its body went to (the path
// composed for it, which a failed task's clean-up then removes).
struct DownloadResult {
    int code = DL_ERR_STOPPED;
    std::wstring savedPath;
};

// A task is copied whole into the queue; its handlers run on the worker thread
// that runs it, and must not block it for long.
struct DownloadTask {
    std::wstring strUrl;          // absolute, query included
    std::wstring strSavePath;     // file (or folder with the flags below); empty: body not read
    std::vector<BYTE> pPostData;  // request body; sent only when nPostLen > 0
    int nPostLen = 0;
    int nRetry = 0;  // further attempts after a failed one
    // The submitter's own kind of request, which CancelTag names; the pool gives
    // it no other meaning.
    int nTag = 0;
    int bAppendUrlName = 0;  // strSavePath is a folder; file name: the URL's last segment
    int bUniquePrefix = 0;   // strSavePath is a folder; file name: GUID + "_" + last segment
    int bDeleteOnFail = 1;   // delete the saved file unless the task ends with DL_OK
    // Bounds of a saved body. Over nMaxBytes fails, before anything is written when
    // the response announces it and as soon as it is read otherwise; nExactBytes:
    // the body must be exactly this long. Negative: no bound, and a response
    // without a length is refused as before.
    long long nMaxBytes = -1;
    long long nExactBytes = -1;
    // The bound of one whole attempt in milliseconds; 0: the pool's own.
    DWORD nTotalMs = 0;
    // A failed attempt keeps what it wrote, and the next asks with a Range
    // request for the rest only; only a transfer that broke off is tried again.
    // For a strSavePath that is the file itself.
    int bResume = 0;
    // Header lines, each ending in CRLF, added to the first request of every
    // attempt of a GET (not to the requests a redirection leads to).
    std::wstring extraHeaders;
    // A cookie stored for `cookieUrl` before that request; none when it is empty.
    std::wstring cookieUrl;
    std::wstring cookieData;

    // The task was taken by a worker.
    std::function<void()> onStarted;
    // A read brought the body to `percent` of its announced length.
    std::function<void(int percent)> onProgress;
    // The task ended; not called when the pool stops under it.
    std::function<void(const DownloadResult& result)> onFinished;
};
