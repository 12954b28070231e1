// Where the application's parts queue their HTTP requests: the worker pool, as
// the application object runs it.
#pragma once

#include "net/download_task.h"

class IRequestQueue {
public:
    // Queues `task` on the worker pool, started if need be; true when it was queued.
    virtual bool QueueRequest(DownloadTask task) = 0;

protected:
    ~IRequestQueue() = default;
};
