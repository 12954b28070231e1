// The worker pool against the demo portal: every fault ends a task with the
// right result, the right events in order and the right file left or removed.
#include "base/platform.h"
#include "net/download_manager.h"
#include "tests/net/test_files.h"
#include "tests/support/portal_run.h"

#include <gtest/gtest.h>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kTaskBound = std::chrono::seconds(60);

// What a task reports, in the order it reports it.
enum EventKind { kStarted = 1, kProgress, kFinished };

struct Event {
    int tag;
    int event;
    int result;             // of the finish; 0 otherwise
    int extra;              // the percentage of a progress event; 0 otherwise
    std::wstring savePath;  // where the finished task's body went
};

// Collects the events of every task it is attached to.
class Recorder {
public:
    // Gives `task` handlers that record its events under `tag`.
    void Attach(DownloadTask& task, int tag) {
        task.onStarted = [this, tag] { Add(Event{tag, kStarted, 0, 0, L""}); };
        task.onProgress = [this, tag](int percent) { Add(Event{tag, kProgress, 0, percent, L""}); };
        task.onFinished = [this, tag](const DownloadResult& result) {
            Add(Event{tag, kFinished, result.code, 0, result.savedPath});
        };
    }

    // Waits until `count` events of kind `event` came (a bound, not a timing).
    bool WaitFor(int event, size_t count) {
        std::unique_lock<std::mutex> hold(m_lock);
        return m_changed.wait_for(hold, kTaskBound, [&] { return CountLocked(event) >= count; });
    }
    std::vector<Event> Events() {
        std::lock_guard<std::mutex> hold(m_lock);
        return m_events;
    }

private:
    void Add(const Event& e) {
        std::lock_guard<std::mutex> hold(m_lock);
        m_events.push_back(e);
        m_changed.notify_all();
    }
    size_t CountLocked(int event) const {
        size_t n = 0;
        for (const Event& e : m_events) n += e.event == event;
        return n;
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Event> m_events;
};

DownloadTask MakeTask(const std::wstring& url, const std::wstring& savePath, Recorder* recorder,
                      int tag = 0) {
    DownloadTask task;
    task.strUrl = url;
    task.strSavePath = savePath;
    task.nTag = tag;
    recorder->Attach(task, tag);
    return task;
}

// Runs one task on a fresh pool until it finished and the worker cleaned up.
std::vector<Event> RunOne(const DownloadTask& task, Recorder* recorder,
                          DownloadTimeouts timeouts = {}) {
    CDownloadManager pool;
    pool.SetTimeouts(timeouts);
    EXPECT_TRUE(pool.Start());
    EXPECT_EQ(pool.AddTask(task), 1);
    EXPECT_TRUE(recorder->WaitFor(kFinished, 1));
    // A stopped worker has done its file clean-up: the file's state is final.
    pool.StopAll();
    return recorder->Events();
}

// "S", "P" (a run of progress events), "F": the order of the events.
std::string Shape(const std::vector<Event>& events) {
    std::string shape;
    for (const Event& e : events) {
        const char letter = e.event == kStarted ? 'S' : e.event == kProgress ? 'P' : 'F';
        if (letter != 'P' || shape.empty() || shape.back() != 'P') shape += letter;
    }
    return shape;
}

std::string Narrow(const std::wstring& text) {
    return std::string(text.begin(), text.end());
}

enum class FileLeft { None, Whole, Partial, Empty };

// Wine's WinINet may read ahead while it sends: a reset soon after the answer
// began can fail the request itself there.
#ifdef _WIN32
constexpr int kResetSeenAtSend = DL_ERR_REQUEST;
#else
constexpr int kResetSeenAtSend = 1;  // not an alternative here
#endif
constexpr int kLengthOverWidth = 1;
constexpr FileLeft kOverWidthLeft = FileLeft::Partial;

#ifdef _WIN32
// Wine's WinINet passes a malformed length on as text: the worker's strict reading
// refuses it before a file is made.
constexpr int kLooseLength = DL_ERR_SIZE;
#else
constexpr int kLooseLength = 1;      // not an alternative here
#endif

TEST(DownloadPool, FaultsEndWithTheirResultEventsAndFile) {
    const struct {
        const char* name;
        std::string object;  // on the portal, or a whole URL when it has no leading "/"
        int deleteOnFail;
        bool earlierFile;  // a file from an earlier run lies at the save path
        bool wantFile;     // a save path is given
        int result;
        const char* shape;  // "S?F": progress may or may not come before the end
        FileLeft file;
        size_t bytes;
        DWORD receiveMs;
        int otherResult = 1;  // a second acceptable result (1: none)
        DWORD connectMs = 30000;
        DWORD totalMs = 60000;  // the attempt's bound; the case ends well within it
    } cases[] = {
        {"whole body", "/big/30000", 1, false, true, DL_OK, "SPF", FileLeft::Whole, 30000, 30000},
        {"empty body", "/big/0", 1, false, true, DL_OK, "SF", FileLeft::Empty, 0, 30000},
        {"after a redirection", "/fault/redirect?to=/big/1000", 1, false, true, DL_OK, "SPF",
         FileLeft::Whole, 1000, 30000},
        {"404 removes an earlier file", "/fault/status/404", 1, true, true, DL_ERR_STATUS, "SF",
         FileLeft::None, 0, 30000},
        {"500", "/fault/status/500", 1, false, true, DL_ERR_STATUS, "SF", FileLeft::None, 0, 30000},
        {"no Content-Length: no file made", "/fault/no-length?length=3000", 0, false, true,
         DL_ERR_STATUS, "SF", FileLeft::None, 0, 30000},
        {"truncated body", "/fault/truncated?length=100000&sent=5000", 1, false, true, DL_ERR_READ,
         "SPF", FileLeft::None, 0, 30000},
        {"truncated body kept", "/fault/truncated?length=100000&sent=5000", 0, false, true,
         DL_ERR_READ, "SPF", FileLeft::Partial, 5000, 30000},
        {"reset in the body", "/fault/reset-body?length=100000&sent=5000", 1, false, true,
         DL_ERR_READ, "S?F", FileLeft::None, 0, 30000, kResetSeenAtSend},
    // A reset before any answer: the request fails (Wine's WinINet reports it
    // when the status is read, or, depending on timing, when it is sent).
#ifdef _WIN32
        {"reset before an answer", "/fault/reset", 1, false, true, DL_ERR_STATUS, "SF",
         FileLeft::None, 0, 30000, DL_ERR_REQUEST},
#else
        {"reset before an answer", "/fault/reset", 1, false, true, DL_ERR_REQUEST, "SF",
         FileLeft::None, 0, 30000},
#endif
        {"body slower than the time-out", "/fault/slow?length=100&interval_ms=4000", 0, false, true,
         DL_ERR_READ, "SF", FileLeft::Empty, 0, 1000},
        // The worker bounds a loop itself: Wine's WinINet would follow it for ever.
        {"redirect loop", "/fault/redirect-loop", 1, false, true, DL_ERR_REQUEST, "SF",
         FileLeft::None, 0, 30000},
        {"redirect to a file", "/fault/redirect?to=file:///etc/passwd", 1, false, true,
         DL_ERR_REQUEST, "SF", FileLeft::None, 0, 30000},
        {"redirect to ftp", "/fault/redirect?to=ftp://127.0.0.1/x", 1, false, true, DL_ERR_REQUEST,
         "SF", FileLeft::None, 0, 30000},
        {"redirect to another scheme", "/fault/redirect?to=javascript:alert(1)", 1, false, true,
         DL_ERR_REQUEST, "SF", FileLeft::None, 0, 30000},
        {"3xx without a Location", "/fault/raw/no-location", 1, true, true, DL_ERR_STATUS, "SF",
         FileLeft::None, 0, 30000},
    // Wine's WinINet hands the interim answer on as the answer: a clean failure,
    // never a body taken for another.
#ifdef _WIN32
        {"1xx before the answer", "/fault/raw/interim", 1, false, true, DL_ERR_STATUS, "SF",
         FileLeft::None, 0, 30000},
#else
        {"1xx before the answer", "/fault/raw/interim", 1, false, true, DL_OK, "SPF",
         FileLeft::Whole, 1000, 30000},
#endif
        {"204, file wanted", "/fault/raw/no-content", 1, false, true, DL_ERR_STATUS, "SF",
         FileLeft::None, 0, 30000},
        {"204, no file wanted", "/fault/raw/no-content", 1, false, false, DL_OK, "SF",
         FileLeft::None, 0, 30000},
        {"304", "/fault/raw/not-modified", 1, false, false, DL_ERR_STATUS, "SF", FileLeft::None, 0,
         30000},
        {"chunks with a Content-Length", "/fault/raw/chunked-length", 1, false, true, DL_OK, "SPF",
         FileLeft::Whole, 1000, 30000},
        {"chunks without a length, no file wanted", "/fault/no-length?length=3000", 1, false, false,
         DL_OK, "SF", FileLeft::None, 0, 30000},
        {"body ended by the close: no file made", "/fault/raw/close-delimited", 0, false, true,
         DL_ERR_STATUS, "SF", FileLeft::None, 0, 30000},
        {"body ended by the close, no file wanted", "/fault/raw/close-delimited", 1, false, false,
         DL_OK, "SF", FileLeft::None, 0, 30000},
        {"Content-Length smaller than the body", "/fault/raw/length-smaller", 1, false, true, DL_OK,
         "SPF", FileLeft::Whole, 1000, 30000},
        // 10 bytes of 4294967306 came: never a success, however the length is cut.
        {"Content-Length over 4 GiB", "/fault/raw/length-over-4g", 1, false, true, DL_ERR_READ,
         "S?F", FileLeft::None, 0, 30000, kLengthOverWidth},
        {"Content-Length over 4 GiB kept", "/fault/raw/length-over-4g", 0, false, true, DL_ERR_READ,
         "S?F", kOverWidthLeft, 10, 30000, kLengthOverWidth},
        {"junk Content-Length", "/fault/raw/length-junk", 1, false, true, DL_ERR_REQUEST, "SF",
         FileLeft::None, 0, 30000, kLooseLength},
        {"negative Content-Length", "/fault/raw/length-negative", 1, false, true, DL_ERR_REQUEST,
         "SF", FileLeft::None, 0, 30000, kLooseLength},
        {"two Content-Lengths", "/fault/raw/length-twice", 1, false, true, DL_ERR_REQUEST, "SF",
         FileLeft::None, 0, 30000, kLooseLength},
        {"nobody listens", "http://127.0.0.1:1/x", 1, false, true, DL_ERR_REQUEST, "SF",
         FileLeft::None, 0, 30000},
        // A label over 63 characters: the name fails to resolve without asking any
        // name server.
        {"name lookup fails",
         "http://aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa.invalid/x", 1,
         false, true, DL_ERR_REQUEST, "SF", FileLeft::None, 0, 30000},
    // Wine's WinINet does not bound a connection attempt by its time-out, and a
    // handle closed from another thread does not end a blocking call there: these
    // rows run for as long as the peer lets them, so they are checked on Linux only.
#ifndef _WIN32
        {"address that never answers", "/fault/silent", 1, false, true, DL_ERR_REQUEST, "SF",
         FileLeft::None, 0, 30000, 1, 1000, 20000},
        // Each byte comes well within the receive time-out; the attempt's bound ends it.
        {"head that drips", "/fault/raw/slow-head?interval_ms=200", 1, false, true, DL_ERR_REQUEST,
         "SF", FileLeft::None, 0, 1000, 1, 30000, 2000},
        {"body that drips", "/fault/slow?length=100&interval_ms=200", 1, false, true, DL_ERR_READ,
         "SPF", FileLeft::None, 0, 1000, 1, 30000, 2000},
#endif
        {"no address at all", "not an address", 1, false, true, DL_ERR_CONNECT, "SF",
         FileLeft::None, 0, 30000},
        {"no file wanted", "/big/1000", 1, false, false, DL_OK, "SF", FileLeft::None, 0, 30000},
        {"no file wanted, 404", "/fault/status/404", 1, false, false, DL_ERR_STATUS, "SF",
         FileLeft::None, 0, 30000},
    };
    const std::wstring folder = NewTempFolder();
    int index = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = folder + L"case" + std::to_wstring(++index) + L".bin";
        if (c.earlierFile) {
            ASSERT_TRUE(WriteWholeFile(path, "from an earlier run"));
        }
        const std::wstring url = c.object[0] == '/'
                                     ? portal_run::WideUrl(c.object)
                                     : std::wstring(c.object.begin(), c.object.end());
        Recorder recorder;
        DownloadTask task = MakeTask(url, c.wantFile ? path : L"", &recorder, index);
        task.bDeleteOnFail = c.deleteOnFail;
        DownloadTimeouts timeouts;
        timeouts.receiveMs = c.receiveMs;
        timeouts.connectMs = c.connectMs;
        timeouts.totalMs = c.totalMs;
        const auto start = Clock::now();
        const std::vector<Event> events = RunOne(task, &recorder, timeouts);
        // Within the attempt's bound and the pool's start and stop.
        EXPECT_LT(Clock::now() - start, std::chrono::milliseconds(c.totalMs + 5000));

        const std::string shape = Shape(events);
        if (std::string(c.shape) == "S?F") {
            EXPECT_TRUE(shape == "SF" || shape == "SPF") << shape;
        } else {
            EXPECT_EQ(shape, c.shape);
        }
        ASSERT_FALSE(events.empty());
        const Event& last = events.back();
        EXPECT_EQ(last.event, kFinished);
        if (last.result != c.otherResult) {
            EXPECT_EQ(last.result, c.result);
        }
        EXPECT_EQ(last.tag, index);
        if (c.wantFile && c.file != FileLeft::None) {
            EXPECT_EQ(last.savePath, path);
        }
        // Progress climbs and reaches 100 only for a whole body.
        LONG_PTR previous = 0;
        for (const Event& e : events) {
            if (e.event != kProgress) continue;
            EXPECT_GE(e.extra, previous);
            EXPECT_LE(e.extra, 100);
            previous = e.extra;
        }
        if (c.result == DL_OK && c.bytes > 0) {
            EXPECT_EQ(previous, 100);
        }
        if (c.result != DL_OK && c.bytes > 0) {
            EXPECT_LT(previous, 100);
        }

        std::string content;
        const bool exists = ReadWholeFile(path, &content);
        EXPECT_EQ(exists, c.file != FileLeft::None);
        if (exists) {
            EXPECT_EQ(content.size(), c.bytes);
            EXPECT_TRUE(IsPortalPattern(content));
        }
    }
}

TEST(DownloadPool, GzipBodyNobodyAskedForIsSavedAsItCame) {
    // No request asks for an encoding, so the body is the bytes announced: a gzip
    // stream (one stored block of 1000 pattern bytes) is saved as it is.
    const std::wstring path = NewTempFolder() + L"gzip.bin";
    Recorder recorder;
    const auto events =
        RunOne(MakeTask(portal_run::WideUrl("/fault/raw/gzip"), path, &recorder), &recorder);
    EXPECT_EQ(events.back().result, DL_OK);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(path, &content));
    ASSERT_EQ(content.size(), 10u + 5 + 1000 + 8);
    EXPECT_EQ(content.substr(0, 3), "\x1f\x8b\x08");
    EXPECT_TRUE(IsPortalPattern(content.substr(15, 1000)));
}

#ifndef _WIN32
TEST(DownloadPool, FullDiskWhileSavingEndsInAWriteErrorAndLeavesNothing) {
    // The save path leads to a device whose every write fails for want of space.
    const std::wstring folder = NewTempFolder();
    const std::wstring path = folder + L"full.bin";
    std::string unixPath(path.begin(), path.end());
    if (unixPath.compare(0, 2, "Z:") == 0) unixPath.erase(0, 2);
    for (char& c : unixPath) c = c == '\\' ? '/' : c;
    ASSERT_EQ(symlink("/dev/full", unixPath.c_str()), 0) << unixPath;
    Recorder recorder;
    const auto events =
        RunOne(MakeTask(portal_run::WideUrl("/big/30000"), path, &recorder), &recorder);
    EXPECT_EQ(events.back().result, DL_ERR_WRITE);
    EXPECT_EQ(Shape(events), "SPF") << "the first piece came before the write failed";
    struct stat left {};
    EXPECT_NE(lstat(unixPath.c_str(), &left), 0) << "nothing is left at the save path";
    struct stat device {};
    EXPECT_EQ(stat("/dev/full", &device), 0) << "the device itself is untouched";
}
#endif

TEST(DownloadPool, UrlNameGoesIntoTheFolderWithOrWithoutItsBackslash) {
    for (const bool backslash : {false, true}) {
        std::wstring folder = NewTempFolder();
        const std::wstring expected = folder + L"app.ini";
        if (!backslash) folder.pop_back();
        Recorder recorder;
        DownloadTask task =
            MakeTask(portal_run::WideUrl("/Velmora/mrvl/official/app.ini"), folder, &recorder);
        task.bAppendUrlName = 1;
        const auto events = RunOne(task, &recorder);
        EXPECT_EQ(events.back().result, DL_OK);
        EXPECT_EQ(events.back().savePath, expected);
        std::string content;
        ASSERT_TRUE(ReadWholeFile(expected, &content));
        EXPECT_NE(content.find("[version]"), std::string::npos);
    }
}

TEST(DownloadPool, UniquePrefixPutsAGuidBeforeTheName) {
    const std::wstring folder = NewTempFolder();
    Recorder recorder;
    DownloadTask task = MakeTask(portal_run::WideUrl("/big/100"), folder, &recorder);
    task.bUniquePrefix = 1;
    const auto events = RunOne(task, &recorder);
    ASSERT_EQ(events.back().result, DL_OK);
    const std::wstring path = events.back().savePath;
    ASSERT_EQ(path.size(), folder.size() + 36 + 4) << Narrow(path);
    EXPECT_EQ(path.substr(0, folder.size()), folder);
    EXPECT_EQ(path.substr(folder.size() + 36), L"_100");
    EXPECT_EQ(path[folder.size() + 8], L'-');
    EXPECT_TRUE(FileExists(path));
}

TEST(DownloadPool, UrlWithoutASafeNameCreatesNoFile) {
    for (const char* object : {"/any/dir/", "/any/a..b", "/any/c:x"}) {
        SCOPED_TRACE(object);
        const std::wstring folder = NewTempFolder();
        Recorder recorder;
        DownloadTask task = MakeTask(portal_run::WideUrl(object), folder, &recorder);
        task.bAppendUrlName = 1;
        const auto events = RunOne(task, &recorder);
        EXPECT_EQ(events.back().result, DL_ERR_CREATEFILE);
        EXPECT_EQ(events.back().savePath, L"");
    }
}

TEST(DownloadPool, FailedAttemptsAreRetriedAfterAPauseAndFinishOnce) {
    const std::string mark = portal_run::NewMark();
    const std::wstring folder = NewTempFolder();
    Recorder recorder;
    // No Content-Length fails each attempt after its file path was composed.
    DownloadTask task =
        MakeTask(portal_run::WideUrl("/fault/no-length?length=10&m=" + mark), folder, &recorder);
    task.nRetry = 2;
    task.bAppendUrlName = 1;
    const auto events = RunOne(task, &recorder);
    EXPECT_EQ(Shape(events), "SF");
    EXPECT_EQ(events.back().result, DL_ERR_STATUS);
    // Every attempt composes its path from the folder the task was submitted with.
    EXPECT_EQ(events.back().savePath, folder + L"no-length");
    const auto lines = portal_run::LogLinesWith(mark);
    ASSERT_EQ(lines.size(), 3u);
    for (size_t i = 1; i < lines.size(); ++i) {
        const long long gap = std::stoll(portal_run::JsonValue(lines[i], "time_ms")) -
                              std::stoll(portal_run::JsonValue(lines[i - 1], "time_ms"));
        EXPECT_GE(gap, 900) << "attempt " << i;
    }
}

TEST(DownloadPool, BodyIsPostedOnlyWithAPositiveLength) {
    const struct {
        int length;
        const char* method;
    } cases[] = {{7, "POST"}, {0, "GET"}, {-5, "GET"}};
    for (const auto& c : cases) {
        const std::string mark = portal_run::NewMark();
        Recorder recorder;
        DownloadTask task = MakeTask(portal_run::WideUrl("/ps.gif?m=" + mark), L"", &recorder);
        const std::string body = "a=1&b=2";
        task.pPostData.assign(body.begin(), body.end());
        task.nPostLen = c.length;
        RunOne(task, &recorder);
        const auto lines = portal_run::LogLinesWith(mark);
        ASSERT_EQ(lines.size(), 1u) << c.length;
        EXPECT_EQ(portal_run::JsonValue(lines[0], "method"), c.method) << c.length;
        if (c.length > 0) {
            EXPECT_EQ(portal_run::JsonValue(lines[0], "body"), body);
            EXPECT_EQ(portal_run::JsonValue(lines[0], "Content-Type"),
                      "application/x-www-form-urlencoded; charset=UTF-8;");
        }
    }
}

// Sends one GET of /web/ajax70 with `headers` and a cookie of `cookie` for
// `cookieUrl`; the portal's log line of it.
std::string SendWithHeaders(const std::wstring& headers, const std::wstring& cookieUrl,
                            const std::wstring& cookie) {
    const std::string mark = portal_run::NewMark();
    Recorder recorder;
    DownloadTask task = MakeTask(portal_run::WideUrl("/web/ajax70?m=" + mark), L"", &recorder);
    task.extraHeaders = headers;
    task.cookieUrl = cookieUrl;
    task.cookieData = cookie;
    RunOne(task, &recorder);
    const auto lines = portal_run::LogLinesWith(mark);
    return lines.size() == 1 ? lines[0] : std::string();
}

TEST(DownloadPool, ATaskCarriesItsOwnHeadersAndCookieOnly) {
    const std::string page = "/outside/" + portal_run::NewMark();
    const std::wstring pageUrl = portal_run::WideUrl(page);
    const std::wstring hash = L"0123456789abcdef0123456789ab";
    std::string line = SendWithHeaders(L"Referer: " + pageUrl + L"\r\n", pageUrl, hash);
    EXPECT_EQ(portal_run::JsonValue(line, "Referer"), portal_run::Url(page));
    // The cookie is stored for the address the task names.
    WCHAR cookie[512] = {};
    DWORD size = 512;
    ASSERT_TRUE(InternetGetCookieW(pageUrl.c_str(), nullptr, cookie, &size));
    EXPECT_NE(std::wstring(cookie).find(hash), std::wstring::npos);

    // The next task has none of them.
    line = SendWithHeaders(L"", L"", L"");
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(portal_run::JsonValue(line, "Referer"), "");
}

TEST(DownloadPool, AddingATaskCopiesEveryField) {
    // A field the queue's copy left behind would change the request in silence:
    // the bounds and the headers reach the request.
    const std::string mark = portal_run::NewMark();
    Recorder recorder;
    DownloadTask task =
        MakeTask(portal_run::WideUrl("/big/100?m=" + mark), NewTempFolder(), &recorder, 5);
    task.bAppendUrlName = 1;
    task.nMaxBytes = 10;
    task.extraHeaders = L"X-Th-Copied: yes\r\n";
    const std::vector<Event> events = RunOne(task, &recorder);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().tag, 5);
    EXPECT_EQ(events.back().result, DL_ERR_SIZE) << "the bound came along";
    const auto lines = portal_run::LogLinesWith(mark);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(portal_run::JsonValue(lines[0], "X-Th-Copied"), "yes");
}

TEST(DownloadPool, TwoTasksRunAtOnceAndEachSeesItsOwn) {
    const std::wstring folder = NewTempFolder();
    Recorder recorder;
    CDownloadManager pool;
    ASSERT_TRUE(pool.Start());
    for (int tag : {21, 22}) {
        pool.AddTask(MakeTask(portal_run::WideUrl("/fault/slow?length=3&interval_ms=300"),
                              folder + std::to_wstring(tag) + L".bin", &recorder, tag));
    }
    ASSERT_TRUE(recorder.WaitFor(kFinished, 2));
    pool.StopAll();
    const auto events = recorder.Events();
    // Both started before either finished: the two workers ran them side by side.
    size_t firstFinish = events.size();
    for (size_t i = 0; i < events.size(); ++i) {
        if (events[i].event == kFinished && firstFinish == events.size()) firstFinish = i;
    }
    int startedBefore = 0;
    for (size_t i = 0; i < firstFinish; ++i) startedBefore += events[i].event == kStarted;
    EXPECT_EQ(startedBefore, 2);
    for (const Event& e : events) {
        if (e.event != kFinished) continue;
        EXPECT_EQ(e.result, DL_OK);
        EXPECT_EQ(e.savePath, folder + std::to_wstring(e.tag) + L".bin");
    }
}

// A handler may queue the next request, as the self-update does from a worker.
struct Chain {
    CDownloadManager* pool;
    Recorder recorder;
    std::wstring next;
};

// Starts the pool with the first task of `chain`, whose end queues the next.
void StartChain(CDownloadManager& pool, Chain& chain) {
    DownloadTask first = MakeTask(portal_run::WideUrl("/big/20"), L"", &chain.recorder, 1);
    first.onFinished = [&chain, record = first.onFinished](const DownloadResult& result) {
        record(result);
        chain.pool->AddTask(MakeTask(chain.next, L"", &chain.recorder, 2));
    };
    pool.Start();
    pool.AddTask(first);
}

TEST(DownloadPool, CallbackMayQueueTheNextTask) {
    CDownloadManager pool;
    Chain chain{&pool, {}, portal_run::WideUrl("/big/10")};
    StartChain(pool, chain);
    ASSERT_TRUE(chain.recorder.WaitFor(kFinished, 2));
    pool.StopAll();
    int finished = 0;
    for (const Event& e : chain.recorder.Events()) {
        if (e.event == kFinished) {
            EXPECT_EQ(e.tag, ++finished);
        }
    }
}

TEST(DownloadPool, ProgressOfABodyOver21MegabytesClimbsTo100) {
    // 21,474,837 bytes times 100 no longer fits 32 bits.
    const std::wstring path = NewTempFolder() + L"large.bin";
    Recorder recorder;
    const std::vector<Event> events =
        RunOne(MakeTask(portal_run::WideUrl("/big/24M"), path, &recorder), &recorder);
    LONG_PTR previous = 0;
    bool middle = false;
    for (const Event& e : events) {
        if (e.event != kProgress) continue;
        ASSERT_GE(e.extra, previous);
        previous = e.extra;
        middle = middle || (e.extra > 90 && e.extra < 100);
    }
    EXPECT_TRUE(middle) << "percentages past 21 MB are real";
    EXPECT_EQ(previous, 100);
    EXPECT_EQ(events.back().result, DL_OK);
    DeleteFileW(path.c_str());
}

TEST(DownloadPool, IdleWaitCoversTasksQueuedByCallbacks) {
    CDownloadManager pool;
    EXPECT_TRUE(pool.WaitUntilIdle(0)) << "a pool without tasks is idle";
    Chain chain{&pool, {}, portal_run::WideUrl("/big/10")};
    StartChain(pool, chain);
    ASSERT_TRUE(pool.WaitUntilIdle(60000));
    size_t finished = 0;
    for (const Event& e : chain.recorder.Events()) finished += e.event == kFinished;
    EXPECT_EQ(finished, 2u);
    pool.StopAll();
}

// Wine's WinINet hands over a slow body only once its buffer is full, so there
// the first download gives no sign while its file is open; the layer here reports
// each piece as it comes.
#ifndef _WIN32
TEST(DownloadPool, ASecondDownloadToAFileBeingWrittenFailsWithoutHarmingIt) {
    const std::wstring path = NewTempFolder() + L"TovraHavlenUpgrade.exe";
    Recorder first, second;
    CDownloadManager pool;
    pool.Start();
    pool.AddTask(
        MakeTask(portal_run::WideUrl("/fault/slow?length=3&interval_ms=300"), path, &first, 1));
    // The first download has its file open once its first bytes came.
    ASSERT_TRUE(first.WaitFor(kProgress, 1));
    pool.AddTask(MakeTask(portal_run::WideUrl("/big/1000"), path, &second, 2));
    ASSERT_TRUE(second.WaitFor(kFinished, 1));
    ASSERT_TRUE(first.WaitFor(kFinished, 1));
    ASSERT_TRUE(pool.WaitUntilIdle(60000));
    pool.StopAll();
    EXPECT_EQ(second.Events().back().result, DL_ERR_CREATEFILE);
    EXPECT_EQ(first.Events().back().result, DL_OK);
    std::string content;
    ASSERT_TRUE(ReadWholeFile(path, &content));
    EXPECT_EQ(content.size(), 3u);
    EXPECT_TRUE(IsPortalPattern(content));
}
#endif

TEST(DownloadPool, StopEndsAHangingDownloadWithinItsBoundAndReportsNothing) {
    const std::wstring path = NewTempFolder() + L"hanging.bin";
    Recorder recorder;
    CDownloadManager pool;
    DownloadTimeouts patient;
    patient.receiveMs = 60000;
    pool.SetTimeouts(patient);
    pool.Start();
    pool.AddTask(
        MakeTask(portal_run::WideUrl("/fault/slow?length=100&interval_ms=8000"), path, &recorder));
    ASSERT_TRUE(recorder.WaitFor(kStarted, 1));
    const auto start = Clock::now();
    pool.StopAll();
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start);
    // The bound is 5000 ms per worker; the idle one ends at once.
    EXPECT_LT(took.count(), 6000);
    EXPECT_EQ(Shape(recorder.Events()), "S");
#ifndef _WIN32
    // Closing its handles cancelled the read here, so the worker ended and cleaned up.
    EXPECT_FALSE(FileExists(path));
#endif
}

TEST(DownloadPool, StopOfIdleWorkersReturnsAndStartWorksAgain) {
    CDownloadManager pool;
    EXPECT_TRUE(pool.Start());
    EXPECT_TRUE(pool.Start());
    pool.StopAll();
    EXPECT_TRUE(pool.Start());
    Recorder recorder;
    pool.AddTask(MakeTask(portal_run::WideUrl("/big/10"), L"", &recorder));
    EXPECT_TRUE(recorder.WaitFor(kFinished, 1));
}

TEST(DownloadPool, QueuedTasksAreDroppedSilentlyWithThePool) {
    Recorder recorder;
    {
        CDownloadManager pool;  // never started: the tasks stay queued
        EXPECT_EQ(pool.AddTask(MakeTask(portal_run::WideUrl("/big/10"), L"", &recorder)), 1);
        EXPECT_EQ(pool.AddTask(MakeTask(portal_run::WideUrl("/big/10"), L"", &recorder)), 1);
        EXPECT_TRUE(pool.PopTask() != nullptr);
    }
    EXPECT_TRUE(recorder.Events().empty());
}

}  // namespace

// What a submitter bounds reaches the worker that runs the pool's copy of it.
TEST(DownloadPool, TheSubmittersBoundsHoldForTheQueuedCopy) {
    const struct {
        const char* bound;
        const char* path;
        long long maxBytes, exactBytes;
        DWORD totalMs;
    } cases[] = {
        {"at most 10 bytes", "/big/1000", 10, -1, 0},
        {"exactly 999 bytes", "/big/1000", -1, 999, 0},
    // Wine's WinINet holds a slow body until its buffer is full: a read it blocks
    // in is not cut short by closing its handles.
#ifndef _WIN32
        {"a whole attempt of 300 ms", "/fault/slow?length=50&interval_ms=200", -1, -1, 300},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bound);
        const std::wstring path = NewTempFolder() + L"bounded.bin";
        Recorder recorder;
        DownloadTask task = MakeTask(portal_run::WideUrl(c.path), path, &recorder);
        task.nMaxBytes = c.maxBytes;
        task.nExactBytes = c.exactBytes;
        task.nTotalMs = c.totalMs;
        const std::vector<Event> events = RunOne(task, &recorder);
        EXPECT_NE(events.back().result, DL_OK);
        EXPECT_FALSE(FileExists(path));
    }
}

TEST(DownloadPool, CancelDropsTheQueuedTasksOfItsTagOnly) {
    Recorder recorder;
    CDownloadManager pool;  // never started: the tasks stay queued
    pool.AddTask(MakeTask(portal_run::WideUrl("/big/10"), L"", &recorder, 7));
    pool.AddTask(MakeTask(portal_run::WideUrl("/big/10"), L"", &recorder, 3));
    pool.AddTask(MakeTask(portal_run::WideUrl("/big/10"), L"", &recorder, 7));
    pool.CancelTag(7);
    const std::unique_ptr<DownloadTask> left = pool.PopTask();
    ASSERT_TRUE(left != nullptr);
    EXPECT_EQ(left->nTag, 3);
    EXPECT_TRUE(pool.PopTask() == nullptr);
    pool.TaskDone();
    EXPECT_TRUE(recorder.Events().empty());
}

// Closing the attempt's handles cancels a blocked read here; Wine's WinINet
// may finish the read first.
#ifndef _WIN32
TEST(DownloadPool, CancelEndsARunningTaskOfItsTagAndLeavesOthersRunning) {
    const std::wstring path = NewTempFolder() + L"cancelled.bin";
    Recorder hanging, other;
    CDownloadManager pool;
    DownloadTimeouts patient;
    patient.receiveMs = 60000;
    pool.SetTimeouts(patient);
    pool.Start();
    pool.AddTask(MakeTask(portal_run::WideUrl("/fault/slow?length=100&interval_ms=8000"), path,
                          &hanging, 7));
    ASSERT_TRUE(hanging.WaitFor(kStarted, 1));
    pool.CancelTag(7);
    ASSERT_TRUE(hanging.WaitFor(kFinished, 1));
    EXPECT_EQ(hanging.Events().back().result, DL_ERR_STOPPED);
    // The worker that ran it takes the next task as before.
    pool.AddTask(MakeTask(portal_run::WideUrl("/big/10"), L"", &other, 7));
    ASSERT_TRUE(other.WaitFor(kFinished, 1));
    EXPECT_EQ(other.Events().back().result, DL_OK);
    ASSERT_TRUE(pool.WaitUntilIdle(60000));
    pool.StopAll();
    EXPECT_FALSE(FileExists(path));
}
#endif

// Wine's WinINet may take the reset while it sends, before any byte was kept:
// the cut is then at the start every time.
#ifndef _WIN32
// The download host cuts the installer after its first half unless the request
// asks for a range: a task that resumes asks for the rest and ends whole.
TEST(DownloadPool, ATaskThatResumesGoesOnFromWhereItWasCut) {
    const struct {
        const char* name;
        int resume;
        int result;
    } cases[] = {{"resumes", 1, DL_OK}, {"starts again", 0, DL_ERR_READ}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::wstring path = NewTempFolder() + L"resumed.exe";
        Recorder recorder;
        DownloadTask task = MakeTask(
            portal_run::WideUrl("/Velmora/mrvl/official/Videvezazev.exe?cut=1"), path, &recorder);
        task.nRetry = 1;
        task.bResume = c.resume;
        const std::vector<Event> events = RunOne(task, &recorder);
        EXPECT_EQ(events.back().result, c.result);
        if (c.result != DL_OK) continue;
        std::string whole;
        ASSERT_TRUE(ReadWholeFile(path, &whole));
        EXPECT_EQ(whole.size(), 177u);
        EXPECT_EQ(whole.compare(0, 10, "#!/bin/sh\n"), 0);
        EXPECT_EQ(whole.back(), '\n');
        EXPECT_EQ(events[events.size() - 2].extra, 100) << "progress counts the whole file";
        DeleteFileW(path.c_str());
    }
}
#endif
