// How the forms read the portal's addresses, as tables of addresses.
#include "forms/portal_address.h"

#include "base/ansi_text.h"

#include <gtest/gtest.h>

TEST(PortalAddress, AHostTestMatchesOnlyAnAddressGoingToThatHost) {
    const struct {
        const wchar_t* url;
        bool matches;
    } cases[] = {
        {L"http://passport.test/qq?a=1", true},
        {L"https://passport.test/qq?a=1", true},
        {L"http://passport.test/qq", false},  // the path names the query
        {L"HTTP://passport.test/qq?a=1", false},
        {L"http://passport.test.evil/qq?a=1", false},
        {L"http://evil.test/?next=//passport.test/qq?a", false},
        {L"http://evil.test//passport.test/qq?a", false},
        {L"ftp://passport.test/qq?a=1", false},
        {L"//passport.test/qq?a=1", false},
        {L"", false},
    };
    // Each row's address is streamed into the failure message, so a failing row names itself.
    for (const auto& c : cases) {
        EXPECT_EQ(IsAddressAt(c.url, L"passport.test", L"/qq?"), c.matches) << c.url;
    }
    EXPECT_FALSE(IsAddressAt(L"http:///qq?", L"", L"/qq?")) << "an empty host names nothing";
}

// One call to ReadLoginNavigation reads every wd_ parameter, and all five fields of the result are
// checked for each row.
TEST(PortalAddress, LoginNavigations) {
    // wd_username takes the rest of the address, so "wd_username=abc&x=1" yields "abc&x=1".
    // wd_server stops at the next "&", in either parameter order. A wd_entergame of 1 or 10 enters
    // and 0 does not. An empty or missing wd_server still enters, with an empty id. opensWeChat
    // holds for the WeChat host's /connect/qrconnect under either scheme, with or without a query,
    // but not when that address only sits inside another address's query.
    const struct {
        const wchar_t* url;
        bool tellsUserName;
        const wchar_t* userName;
        bool entersGame;
        const wchar_t* serverId;
        bool opensWeChat;
    } cases[] = {
        {L"http://p.test/servers.html?wd_username=abc", true, L"abc", false, L"", false},
        {L"http://p.test/s?wd_username=abc&x=1", true, L"abc&x=1", false, L"", false},
        {L"http://p.test/s?wd_username=", true, L"", false, L"", false},
        {L"http://p.test/play?wd_entergame=1&wd_server=S12", false, L"", true, L"S12", false},
        {L"http://p.test/play?wd_server=S12&wd_entergame=1", false, L"", true, L"S12", false},
        {L"http://p.test/play?wd_entergame=1", false, L"", true, L"", false},
        {L"http://p.test/play?wd_entergame=1&wd_server=", false, L"", true, L"", false},
        {L"http://p.test/play?wd_entergame=10&wd_server=S1", false, L"", true, L"S1", false},
        {L"http://p.test/play?wd_entergame=0&wd_server=S1", false, L"", false, L"", false},
        {L"http://p.test/p?wd_entergame=1&wd_server=S3&wd_username=bob", true, L"bob", true, L"S3",
         false},
        {L"http://wx.test/connect/qrconnect?appid=1", false, L"", false, L"", true},
        {L"https://wx.test/connect/qrconnect", false, L"", false, L"", true},
        {L"http://wx.test/connect/qrconnect?wd_entergame=1&wd_server=S5", false, L"", true, L"S5",
         true},
        {L"http://p.test/r?to=http://wx.test/connect/qrconnect", false, L"", false, L"", false},
        {L"http://p.test/news.html", false, L"", false, L"", false},
    };
    // SCOPED_TRACE labels all five checks of a row with its address at once.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        // "wx.test" is the host the WeChat rows are judged against, so rows on p.test never open
        // WeChat.
        const LoginNavigation navigation = ReadLoginNavigation(c.url, L"wx.test");
        EXPECT_EQ(navigation.tellsUserName, c.tellsUserName);
        EXPECT_EQ(navigation.userName, c.userName);
        EXPECT_EQ(navigation.entersGame, c.entersGame);
        EXPECT_EQ(navigation.serverId, c.serverId);
        EXPECT_EQ(navigation.opensWeChat, c.opensWeChat);
    }
}

// The 200000 characters of padding check that the address is searched whole rather than cut to a
// fixed length. wd_server after the padding is still found, and the user name, running to the end,
// keeps all 1000 characters.
TEST(PortalAddress, AHugeAddressIsReadWhole) {
    const std::wstring url = L"http://p.test/play?wd_entergame=1&pad=" +
                             std::wstring(200000, L'x') + L"&wd_server=S8&wd_username=" +
                             std::wstring(1000, L'u');
    const LoginNavigation navigation = ReadLoginNavigation(url, L"wx.test");
    EXPECT_TRUE(navigation.entersGame);
    EXPECT_EQ(navigation.serverId, L"S8");
    EXPECT_EQ(navigation.userName, std::wstring(1000, L'u'));
}

// Only the login host's /qq and /weibo pages count, over either scheme. A /wechat page on that
// host, the same paths on another host, and the login host named inside another address's query
// are all refused.
TEST(PortalAddress, SocialLoginPopUpsAreTheLoginHostsQqAndWeiboPages) {
    const struct {
        const wchar_t* url;
        bool social;
    } cases[] = {
        {L"http://passport.test/qq?client_id=1042", true},
        {L"http://passport.test/weibo?client_id=1042", true},
        {L"https://passport.test/weibo?x", true},
        {L"http://passport.test/wechat?x", false},
        {L"http://other.test/qq?x", false},
        {L"http://other.test/?r=http://passport.test/qq?x", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsSocialLoginPopUp(c.url, L"passport.test"), c.social) << c.url;
    }
}

TEST(PortalAddress, TheForwardOfASocialLoginIsDecodedAndMustBeAWebAddress) {
    const struct {
        const wchar_t* url;
        const wchar_t* forward;
    } cases[] = {
        {L"http://game.test/server/wan/?forward=http%3A%2F%2Fp.test%2Fs%3Fwd_username%3Dqq_1",
         L"http://p.test/s?wd_username=qq_1"},
        {L"https://game.test/server/wan/?from=qq&forward=https%3a%2f%2fp.test%2F",
         L"https://p.test/"},
        {L"http://game.test/server/wan/?forward=HTTP%3A%2F%2Fp.test", L"HTTP://p.test"},
        {L"http://game.test/server/wan/?forward=javascript%3Aalert(1)", L""},
        {L"http://game.test/server/wan/?forward=file%3A%2F%2F%2Fetc%2Fpasswd", L""},
        {L"http://game.test/server/wan/?forward=%2F%2Fp.test%2F", L""},
        {L"http://game.test/server/wan/?forward=http%3A%2F%2F", L""},
        {L"http://game.test/server/wan/?forward=http%3A%2F%2F%2Fx", L""},
        {L"http://game.test/server/wan/?forward=%zz%", L""},
        {L"http://game.test/server/wan/?forward=", L""},
        {L"http://game.test/server/wan/?from=qq", L""},
        {L"http://game.test/server/wan?forward=http%3A%2F%2Fp.test", L""},
        {L"http://other.test/server/wan/?forward=http%3A%2F%2Fp.test", L""},
    };
    for (const auto& c : cases) {
        // Each row's address is attached to its failure message.
        EXPECT_EQ(SocialLoginForward(c.url, L"game.test"), c.forward) << c.url;
    }
    // The portal encodes through the ANSI code page ("%D6%D0" is a Chinese character in
    // code page 936), and so the bytes are read back.
    std::wstring character;
    // The expected text is built with the same ANSI conversion rather than written as a wide
    // literal, so both sides agree on the code page in use.
    AnsiToWide("\xD6\xD0", character);
    EXPECT_EQ(
        SocialLoginForward(L"http://game.test/server/wan/?forward=http%3A%2F%2Fp.test%2F%D6%D0",
                           L"game.test"),
        L"http://p.test/" + character);
}

// wd_returnlogin is read like wd_entergame: 1 and 10 ask and 0 does not. It may follow other
// parameters, and its name is matched case-sensitively.
TEST(PortalAddress, ReturnToLogin) {
    EXPECT_TRUE(AsksReturnToLogin(L"http://p.test/mrvl/wd/index.html?wd_returnlogin=1"));
    EXPECT_TRUE(AsksReturnToLogin(L"http://p.test/x?a=1&wd_returnlogin=10"));
    EXPECT_FALSE(AsksReturnToLogin(L"http://p.test/x?wd_returnlogin=0"));
    EXPECT_FALSE(AsksReturnToLogin(L"http://p.test/x?WD_RETURNLOGIN=1"));
}
