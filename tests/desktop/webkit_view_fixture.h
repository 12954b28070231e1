// A real browser view with the WebKitGTK engine in a window of the gtk driver,
// against the demo portal, with every notification it gives recorded.
#pragma once

#include "desktop_wait.h"
#include "forms/browser/browser_view.h"
#include "tests/support/notice_recorder.h"
#include "tests/support/portal_run.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

std::wstring Wide(const std::string& text);

// The portal as "localhost", as a deployment on this machine would name it.
std::wstring LocalUrl(const std::string& path);

class WebKitView : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    bool Saw(UINT code) const;
    bool WaitFor(UINT code);
    bool Load(const std::wstring& url, const std::string& post = std::string());

    HWND form = nullptr;
    CBrowserView view;
    std::unique_ptr<NoticeRecorder> recorder;
};
