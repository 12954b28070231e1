// The run command's dump: the first time the thread with the windows runs out
// of messages, the windows are listed and saved, and with the quit switch its
// message loop ends.
#include <port/test/headless.h>

#include "tests/support/recording_window.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using user_test::Recorder;

namespace {

TEST(HeadlessDump, FirstIdleMomentListsSavesAndQuits) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                         ("th_dump_" + std::to_string(GetCurrentProcessId()));
    std::filesystem::remove_all(folder);
    setenv("TH_HEADLESS_DUMP_DIR", folder.c_str(), 1);
    setenv("TH_HEADLESS_QUIT_WHEN_IDLE", "1", 1);

    Recorder rec;
    HWND shown = rec.Create(0, WS_POPUP | WS_VISIBLE, RECT{10, 10, 60, 40});
    rec.Create(0, WS_POPUP, RECT{0, 0, 5, 5});  // hidden: listed, not saved
    SetWindowTextW(shown, L"Morvale");
    testing::internal::CaptureStdout();
    MSG msg;
    int dispatched = 0;
    while (GetMessageW(&msg, nullptr, 0, 0)) {
        DispatchMessageW(&msg);
        ++dispatched;
    }
    const std::string listing = testing::internal::GetCapturedStdout();
    EXPECT_EQ(msg.wParam, 0u);
    EXPECT_NE(listing.find("class=\"RecordingWindow\" title=\"Morvale\""), std::string::npos)
        << listing;
    EXPECT_NE(listing.find("rect=(10,10)-(60,40) visible=1"), std::string::npos) << listing;
    int windows = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        windows += entry.path().filename().string().rfind("window-", 0) == 0;
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(std::filesystem::exists(folder / "desktop.png"));
    std::filesystem::remove_all(folder);
}

}  // namespace
