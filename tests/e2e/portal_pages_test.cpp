// The demo portal's pages produce the addresses the client reads, on the host the
// browser asked for: the same addresses the login cycle plays.
#include "tests/support/portal_run.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// libcurl write callback: appends each received chunk of size * count bytes to the std::string
// given as CURLOPT_WRITEDATA. It returns that same count, which tells libcurl the whole chunk was
// taken. A smaller return would make libcurl stop the transfer with an error.
size_t Collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// status stays 0 when the transfer itself fails, so a portal that cannot be reached shows up as 0
// rather than as an HTTP code.
struct Answer {
    long status = 0;
    std::string body;
};

// GET of `path` on "localhost" at the portal's port, as the client's pages reach it.
Answer Get(const std::string& path) {
    Answer answer;
    // The unique_ptr's deleter is curl_easy_cleanup, so the handle is released on the single
    // return below as well as on any early exit.
    const std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl(curl_easy_init(),
                                                                   &curl_easy_cleanup);
    const std::string url = "http://localhost:" + std::to_string(portal_run::Port()) + path;
    curl_easy_setopt(curl.get(), CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl.get(), CURLOPT_WRITEFUNCTION, Collect);
    curl_easy_setopt(curl.get(), CURLOPT_WRITEDATA, &answer.body);
    // Each request is bounded to ten seconds, so a portal that hangs fails the test instead of
    // stalling it.
    curl_easy_setopt(curl.get(), CURLOPT_TIMEOUT_MS, 10000L);
    // An empty proxy string turns off any proxy libcurl would otherwise pick up from the
    // environment, so the request goes straight to the local portal.
    curl_easy_setopt(curl.get(), CURLOPT_PROXY, "");
    if (curl_easy_perform(curl.get()) == CURLE_OK) {
        // The response code is read only after a successful transfer; otherwise status keeps its
        // 0.
        curl_easy_getinfo(curl.get(), CURLINFO_RESPONSE_CODE, &answer.status);
    }
    return answer;
}

}  // namespace

TEST(PortalPages, LeadThroughTheLoginCycleOnTheHostTheyWereAskedFor) {
    // A port of 0 or below means the portal fixture is not running, and ASSERT ends the test
    // before any request is made.
    ASSERT_GT(portal_run::Port(), 0) << "the demo portal fixture";
    const std::string site = "http://localhost:" + std::to_string(portal_run::Port());
    const struct {
        std::string path;
        std::vector<std::string> produces;
    } pages[] = {
        {"/mrvl/wd/index.html?referer=tovrahub&frm=mrvl&version=3000",
         {"href=\"" + site + "/qq?client_id=1042&amp;from=mrvl\" target=\"_blank\"",
          "href=\"" + site + "/weibo?client_id=1042&amp;from=mrvl\" target=\"_blank\"",
          "href=\"" + site + "/connect/qrconnect?appid=mrvl1042&amp;scope=snsapi_login\"",
          "\"/mrvl/wd/servers.html?wd_username=\"", "/static/portal.css"}},
        {"/mrvl/wd/servers.html?wd_username=e2e_player",
         {"\"/mrvl/wd/play.html?wd_entergame=1&wd_server=\" + s[0]", "\"S12\", \"风暴之城\""}},
        {"/mrvl/wd/play.html?wd_entergame=1&wd_server=S12&uid=e2e_player",
         {"href=\"/mrvl/wd/index.html?wd_returnlogin=1\"", "document.title ="}},
        {"/qq?client_id=1042&from=mrvl",
         {"QQ帐号授权登录", site + "/server/wan/?from=qq&forward=",
          site + "/mrvl/wd/servers.html?wd_username=qq_mrvl_10086"}},
        {"/weibo?client_id=1042&from=mrvl",
         {"微博帐号授权登录", site + "/server/wan/?from=weibo&forward="}},
        {"/connect/qrconnect?appid=mrvl1042&scope=snsapi_login",
         {site + "/server/wan/?from=wechat&forward=",
          site + "/mrvl/wd/servers.html?wd_username=wx_mrvl_2046"}},
        {"/server/wan/?from=qq&forward=http%3A%2F%2Flocalhost%2F", {"location.replace(to)"}},
        {"/kefu.html?gid=1042", {"<title>客服中心 - Velmora 游戏</title>"}},
        {"/mrvl.html?frm=tpkv-wd&referer=tpkv", {"<title>Morvale 官方网站 - Velmora 游戏</title>"}},
        {"/bbs.html?gid=1042", {"<title>游戏论坛 - Velmora 游戏</title>"}},
        {"/pay.html?gid=1042&sid=S12&uid=bob", {"<b>bob</b>", "<b>S12</b>"}},
        {"/static/portal.css", {".button"}},
    };
    // SCOPED_TRACE tags every failure inside one pass with that page's path, so a failed
    // expectation names the page that produced it.
    for (const auto& page : pages) {
        SCOPED_TRACE(page.path);
        const Answer answer = Get(page.path);
        EXPECT_EQ(answer.status, 200);
        for (const std::string& text : page.produces) {
            // Each expected fragment must occur somewhere in the body. The fragment is streamed
            // into the failure message so the missing one is shown.
            EXPECT_NE(answer.body.find(text), std::string::npos) << text;
        }
        // A "{{" left in any body means a template blank was not substituted.
        EXPECT_EQ(answer.body.find("{{"), std::string::npos) << "every blank filled";
    }
}

TEST(PortalPages, WhatARequestCarriesCannotWriteIntoAPage) {
    // sid carries a percent-encoded <script>x</script> and uid carries "><b. The query is decoded,
    // and the page must echo both values as HTML entities rather than as markup.
    const Answer pay = Get("/pay.html?sid=%3Cscript%3Ex%3C%2Fscript%3E&uid=%22%3E%3Cb");
    EXPECT_EQ(pay.status, 200);
    // The raw tag must be absent and its escaped form present; the second check also rules out a
    // page that simply dropped the value.
    EXPECT_EQ(pay.body.find("<script>x"), std::string::npos);
    EXPECT_NE(pay.body.find("&lt;script&gt;x"), std::string::npos);
    EXPECT_NE(pay.body.find("&quot;&gt;&lt;b"), std::string::npos);
}
