// The request record of the worker pool, its callback and what the callback hears.
#pragma once

#include "base/platform.h"

#include <string>
#include <vector>

// Events reported to a task's callback.
constexpr int DL_STARTED = 1;   // result 0, extra 0
constexpr int DL_PROGRESS = 2;  // result 0, extra: percentage of the announced length
constexpr int DL_FINISHED = 3;  // result: the task's result; extra: the task's address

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

// (user data, tag, event, result, extra); the returned value is ignored. `extra`
// is pointer-sized because DL_FINISHED passes the task's address in it.
using DownloadCallback = int (*)(void* user, int tag, int event, int result, LONG_PTR extra);

struct DownloadTask {
    std::wstring strUrl;          // absolute, query included
    std::wstring strSavePath;     // file (or folder with the flags below); empty: body not read
    std::vector<BYTE> pPostData;  // request body; sent only when nPostLen > 0
    int nPostLen = 0;
    int nRetry = 0;  // further attempts after a failed one
    DownloadCallback pfnCallback = nullptr;
    void* pUserData = nullptr;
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
};
