// The pages of the login cycle: the portal's login and server-list pages, the QQ,
// Weibo and WeChat login services, the game server's end of a social login, the
// game page and the portal pages the client opens outside. Every role is played on
// the one port; links between the roles name the host the browser used, so any
// "Hosts" setting that reaches this server works.
#include "demo_portal/routes.h"

#include "base/html_text.h"

#include <cctype>
#include <fstream>
#include <map>
#include <sstream>
#include <tuple>

namespace portal {

namespace {

std::string ReadPage(const std::string& name) {
    std::ifstream in(std::string(TH_PORTAL_PAGES_DIR) + "/" + name, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void ReplaceAll(std::string* text, const std::string& from, const std::string& to) {
    for (size_t at = text->find(from); at != std::string::npos;
         at = text->find(from, at + to.size())) {
        text->replace(at, from.size(), to);
    }
}

// The host (and port) the browser asked for; only host characters are kept, so the
// header cannot write into the page.
std::string RequestHost(const httplib::Request& request) {
    std::string host;
    for (const char c : request.get_header_value("Host")) {
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == ':' ||
            c == '[' || c == ']') {
            host += c;
        }
    }
    return host.empty() ? "localhost" : host;
}

using Fill = std::map<std::string, std::string>;

void ServePage(httplib::Response& response, const httplib::Request& request,
               const std::string& name, const Fill& fill = Fill()) {
    std::string page = ReadPage(name);
    if (page.empty()) {
        response.status = 500;
        response.set_content("page missing: " + name, "text/plain");
        return;
    }
    ReplaceAll(&page, "{{HOST}}", RequestHost(request));
    for (const auto& [key, value] : fill) ReplaceAll(&page, "{{" + key + "}}", value);
    response.set_content(page, "text/html; charset=utf-8");
}

struct PortalPage {
    const char* path;
    const char* title;
    const char* body;
};

// The pages behind the login screen's buttons.
const PortalPage kPortalPages[] = {
    {"/mrvl.html", "Morvale 官方网站",
     "<p>Morvale 是一款在浏览器中运行的奇幻冒险游戏。微端客户端让你一键登录、快速进入游戏。</p>"
     "<p>新服“风暴之城”今日开启，冬季庆典活动同步上线，登录即可领取节日礼包。</p>"},
    {"/bbs.html", "游戏论坛",
     "<p><a href=\"#\">【攻略】新手七日成长路线</a>　<span class=\"quiet\">1024 回复</span></p>"
     "<p><a href=\"#\">【讨论】风暴之城开服活动汇总</a>　<span class=\"quiet\">512 回复</span></p>"
     "<p><a href=\"#\">【反馈】客户端使用建议征集</a>　<span class=\"quiet\">256 回复</span></p>"},
    {"/kefu.html", "客服中心",
     "<p>在线客服：每天 9:00 - 23:00。</p><p>常见问题：账号找回、充值未到账、游戏卡顿。</p>"
     "<p>如遇账号安全问题，请立即修改密码并联系客服。</p>"},
};

}  // namespace

void AddLoginPages(httplib::Server& server, RequestLog& log) {
    const auto page = [&log](const char* name) {
        return Logged(log, [name](const httplib::Request& request, httplib::Response& response) {
            ServePage(response, request, name);
        });
    };
    server.Get("/static/portal.css",
               Logged(log, [](const httplib::Request&, httplib::Response& response) {
                   response.set_content(ReadPage("portal.css"), "text/css; charset=utf-8");
               }));
    // The login page opens the player's session on the portal: cookies that the
    // client's own requests to this host carry from then on. One lasts a day;
    // the other, as portals keep a login, only as long as the browser runs.
    server.Get("/mrvl/wd/index.html",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   const std::string connection = std::to_string(request.remote_port);
                   response.set_header("Set-Cookie",
                                       "portal_session=s" + connection +
                                           "; Path=/; Max-Age=86400; HttpOnly; SameSite=Lax");
                   response.set_header("Set-Cookie", "portal_login=l" + connection +
                                                         "; Path=/; HttpOnly; SameSite=Lax");
                   ServePage(response, request, "login.html");
               }));
    server.Get("/mrvl/wd/servers.html", page("servers.html"));
    server.Get("/mrvl/wd/play.html", page("game.html"));
    server.Get("/connect/qrconnect", page("wechat_qr.html"));
    server.Get("/server/wan/", page("social_return.html"));
    for (const auto& [path, provider, account, source] :
         {std::tuple{"/qq", "QQ", "qq_mrvl_10086", "qq"},
          std::tuple{"/weibo", "微博", "wb_mrvl_7788", "weibo"}}) {
        server.Get(
            path, Logged(log, [provider = std::string(provider), account = std::string(account),
                               source = std::string(source)](const httplib::Request& request,
                                                             httplib::Response& response) {
                ServePage(response, request, "account_login.html",
                          {{"PROVIDER", provider}, {"ACCOUNT", account}, {"SOURCE", source}});
            }));
    }
    for (const PortalPage& portalPage : kPortalPages) {
        server.Get(portalPage.path, Logged(log, [&portalPage](const httplib::Request& request,
                                                              httplib::Response& response) {
                       ServePage(response, request, "portal_page.html",
                                 {{"TITLE", portalPage.title}, {"BODY", portalPage.body}});
                   }));
    }
    server.Get("/pay.html",
               Logged(log, [](const httplib::Request& request, httplib::Response& response) {
                   const std::string server = HtmlEscape(request.get_param_value("sid"));
                   const std::string user = HtmlEscape(request.get_param_value("uid"));
                   const std::string body =
                       "<p>充值账号：<b>" + (user.empty() ? std::string("（未登录）") : user) +
                       "</b></p><p>充值服务器：<b>" +
                       (server.empty() ? std::string("（未选择）") : server) +
                       "</b></p><p>10 元 = 100 金币　·　50 元 = 520 金币　·　100 元 = 1100 金币</p>"
                       "<p><a class=\"button\" href=\"#\">立即充值</a></p>";
                   ServePage(response, request, "portal_page.html",
                             {{"TITLE", "账号充值"}, {"BODY", body}});
               }));
}

}  // namespace portal
