// The self-update: on a worker, the evaluation of the version file the login
// page's first showing asks for; on the user-interface thread, which owns every
// window, the offer, the installer's download and the hand-over to it; at a
// normal start, the trial of a version just installed. It owns the verified
// manifest and the update's window, and reaches the rest of the client through
// IUpdateHost.
#pragma once

#include "app/request_queue.h"
#include "app/update_route.h"
#include "app/window_class.h"
#include "forms/form_host.h"
#include "forms/form_update.h"
#include "net/update/update_manifest.h"

#include <atomic>
#include <functional>
#include <string>

// What the update needs of the application.
class IUpdateHost : public IRequestQueue {
public:
    // Ends the running request of `tag` and drops those queued. Any thread.
    virtual void CancelRequests(int tag) = 0;
    // Any thread: `work` runs on the user-interface thread.
    virtual void PostToUi(std::function<void()> work) = 0;
    // Whether a game window is open: no update is offered, nor its installer
    // started, during a game.
    virtual bool IsGameOpen() const = 0;
    // The login window, which owns the offer's prompt.
    virtual HWND LoginWindow() = 0;
    // Shows or hides the login screen (the login window and its skin).
    virtual void ShowLoginScreen(bool visible) = 0;
    // Closes the client: the installer takes over.
    virtual void CloseClient() = 0;
    virtual const ClientWindowClass& WindowClass() const = 0;

protected:
    ~IUpdateHost() = default;
};

class CSelfUpdate {
public:
    // `versionCheckUrl`: the version file's address.
    CSelfUpdate(IUpdateHost& host, IFormHost& formHost, std::wstring versionCheckUrl);
    CSelfUpdate(const CSelfUpdate&) = delete;
    CSelfUpdate& operator=(const CSelfUpdate&) = delete;

    // How this edition takes a newer version; tests of the installer's hand-over
    // choose it on Linux too, where the platform layer starts the demo installer.
    void UseRoute(UpdateRoute route) { m_route = route; }
    UpdateRoute Route() const { return m_route; }

    // The login page is on screen: queues the remote version file (only the first
    // call does).
    void StartVersionCheck();

    // The installer is being downloaded for the offer the player accepted.
    bool IsDownloading() const { return m_bDownloading; }
    // The update's window (its progress and notices).
    CFormUpdate& Window() { return m_form; }

private:
    // Worker thread: reads the version file at `path` once and removes it. When it
    // is a verified, unexpired manifest of a version above this client and above
    // the last one handed over (for the package's edition: the last one named),
    // was never rolled back here, and this client is in its range, its offer goes
    // to the user-interface thread with it.
    void CheckVersionFile(const std::wstring& path);
    // The package's edition names the kept version in a notice. The installer's
    // edition, unless a game is open, tells the user of it; unless a game was
    // entered while the prompt was open, hides the login screen, queues the signed
    // installer's download, bounded to its signed size, and shows its progress.
    void Offer();
    // A notice that does not block, naming `version` and the package to update,
    // remembered in the settings so that it is shown once.
    void ShowPackageNotice(const std::wstring& version);
    // Queues the installer at `url`, which must be exactly `size` bytes; true when
    // it was queued.
    bool DownloadInstaller(const std::wstring& url, unsigned long long size);
    // Worker thread: a new percentage goes to the window.
    void OnInstallerProgress(int percent);
    // The player cancelled the download; it is stopped and the login screen comes
    // back.
    void Cancel();
    // The installer's download ended. Unless it was cancelled, an incomplete one
    // brings the login screen back; a complete one is started unless a game opened
    // meanwhile, which keeps running and the download is dropped.
    void OnInstallerDownloaded(bool complete);
    // Starts a checked private copy of the installer at `path` when it is the one
    // the manifest signed, records the verified version handed over and closes the
    // client. The download itself is removed; any failure records nothing and
    // brings the login screen back with the reason.
    void StartInstaller(const std::wstring& path);
    // The update did not happen: the login screen the prompt hid comes back, with
    // the reason beside it.
    void ShowLoginScreenAgain(const wchar_t* reason);
    bool EnsureWindow();

    IUpdateHost& m_host;
    const std::wstring m_versionCheckUrl;
    UpdateRoute m_route = EditionUpdateRoute();
    CFormUpdate m_form;
    // The rest is the user-interface thread's but the percentage, which workers
    // keep.
    VerifiedManifest m_manifest;
    bool m_bCheckQueued = false;
    bool m_bDownloading = false;
    std::atomic<int> m_nPercent{-1};
};
