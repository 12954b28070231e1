// The headless desktop's pop-up menus (answered from a script, recorded as shown)
// and its notification area (listed, clicked).
#include "base/platform.h"
#include "tests/support/recording_window.h"

#include <port/test/headless.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <vector>

namespace {

// Every recorded message of one type, from whichever window the recorder made.
std::vector<user_test::Received> Messages(user_test::Recorder& recorder, UINT message) {
    std::vector<user_test::Received> found;
    for (const user_test::Received& r : recorder.All())
        if (r.message == message) found.push_back(r);
    return found;
}

class ShownMenus : public ::testing::Test {
protected:
    // Menu records are cleared before and after each test, so MenusShown lists only that test's
    // menus.
    void SetUp() override {
        port::test::ClearMenus();
        // The owner is never made visible; the tests need only its handle.
        owner = recorder.Create(0, WS_POPUP, RECT{0, 0, 100, 100});
        // Menu resource 149; its first pop-up holds the three commands the record test lists.
        bar = LoadMenuW(nullptr, MAKEINTRESOURCEW(149));
        popup = GetSubMenu(bar, 0);
    }
    void TearDown() override {
        DestroyMenu(bar);
        DestroyWindow(owner);
        port::test::ClearMenus();
    }
    user_test::Recorder recorder;
    HWND owner = nullptr;
    HMENU bar = nullptr;
    HMENU popup = nullptr;
};

// What the script says is what the user did, as long as the item can be chosen.
TEST_F(ShownMenus, ReturnCommandGivesTheScriptedChoiceIfItIsAnEnabledCommand) {
    EnableMenuItem(popup, 32774, MF_BYCOMMAND | MF_GRAYED);
    const struct {
        bool scripted;
        UINT choice;
        BOOL result;
    } cases[] = {
        {true, 32778, 32778},  // an enabled command
        {true, 0, 0},          // dismissed
        {false, 0, 0},         // nothing scripted: dismissed
        {true, 32774, 0},      // a greyed item cannot be chosen
        {true, 4242, 0},       // not in this menu
    };
    for (const auto& c : cases) {
        if (c.scripted) port::test::ScriptMenuChoice(c.choice);
        EXPECT_EQ(TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, 10, 20, 0, owner, nullptr),
                  c.result)
            << c.choice;
    }
    // Every call is recorded, whether chosen, dismissed or refused: five cases, five records.
    EXPECT_EQ(port::test::MenusShown().size(), 5u);
}

TEST_F(ShownMenus, RecordsOwnerPlaceFlagsAndItemsAsShown) {
    // The checked and greyed flags should reappear in the record's items; 32776 is checked but
    // enabled, so the scripted choice stands.
    CheckMenuItem(popup, 32776, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(popup, 32778, MF_BYCOMMAND | MF_GRAYED);
    port::test::ScriptMenuChoice(32776);
    TrackPopupMenu(popup, TPM_RETURNCMD | TPM_RIGHTBUTTON, 300, 40, 0, owner, nullptr);
    const auto shown = port::test::MenusShown();
    ASSERT_EQ(shown.size(), 1u);
    const port::driver::MenuRecord& menu = shown.front();
    EXPECT_EQ(menu.owner, owner);
    EXPECT_EQ(menu.at.x, 300);
    EXPECT_EQ(menu.at.y, 40);
    EXPECT_EQ(menu.flags, static_cast<UINT>(TPM_RETURNCMD | TPM_RIGHTBUTTON));
    EXPECT_EQ(menu.choice, 32776u);
    // Items are recorded in menu order, 32774, 32778, 32776, not sorted by command.
    ASSERT_EQ(menu.items.size(), 3u);
    const struct {
        UINT command;
        const wchar_t* text;
        bool checked;
        bool enabled;
    } expected[] = {
        {32774, L"刷新", false, true},
        {32778, L"清理缓存", false, false},
        {32776, L"开机启动", true, true},
    };
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(menu.items[i].command, expected[i].command);
        EXPECT_EQ(menu.items[i].text, expected[i].text);
        EXPECT_EQ(menu.items[i].checked, expected[i].checked);
        EXPECT_EQ(menu.items[i].enabled, expected[i].enabled);
    }
}

// Without TPM_RETURNCMD the choice reaches the owner as a posted WM_COMMAND.
TEST_F(ShownMenus, ChoiceIsPostedAsCommandWithoutReturnCommand) {
    port::test::ScriptMenuChoice(32774);
    // The call succeeds at once; the WM_COMMAND waits in the queue until the pump, with the
    // command in wParam and lParam 0.
    EXPECT_TRUE(TrackPopupMenu(popup, TPM_RIGHTBUTTON, 0, 0, 0, owner, nullptr));
    EXPECT_TRUE(Messages(recorder, WM_COMMAND).empty());
    port::test::PumpMessages();
    const auto commands = Messages(recorder, WM_COMMAND);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands.front().wParam, 32774u);
    EXPECT_EQ(commands.front().lParam, 0);

    // A dismissed menu posts nothing.
    EXPECT_TRUE(TrackPopupMenu(popup, TPM_RIGHTBUTTON, 0, 0, 0, owner, nullptr));
    // TrackPopupMenu still returned TRUE for the dismissed menu; the count stays at the one
    // earlier command.
    port::test::PumpMessages();
    EXPECT_EQ(Messages(recorder, WM_COMMAND).size(), 1u);
}

TEST_F(ShownMenus, NoMenuOrNoOwnerFailsWithoutShowing) {
    // A null menu or a null owner fails and leaves no record.
    EXPECT_FALSE(TrackPopupMenu(nullptr, TPM_RETURNCMD, 0, 0, 0, owner, nullptr));
    EXPECT_FALSE(TrackPopupMenu(popup, TPM_RETURNCMD, 0, 0, 0, nullptr, nullptr));
    EXPECT_TRUE(port::test::MenusShown().empty());
}

// The callback WM_APP + 4 and icon 151 are filled in whatever `flags` says; the flags decide which
// fields count.
NOTIFYICONDATAW IconData(HWND window, UINT id, UINT flags, const wchar_t* tip) {
    NOTIFYICONDATAW data{};
    data.cbSize = sizeof(data);
    data.hWnd = window;
    data.uID = id;
    data.uFlags = flags;
    data.uCallbackMessage = WM_APP + 4;
    data.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(151));
    // At most 127 characters go into the 128-wide szTip, whose last element stays 0 from `data{}`,
    // so the tip is always terminated.
    std::wcsncpy(data.szTip, tip, 127);
    return data;
}

TEST(NotifyIcons, AddModifyDeleteAreListedAndRepeatedOnesFail) {
    user_test::Recorder recorder;
    const HWND window = recorder.Create(0, WS_POPUP, RECT{0, 0, 100, 100});
    NOTIFYICONDATAW data = IconData(window, 7, NIF_MESSAGE | NIF_ICON | NIF_TIP, L"Morvale");
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
    // Adding the same window and id twice fails; one icon is listed.
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data));
    auto icons = port::test::TrayIcons();
    ASSERT_EQ(icons.size(), 1u);
    EXPECT_EQ(icons[0].hwnd, window);
    EXPECT_EQ(icons[0].id, 7u);
    EXPECT_EQ(icons[0].callbackMessage, static_cast<UINT>(WM_APP + 4));
    EXPECT_EQ(icons[0].icon, data.hIcon);
    EXPECT_NE(icons[0].icon, nullptr);
    EXPECT_EQ(icons[0].tip, L"Morvale");

    // Only the fields named by the flags change.
    NOTIFYICONDATAW tip = IconData(window, 7, NIF_TIP, L"新的提示");
    // The request's callback is zeroed, yet the listed one stays WM_APP + 4 because NIF_MESSAGE is
    // not among the flags.
    tip.uCallbackMessage = 0;
    ASSERT_TRUE(Shell_NotifyIconW(NIM_MODIFY, &tip));
    icons = port::test::TrayIcons();
    EXPECT_EQ(icons[0].tip, L"新的提示");
    EXPECT_EQ(icons[0].callbackMessage, static_cast<UINT>(WM_APP + 4));

    NOTIFYICONDATAW other = IconData(window, 8, 0, L"");
    // Id 8 was never added, so both modify and delete fail.
    EXPECT_FALSE(Shell_NotifyIconW(NIM_MODIFY, &other));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &other));
    // Delete is sent with no flags; it succeeds once and fails the second time.
    data.uFlags = 0;
    EXPECT_TRUE(Shell_NotifyIconW(NIM_DELETE, &data));
    EXPECT_FALSE(Shell_NotifyIconW(NIM_DELETE, &data));
    EXPECT_TRUE(port::test::TrayIcons().empty());
    DestroyWindow(window);
}

TEST(NotifyIcons, ClickPostsTheCallbackWithIdAndMouseMessage) {
    user_test::Recorder recorder;
    const HWND window = recorder.Create(0, WS_POPUP, RECT{0, 0, 100, 100});
    // No NIF_ICON here: the icon is added without one.
    NOTIFYICONDATAW data = IconData(window, 156, NIF_MESSAGE | NIF_TIP, L"Morvale");
    ASSERT_TRUE(Shell_NotifyIconW(NIM_ADD, &data));
    // Clicking posts the callback to the icon's window; an id never added returns false.
    EXPECT_TRUE(port::test::ClickTrayIcon(window, 156, WM_RBUTTONUP));
    EXPECT_FALSE(port::test::ClickTrayIcon(window, 157, WM_RBUTTONUP));
    EXPECT_TRUE(Messages(recorder, WM_APP + 4).empty());
    port::test::PumpMessages();
    const auto calls = Messages(recorder, WM_APP + 4);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].wParam, 156u);
    // wParam carries the icon id, lParam the mouse message standing for the click.
    EXPECT_EQ(calls[0].lParam, WM_RBUTTONUP);
    data.uFlags = 0;
    Shell_NotifyIconW(NIM_DELETE, &data);
    DestroyWindow(window);
}

TEST(NotifyIcons, AnIconNeedsAWindow) {
    NOTIFYICONDATAW data = IconData(nullptr, 1, NIF_TIP, L"x");
    // A null window fails the add and lists nothing.
    EXPECT_FALSE(Shell_NotifyIconW(NIM_ADD, &data));
    EXPECT_TRUE(port::test::TrayIcons().empty());
}

}  // namespace
