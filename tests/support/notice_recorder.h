// Stands in for a form: subscribes to a view's notifier and keeps every notification
// with what the view held at that moment.
#pragma once

#include "forms/browser/browser_view.h"

#include <functional>
#include <string>
#include <vector>

struct Notice {
    UINT code;
    UINT_PTR parameter;
    LONG_PTR value;
    std::wstring url;   // the view's GetUrl during the call
    std::wstring text;  // the title, or the failing address, the notice pointed to
};

class NoticeRecorder {
public:
    explicit NoticeRecorder(CBrowserView& view);
    void OnWebNotify(UINT code, UINT_PTR parameter, LONG_PTR value);

    std::vector<UINT> Codes() const;
    const Notice& Last() const { return notices.back(); }

    std::vector<Notice> notices;
    // Runs inside the notification, as a form's decision would.
    std::function<void(CBrowserView&, const Notice&)> react;

private:
    CBrowserView& m_view;
};
