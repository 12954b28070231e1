// The one completion handler of every request the application object queues: it
// dispatches on the request's tag.
#pragma once

#include "net/request_tags.h"

class CGlobalModule;
struct DownloadTask;

// Runs on a worker thread for every finished request. An install or uninstall
// report ends its run, whatever its result, by closing the login window. The
// version file and the installer are evaluated by the self-update.
void OnDownloadFinished(int result, CGlobalModule* module, int tag, DownloadTask* task);
