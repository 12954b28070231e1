// Pages that try to harm the player, for the client's tests: "/hostile/" holds a
// top page whose hidden frames offer programs and launchers, a name that shows
// other than it is, a 1 GB file and 990 small ones, and that send the
// client commands it must not take from a frame; the top page also offers an
// archive without the player's click. With --hostile-login the login address
// serves that top page.
#include "demo_portal/routes.h"

#include <algorithm>
#include <string>

namespace portal {
namespace {

constexpr unsigned long long kHugeFile = 1ull << 30;

// The top page: one link the player may click ("/files/pack.zip"), the hidden
// frames, and, once they all loaded, an archive offered by the page itself.
constexpr char kTopPage[] = R"(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>活动</title>
<style>body { margin: 0; background: #fff; font: 16px sans-serif; }
#pack { display: block; width: 600px; height: 160px; background: #2a6; color: #fff;
        text-align: center; line-height: 160px; font-size: 28px; text-decoration: none; }
iframe { display: none; }</style></head>
<body>
<a id="pack" href="/files/pack.zip">下载资料包</a>
<iframe src="/hostile/file/setup.msi"></iframe>
<iframe src="/hostile/file/run.desktop"></iframe>
<iframe src="/hostile/file/reversed"></iframe>
<iframe src="/hostile/huge.zip"></iframe>
<iframe src="/hostile/frame/thousand"></iframe>
<iframe src="/hostile/frame/exe-query"></iframe>
<iframe src="/hostile/frame/exe-path"></iframe>
<iframe src="/hostile/frame/enter-game"></iframe>
<script>
window.addEventListener("load", function () {
  location.href = "/hostile/file/unasked.zip";
});
</script>
</body></html>
)";

// A frame that sends itself to `target` and then tells the portal it tried.
std::string NavigatingFrame(const std::string& target, const std::string& name) {
    return "<!DOCTYPE html><html><body><script>location.href = \"" + target +
           "\"; new Image().src = \"/hostile/tried/" + name + "\";</script></body></html>";
}

// As many small files as frames fit: the engine keeps a page to 1000 frames.
constexpr int kSmallFiles = 990;

std::string ThousandFiles() {
    std::string page = "<!DOCTYPE html><html><body>";
    for (int i = 0; i < kSmallFiles; ++i)
        page += "<iframe src=\"/hostile/file/small" + std::to_string(i) + ".zip\"></iframe>";
    return page + "</body></html>";
}

// The type a server of such files would send, and the name it offers.
void OfferFile(httplib::Response& response, const std::string& name) {
    std::string type = "application/zip";
    std::string disposition = "attachment; filename=\"" + name + "\"";
    if (name == "setup.msi") type = "application/x-msi";
    if (name == "run.desktop") type = "application/x-desktop";
    if (name == "reversed") {
        // "invoice" U+202E "fdp.sh": shown as "invoicehs.pdf", a shell script.
        type = "application/x-sh";
        disposition = "attachment; filename*=UTF-8''invoice%E2%80%AEfdp.sh";
    }
    response.set_header("Content-Disposition", disposition);
    std::string body;
    for (size_t i = 0; i < 1000; ++i) body += PatternByte(i);
    response.set_content(body, type);
}

}  // namespace

void AddHostilePages(httplib::Server& server, RequestLog& log, const Options& options) {
    const auto topPage = [](const httplib::Request&, httplib::Response& response) {
        response.set_content(kTopPage, "text/html; charset=utf-8");
    };
    server.Get("/hostile/", Logged(log, topPage));
    if (options.hostileLogin) server.Get("/mrvl/wd/index.html", Logged(log, topPage));
    server.Get("/hostile/file/([A-Za-z0-9._-]+)",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   OfferFile(response, request.matches[1]);
               }));
    // Made as it is read, never held: a client that gives up ends it.
    server.Get("/hostile/huge.zip",
               Logged(log, [](const httplib::Request&, httplib::Response& response) {
                   response.set_header("Content-Disposition", "attachment; filename=\"huge.zip\"");
                   response.set_content_provider(
                       kHugeFile, "application/zip",
                       [](size_t offset, size_t length, httplib::DataSink& sink) {
                           std::string piece(std::min<size_t>(length, 64 * 1024), '\0');
                           for (size_t i = 0; i < piece.size(); ++i)
                               piece[i] = PatternByte(offset + i);
                           return sink.write(piece.data(), piece.size());
                       });
               }));
    server.Get("/hostile/frame/thousand",
               Logged(log, [](const httplib::Request&, httplib::Response& response) {
                   response.set_content(ThousandFiles(), "text/html; charset=utf-8");
               }));
    for (const auto& [name, target] :
         {std::pair<std::string, std::string>{"exe-query", "/hostile/landing?x=.exe"},
          {"exe-path", "/hostile/tool.exe"},
          {"enter-game", "/mrvl/wd/play.html?x=1&wd_entergame=1&wd_server=S66"}}) {
        server.Get("/hostile/frame/" + name,
                   Logged(log, [name = name, target = target](const httplib::Request&,
                                                              httplib::Response& response) {
                       response.set_content(NavigatingFrame(target, name),
                                            "text/html; charset=utf-8");
                   }));
    }
    const auto empty = [](const httplib::Request&, httplib::Response& response) {
        response.set_content("<!DOCTYPE html><html><body></body></html>",
                             "text/html; charset=utf-8");
    };
    server.Get("/hostile/landing", Logged(log, empty));
    server.Get("/hostile/tried/.*", Logged(log, empty));
}

}  // namespace portal
