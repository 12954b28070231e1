/*
 * Subscribes to the view's notifier when constructed and stores each notification with the view's
 * URL and any text it points to. The test's react callback then runs on the stored entry.
 */
#include "tests/support/notice_recorder.h"

NoticeRecorder::NoticeRecorder(CBrowserView& view) : m_view(view) {
    view.m_notify.Subscribe(this, &NoticeRecorder::OnWebNotify);
}

void NoticeRecorder::OnWebNotify(UINT code, UINT_PTR parameter, LONG_PTR value) {
    // The URL is read during the call, so it shows the view's state at that moment.
    Notice notice{code, parameter, value, m_view.GetUrl(), std::wstring()};
    // The text is copied now, so the notice stays readable after the notifier returns.
    if (code == WN_TITLECHANGE) notice.text = reinterpret_cast<const wchar_t*>(value);
    if (code == WN_NAVIGATEERROR) notice.text = reinterpret_cast<const wchar_t*>(parameter);
    notices.push_back(notice);
    // React receives the stored copy, after it has been added to the list.
    if (react) react(m_view, notices.back());
}

std::vector<UINT> NoticeRecorder::Codes() const {
    std::vector<UINT> codes;
    for (const Notice& notice : notices) codes.push_back(notice.code);
    return codes;
}
