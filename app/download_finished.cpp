/*
 * Handles every finished request by its tag: install and uninstall reports close the login window,
 * and all other tags are ignored here.
 */
#include "app/download_finished.h"

#include "app/global_module.h"
#include "app/messages.h"

void OnDownloadFinished(int result, CGlobalModule* module, int tag, DownloadTask* task) {
    switch (tag) {
        case TAG_INSTALLREPORT:
        case TAG_UNINSTALLREPORT:
            PostMessageW(module->m_formLogin.GetHwnd(), UM_CLOSELOGIN, 0, 0);
            break;
        default:
            break;
    }
}
