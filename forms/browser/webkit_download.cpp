/*
 * Follows each engine download from its approval to its end. ApproveDownload records an address in
 * a multiset. When the engine starts a download, FollowDownload takes one matching approval,
 * attaches a SavedFile to the download object, and connects four handlers that share it. The
 * destination handler cancels an unapproved download or picks a free path, the data handler
 * cancels past kMaxDownloadBytes, the failure handler removes the partial file and notifies, and
 * the finish handler announces the saved file.
 */
#include "forms/browser/webkit_download.h"

#include "forms/browser/desktop_notice.h"
#include "forms/browser/download_kinds.h"

#include <glib/gstdio.h>

#include <set>

namespace {

// What each download carries until it ends: where it goes and whether it failed.
struct SavedFile {
    // Set once in FollowDownload. While it is false, the destination handler cancels the download.
    bool approved = false;
    // Empty until a destination is chosen, so an empty path means nothing was written.
    std::string path;
    // Set on failure, so that the finish handler does not announce the file.
    bool failed = false;
};

// Addresses the engine approved and no download has taken yet.
std::multiset<std::string>& Approved() {
    // A multiset, so two approvals of one address let two downloads through, each taking one.
    static std::multiset<std::string> approved;
    return approved;
}

// Consumes one approval for `uri`. Returns false when none is left.
bool TakeApproval(const std::string& uri) {
    const auto found = Approved().find(uri);
    if (found == Approved().end()) return false;
    Approved().erase(found);
    return true;
}

constexpr char kFileKey[] = "th-saved-file";

// Each download passed to FollowDownload carries this data before its handlers are connected, so
// they use it without a null check.
SavedFile* FileOf(WebKitDownload* download) {
    return static_cast<SavedFile*>(g_object_get_data(G_OBJECT(download), kFileKey));
}

// With no slash, npos + 1 wraps to 0 and the whole string is returned. For example,
// "/home/u/Downloads/a.zip" gives "a.zip".
std::string BaseName(const std::string& path) {
    return path.substr(path.find_last_of('/') + 1);
}

// The window to attach a notice to, or null when the view is gone or not inside a window.
GtkWindow* WindowOf(WebKitDownload* download) {
    WebKitWebView* view = webkit_download_get_web_view(download);
    if (view == nullptr) return nullptr;
    GtkWidget* top = gtk_widget_get_toplevel(GTK_WIDGET(view));
    return gtk_widget_is_toplevel(top) && GTK_IS_WINDOW(top) ? GTK_WINDOW(top) : nullptr;
}

// The MIME type the server sent, or empty when there is no response or no type.
std::string ServerType(WebKitDownload* download) {
    WebKitURIResponse* response = webkit_download_get_response(download);
    const char* type = response != nullptr ? webkit_uri_response_get_mime_type(response) : nullptr;
    return type != nullptr ? type : "";
}

// Returning TRUE tells the engine the destination is settled here, whether it was set or the
// download was cancelled.
gboolean OnDecideDestination(WebKitDownload* download, gchar* suggested, gpointer) {
    const std::string folder = DownloadFolder();
    // The target is empty when the download is unapproved, there is no folder, the folder cannot
    // be made, or DownloadTarget refuses the kind.
    const std::string target =
        !FileOf(download)->approved || folder.empty() ||
                g_mkdir_with_parents(folder.c_str(), 0755) != 0
            ? std::string()
            : DownloadTarget(folder, suggested != nullptr ? suggested : "", ServerType(download));
    if (target.empty()) {
        webkit_download_cancel(download);
        return TRUE;
    }
    gchar* uri = g_filename_to_uri(target.c_str(), nullptr, nullptr);
    if (uri == nullptr) {
        webkit_download_cancel(download);
        return TRUE;
    }
    FileOf(download)->path = target;
    // DownloadTarget already chose a free name, so a file that appears there in the meantime makes
    // the download fail instead of being replaced.
    webkit_download_set_allow_overwrite(download, FALSE);
    webkit_download_set_destination(download, uri);
    g_free(uri);
    return TRUE;
}

void OnFailed(WebKitDownload* download, GError* error, gpointer) {
    SavedFile* file = FileOf(download);
    file->failed = true;
    // A refused or cancelled download is no news; a broken one leaves no half file.
    if (file->path.empty()) return;
    g_remove(file->path.c_str());
    // A cancel through webkit_download_cancel is reported with this error, so a download stopped
    // by the size limit is removed without a notice.
    if (g_error_matches(error, WEBKIT_DOWNLOAD_ERROR, WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER))
        return;
    ShowDesktopNotice("下载失败", BaseName(file->path) + " 未能保存。", WindowOf(download));
}

// A file larger than it may be is given up as it arrives (its length may be unknown).
void OnReceived(WebKitDownload* download, guint64, gpointer) {
    // The total received so far is checked on each chunk, so at most one chunk beyond the limit is
    // written.
    if (webkit_download_get_received_data_length(download) > kMaxDownloadBytes)
        webkit_download_cancel(download);
}

void OnFinished(WebKitDownload* download, gpointer) {
    const SavedFile* file = FileOf(download);
    if (file->failed || file->path.empty()) return;
    // The folder is the path up to its last slash. For example, "/home/u/Downloads/a.zip" gives
    // "/home/u/Downloads".
    const std::string folder = file->path.substr(0, file->path.find_last_of('/'));
    ShowDesktopNotice("下载完成", BaseName(file->path) + " 已保存到 " + folder + "。",
                      WindowOf(download));
}

}  // namespace

// Both results must be absolute paths; a relative XDG setting falls back to the home folder.
std::string DownloadFolder() {
    const char* folder = g_get_user_special_dir(G_USER_DIRECTORY_DOWNLOAD);
    if (folder != nullptr && folder[0] == '/') return folder;
    const char* home = g_get_home_dir();
    if (home == nullptr || home[0] != '/') return std::string();
    return std::string(home) + "/Downloads";
}

// For example, when report.pdf and report (1).pdf exist, "report.pdf" yields folder/report
// (2).pdf. A name with a leading dot, such as ".config", keeps the whole name as its stem and gets
// no extension.
std::string DownloadTarget(const std::string& folder, const std::string& offered,
                           const std::string& serverType) {
    const std::string clean = CleanDownloadName(offered);
    if (!IsAllowedDownload(clean, serverType)) return std::string();
    const size_t dot = clean.rfind('.');
    const std::string stem = dot == std::string::npos || dot == 0 ? clean : clean.substr(0, dot);
    const std::string extension = stem.size() == clean.size() ? std::string() : clean.substr(dot);
    std::string path = folder + "/" + clean;
    for (int n = 1; g_file_test(path.c_str(), G_FILE_TEST_EXISTS); ++n)
        path = folder + "/" + stem + " (" + std::to_string(n) + ")" + extension;
    return path;
}

void ApproveDownload(const std::string& uri) {
    Approved().insert(uri);
}

// The approval is taken as the download starts, so a second download of the same address needs an
// approval of its own.
void FollowDownload(WebKitDownload* download) {
    auto* file = new SavedFile;
    WebKitURIRequest* request = webkit_download_get_request(download);
    file->approved = request != nullptr && TakeApproval(webkit_uri_request_get_uri(request));
    // The SavedFile lives as long as the download object and is deleted with it.
    g_object_set_data_full(G_OBJECT(download), kFileKey, file,
                           [](gpointer saved) { delete static_cast<SavedFile*>(saved); });
    g_signal_connect(download, "received-data", G_CALLBACK(&OnReceived), nullptr);
    g_signal_connect(download, "decide-destination", G_CALLBACK(&OnDecideDestination), nullptr);
    g_signal_connect(download, "failed", G_CALLBACK(&OnFailed), nullptr);
    g_signal_connect(download, "finished", G_CALLBACK(&OnFinished), nullptr);
}
