#include "net/download_worker.h"

#include "base/guid_text.h"
#include "base/scoped_handle.h"
#include "net/attempt_deadline.h"
#include "net/content_length.h"
#include "net/content_range.h"
#include "net/download_manager.h"
#include "net/save_name.h"
#include "net/url_parts.h"

#include <algorithm>
#include <chrono>
#include <memory>

namespace {

constexpr DWORD kStopWaitMs = 5000;
constexpr DWORD kRetryPauseMs = 1000;
constexpr DWORD kReadChunk = 10240;
// Redirections one attempt follows before it gives up, as browsers bound them.
constexpr int kMaxRedirections = 20;
// What a hop that was redirected returns instead of a result code.
constexpr int kRedirected = 1;
constexpr DWORD kAddReplace = HTTP_ADDREQ_FLAG_ADD | HTTP_ADDREQ_FLAG_REPLACE;
constexpr wchar_t kFormHeader[] =
    L"Content-Type: application/x-www-form-urlencoded; charset=UTF-8;\r\n";

bool QueryNumber(HINTERNET hRequest, DWORD level, DWORD* value) {
    DWORD size = sizeof(*value);
    return HttpQueryInfoW(hRequest, level | HTTP_QUERY_FLAG_NUMBER, value, &size, nullptr) != FALSE;
}

// A header's text; empty when it is absent.
std::wstring QueryText(HINTERNET hRequest, DWORD level) {
    std::wstring text(256, L'\0');
    for (;;) {
        DWORD size = static_cast<DWORD>(text.size() * sizeof(WCHAR));
        if (HttpQueryInfoW(hRequest, level, &text[0], &size, nullptr)) {
            text.resize(size / sizeof(WCHAR));
            return text;
        }
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER || size / sizeof(WCHAR) <= text.size())
            return std::wstring();
        text.resize(size / sizeof(WCHAR) + 1);
    }
}

bool IsRedirection(DWORD status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The Content-Length field at `index`: 1 with its strict 64-bit value, 0 when
// there is no such field, -1 when it holds no such value.
int QueryLengthField(HINTERNET hRequest, DWORD index, long long* length) {
    wchar_t text[64] = {};
    DWORD size = sizeof(text) - sizeof(wchar_t);
    if (HttpQueryInfoW(hRequest, HTTP_QUERY_CONTENT_LENGTH, text, &size, &index)) {
        return ParseContentLength(std::wstring_view(text, size / sizeof(wchar_t)), length) ? 1 : -1;
    }
    return GetLastError() == ERROR_HTTP_HEADER_NOT_FOUND ? 0 : -1;
}

// The announced body length: true with -1 when there is none, false when the
// header is there but holds no strict 64-bit length. Some network layers keep
// the first of two Content-Length fields: two that disagree leave the body's
// end in doubt, and are refused as well.
bool QueryContentLength(HINTERNET hRequest, long long* length) {
    *length = -1;
    const int first = QueryLengthField(hRequest, 0, length);
    if (first <= 0) return first == 0;
    long long other = -1;
    const int second = QueryLengthField(hRequest, 1, &other);
    return second == 0 || (second == 1 && other == *length);
}

}  // namespace

CDownloadWorker::CDownloadWorker(CDownloadManager* pManager, const DownloadTimeouts& timeouts)
    : m_holder(&CDownloadWorker::WorkerLoop, this), m_pManager(pManager), m_timeouts(timeouts) {}

bool CDownloadWorker::Stop() {
    {
        std::lock_guard<std::mutex> hold(m_stopLock);
        m_holder.SetStop();
        m_stopped.notify_all();
    }
    m_hWakeEvent.Set();
    m_handles.CloseAll();
    if (m_holder.WaitFor(kStopWaitMs)) return true;
    // Ending a thread from outside can leave a lock of the network or heap code
    // held for ever; a worker that did not end in time is left to end by itself
    // at its next checkpoint instead, and then frees itself.
    return !m_holder.Abandon([this] { delete this; });
}

void CDownloadWorker::CancelTask(int tag) {
    std::lock_guard<std::mutex> hold(m_taskLock);
    if (m_nTaskTag != tag || tag < 0) return;
    m_bCancelled = true;
    // A call blocked on the network returns once its handles are closed.
    m_handles.CloseAll();
    std::lock_guard<std::mutex> wake(m_stopLock);
    m_stopped.notify_all();
}

void CDownloadWorker::WorkerLoop(void* arg) {
    static_cast<CDownloadWorker*>(arg)->Loop();
}

void CDownloadWorker::Loop() {
    while (!Stopping()) {
        std::unique_ptr<DownloadTask> task = m_pManager->PopTask();
        if (!task) {
            // Nothing to do until a task is queued or the worker stops, and both set
            // the event: an idle client's workers never wake.
            m_hWakeEvent.Wait(INFINITE);
            continue;
        }
        RunTask(*task);
        task.reset();
        // A stopping worker may outlive its pool: it no longer reports to it.
        if (!Stopping()) m_pManager->TaskDone();
    }
}

void CDownloadWorker::RunTask(DownloadTask& task) {
    {
        std::lock_guard<std::mutex> hold(m_taskLock);
        m_nTaskTag = task.nTag;
        m_bCancelled = false;
    }
    m_partFile.reset();
    m_nPartBytes = 0;
    if (task.onStarted) task.onStarted();
    const std::wstring submittedPath = task.strSavePath;
    int result = DL_ERR_STOPPED;
    for (int attempt = 0; attempt <= task.nRetry;) {
        task.strSavePath = submittedPath;
        result = RunAttempt(task);
        if (result == DL_OK) break;
        ++attempt;
        if (TaskEnding()) break;
        // A task that resumes tries again only where its transfer broke off: a
        // refusal (a status, a size, a file) would only come again.
        if (task.bResume && result != DL_ERR_CONNECT && result != DL_ERR_REQUEST &&
            result != DL_ERR_READ)
            break;
        if (attempt <= task.nRetry) PauseBeforeRetry();
    }
    if (m_bCancelled) result = DL_ERR_STOPPED;
    // The file is whole or given up: whoever hears of it may open it.
    m_partFile.reset();
    {
        std::lock_guard<std::mutex> hold(m_taskLock);
        m_nTaskTag = -1;
    }
    if (!Stopping()) {
        if (task.onFinished) task.onFinished(DownloadResult{result, task.strSavePath});
        if (result == DL_OK) return;
    }
    if (!task.strSavePath.empty() && task.bDeleteOnFail) DeleteFileW(task.strSavePath.c_str());
}

void CDownloadWorker::PauseBeforeRetry() {
    std::unique_lock<std::mutex> hold(m_stopLock);
    m_stopped.wait_for(hold, std::chrono::milliseconds(kRetryPauseMs),
                       [this] { return TaskEnding(); });
}

int CDownloadWorker::RunAttempt(DownloadTask& task) {
    const DWORD boundMs = task.nTotalMs > 0 ? task.nTotalMs : m_timeouts.totalMs;
    CAttemptDeadline deadline(boundMs, [this] { m_handles.CloseAll(); });
    Hop hop{task.strUrl, task.nPostLen > 0 && !task.pPostData.empty(), true};
    // Redirections are followed here rather than by the network library, so that
    // every platform bounds a chain or a loop of them the same way and none leads
    // anywhere but to another web address.
    for (int redirections = 0;; ++redirections) {
        std::wstring next;
        const int result = RunHop(task, hop, &next);
        if (result != kRedirected) return result;
        if (redirections == kMaxRedirections || deadline.Expired()) return DL_ERR_REQUEST;
        hop.url = next;
        hop.first = false;
    }
}

int CDownloadWorker::RunHop(DownloadTask& task, Hop& hop, std::wstring* next) {
    UrlParts url;
    if (!url.Crack(hop.url)) return hop.first ? DL_ERR_CONNECT : DL_ERR_REQUEST;

    // Whatever way the hop ends, its handles are closed.
    struct CloseOnExit {
        CAttemptHandles& handles;
        ~CloseOnExit() { handles.CloseAll(); }
    } closeOnExit{m_handles};

    const HINTERNET hRoot = m_handles.SetRoot(
        InternetOpenW(L"HTTPDownloader", INTERNET_OPEN_TYPE_PRECONFIG, nullptr, nullptr, 0));
    if (!hRoot) return DL_ERR_CONNECT;
    DWORD connectMs = m_timeouts.connectMs, receiveMs = m_timeouts.receiveMs;
    InternetSetOptionW(hRoot, INTERNET_OPTION_CONNECT_TIMEOUT, &connectMs, sizeof(connectMs));
    InternetSetOptionW(hRoot, INTERNET_OPTION_RECEIVE_TIMEOUT, &receiveMs, sizeof(receiveMs));
    if (TaskEnding()) return DL_ERR_STOPPED;

    const HINTERNET hConnection = m_handles.SetConnection(InternetConnectW(
        hRoot, url.host, url.parts.nPort, url.user, url.password, INTERNET_SERVICE_HTTP, 0, 0));
    if (!hConnection) return DL_ERR_CONNECT;
    if (TaskEnding()) return DL_ERR_STOPPED;

    // An https address goes over TLS with the certificate verified; nothing here
    // ever relaxes that check.
    const DWORD secure = url.parts.nScheme == INTERNET_SCHEME_HTTPS ? INTERNET_FLAG_SECURE : 0;
    const HINTERNET hRequest = m_handles.SetRequest(
        HttpOpenRequestW(hConnection, hop.post ? L"POST" : L"GET", url.path, nullptr, nullptr,
                         nullptr, INTERNET_FLAG_NO_AUTO_REDIRECT | secure, 0));
    if (!hRequest) return DL_ERR_REQUEST;
    // Some WinINet versions take the receive time-out only from the request handle.
    InternetSetOptionW(hRequest, INTERNET_OPTION_RECEIVE_TIMEOUT, &receiveMs, sizeof(receiveMs));
    if (hop.post) {
        if (!HttpAddRequestHeadersW(hRequest, kFormHeader, static_cast<DWORD>(-1), kAddReplace)) {
            return DL_ERR_REQUEST;
        }
    } else if (hop.first && AddExtraHeaders(task, hRequest) != DL_OK) {
        return DL_ERR_REQUEST;
    }
    if (!hop.post && m_partFile.valid() && m_nPartBytes > 0) {
        const std::wstring range = L"Range: bytes=" + std::to_wstring(m_nPartBytes) + L"-\r\n";
        if (!HttpAddRequestHeadersW(hRequest, range.c_str(), static_cast<DWORD>(-1), kAddReplace))
            return DL_ERR_REQUEST;
    }
    if (TaskEnding()) return DL_ERR_STOPPED;
    return SendRequest(task, hRequest, hop, next);
}

int CDownloadWorker::AddExtraHeaders(const DownloadTask& task, HINTERNET hRequest) {
    if (!task.extraHeaders.empty() &&
        !HttpAddRequestHeadersW(hRequest, task.extraHeaders.c_str(), static_cast<DWORD>(-1),
                                kAddReplace)) {
        return DL_ERR_REQUEST;
    }
    if (!task.cookieUrl.empty())
        InternetSetCookieW(task.cookieUrl.c_str(), nullptr, task.cookieData.c_str());
    return DL_OK;
}

int CDownloadWorker::SendRequest(DownloadTask& task, HINTERNET hRequest, Hop& hop,
                                 std::wstring* next) {
    const DWORD bodyLength =
        hop.post ? static_cast<DWORD>(std::min<size_t>(task.nPostLen, task.pPostData.size())) : 0;
    if (!HttpSendRequestW(hRequest, nullptr, 0, hop.post ? task.pPostData.data() : nullptr,
                          bodyLength)) {
        return DL_ERR_REQUEST;
    }
    if (TaskEnding()) return DL_ERR_STOPPED;

    DWORD status = 0;
    if (!QueryNumber(hRequest, HTTP_QUERY_STATUS_CODE, &status)) return DL_ERR_STATUS;
    if (IsRedirection(status)) {
        // A redirection without a Location leads nowhere: its own body is not
        // what was asked for.
        const std::wstring location = QueryText(hRequest, HTTP_QUERY_LOCATION);
        if (location.empty()) return DL_ERR_STATUS;
        *next = ResolveAddress(hop.url, location);
        const std::wstring scheme = SchemeOf(*next);
        if (scheme != L"http" && scheme != L"https") return DL_ERR_REQUEST;
        // Leaving TLS would give up the protection the address asked for.
        if (scheme == L"http" && SchemeOf(hop.url) == L"https") return DL_ERR_REQUEST;
        // As browsers do, a form sent on through 301, 302 or 303 becomes a plain GET.
        if (status != 307 && status != 308) hop.post = false;
        return kRedirected;
    }
    // Only a success answers the request: an interim, an unfollowed redirection
    // (304 among them) or an error carries no body the task asked for.
    if (status < 200 || status >= 300) return DL_ERR_STATUS;
    if (task.strSavePath.empty()) return DL_OK;
    return ReceiveBody(task, hRequest, status);
}

int CDownloadWorker::ReceiveBody(DownloadTask& task, HINTERNET hRequest, DWORD status) {
    task.strSavePath = ComposeSavePath(task.strSavePath, task.strUrl, task.bAppendUrlName != 0,
                                       task.bUniquePrefix != 0,
                                       task.bUniquePrefix ? CreateGuidString() : std::wstring());
    // A partial answer is taken only as the rest of what the last attempt wrote.
    long long offset = 0;
    ContentRange range;
    if (status == 206) {
        if (!m_partFile.valid() || m_nPartBytes <= 0 ||
            !ParseContentRange(QueryText(hRequest, HTTP_QUERY_CONTENT_RANGE), &range) ||
            range.first != m_nPartBytes || range.last + 1 != range.total) {
            return DL_ERR_STATUS;
        }
        offset = range.first;
    }
    long long announced = -1;
    if (!QueryContentLength(hRequest, &announced)) return DL_ERR_SIZE;
    if (offset > 0 && announced != range.total - offset) return DL_ERR_STATUS;
    // The bounds hold for the whole body, the part written before included.
    const long long whole = announced >= 0 ? offset + announced : -1;
    const long long limit = task.nExactBytes >= 0 ? task.nExactBytes : task.nMaxBytes;
    // Without a bound of its own a task needs the announced length, as it always did.
    if (announced < 0 && limit < 0) return DL_ERR_STATUS;
    // A body that cannot fit is refused before a file is made for it.
    if (limit >= 0 && whole > limit) return DL_ERR_SIZE;
    if (task.nExactBytes >= 0 && whole >= 0 && whole != task.nExactBytes) return DL_ERR_SIZE;
    if (TaskEnding()) return DL_ERR_STOPPED;
    // A URL that gives no safe file name leaves no path to create.
    if (task.strSavePath.empty()) return DL_ERR_CREATEFILE;

    // No write sharing: a second download to the same file fails instead of
    // interleaving its bytes with this one's. A task that resumes keeps its file
    // open across attempts; a whole answer starts it again from nothing.
    ScopedHandle attemptFile;
    ScopedHandle& file = task.bResume ? m_partFile : attemptFile;
    if (offset == 0) {
        file.reset();
        file.reset(CreateFileW(task.strSavePath.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               0, nullptr));
        m_nPartBytes = 0;
    }
    if (!file.valid()) return DL_ERR_CREATEFILE;

    // Without an announced length the body runs to the end of the response, and
    // is cut off one byte past the bound.
    const long long length = announced;
    long long remaining = announced >= 0 ? announced : limit + 1;
    BYTE buffer[kReadChunk];
    while (remaining > 0) {
        if (TaskEnding()) return DL_ERR_STOPPED;
        DWORD got = 0;
        if (!InternetReadFile(hRequest, buffer, kReadChunk, &got)) return DL_ERR_READ;
        if (got == 0) {
            // A read that brings nothing while announced bytes are missing means the
            // body ended early: the attempt fails rather than waiting for bytes that
            // never come. Unannounced, it is the end of the body.
            if (length >= 0) return DL_ERR_READ;
            break;
        }
        got = static_cast<DWORD>(std::min<long long>(got, remaining));
        remaining -= got;
        if (length < 0 && remaining == 0) return DL_ERR_SIZE;
        if (length > 0) {
            const long long done = offset + length - remaining;
            const long long percent = done * 100 / (offset + length);
            if (task.onProgress) task.onProgress(static_cast<int>(std::clamp(percent, 0LL, 100LL)));
        }
        DWORD written = 0;
        if (!WriteFile(file.get(), buffer, got, &written, nullptr) || written != got) {
            return DL_ERR_WRITE;
        }
        m_nPartBytes += got;
    }
    if (task.nExactBytes >= 0 && length < 0 && limit + 1 - remaining != task.nExactBytes)
        return DL_ERR_SIZE;
    return DL_OK;
}
