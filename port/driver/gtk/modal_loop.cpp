#include "driver/gtk/modal_loop.h"

#include "driver/gtk/gtk_driver.h"

#include <port/windows.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace port::driver {

void RunModalLoop(const bool& done) {
    MSG msg;
    while (!done) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == -1) return;
        if (got == 0) {
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void EndModalLoop(bool& done) {
    done = true;
    PostThreadMessageW(GetCurrentThreadId(), WM_NULL, 0, 0);
}

int GtkDriver::Modal(const std::function<GtkWidget*(Answer)>& show, int ended) {
    // What the widget answered; the widget's answer function keeps it alive, so
    // a widget that outlives the wait (the program ends) writes nowhere freed.
    struct Outcome {
        std::mutex lock;
        std::condition_variable ready;
        bool done = false;
        int answer = 0;
    };
    auto outcome = std::make_shared<Outcome>();
    if (RunsEventsHere()) {
        GtkWidget* widget = show([outcome](int answer) {
            if (outcome->done) return;
            outcome->answer = answer;
            EndModalLoop(outcome->done);
        });
        g_object_ref(widget);  // the loop may outlive the widget's own references
        RunModalLoop(outcome->done);
        const bool answered = outcome->done;
        outcome->done = true;  // what the widget says while it goes counts no more
        if (!answered) gtk_widget_destroy(widget);
        g_object_unref(widget);
        return answered ? outcome->answer : ended;
    }
    // GTK is not thread-safe: its thread shows the widget while this one waits,
    // as a thread waits on Windows for a box it asked for.
    OnGtkThread([show, outcome] {
        show([outcome](int answer) {
            std::lock_guard<std::mutex> hold(outcome->lock);
            if (outcome->done) return;
            outcome->answer = answer;
            outcome->done = true;
            outcome->ready.notify_all();
        });
    });
    std::unique_lock<std::mutex> hold(outcome->lock);
    outcome->ready.wait(hold, [&] { return outcome->done; });
    return outcome->answer;
}

}  // namespace port::driver
