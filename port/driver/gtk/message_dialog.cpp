// Message boxes as GTK dialogs, with the buttons a Chinese system names.
#include "driver/gtk/gtk_driver.h"
#include "driver/gtk/modal_loop.h"
#include "sys/text_convert.h"

#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

namespace port::driver {

namespace {

struct Button {
    const char* label;
    int id;
};

struct Buttons {
    Button list[3];
    int count;
    int onClose;  // what closing the box answers; 0: it cannot be closed
};

Buttons ButtonsOf(UINT type) {
    switch (type & MB_TYPEMASK) {
        case MB_OKCANCEL:
            return {{{"确定", IDOK}, {"取消", IDCANCEL}}, 2, IDCANCEL};
        case MB_ABORTRETRYIGNORE:
            return {{{"中止(_A)", IDABORT}, {"重试(_R)", IDRETRY}, {"忽略(_I)", IDIGNORE}}, 3, 0};
        case MB_YESNOCANCEL:
            return {{{"是(_Y)", IDYES}, {"否(_N)", IDNO}, {"取消", IDCANCEL}}, 3, IDCANCEL};
        case MB_YESNO:
            return {{{"是(_Y)", IDYES}, {"否(_N)", IDNO}}, 2, 0};
        case MB_RETRYCANCEL:
            return {{{"重试(_R)", IDRETRY}, {"取消", IDCANCEL}}, 2, IDCANCEL};
        default:
            return {{{"确定", IDOK}}, 1, IDOK};
    }
}

constexpr UINT kIconMask = 0xF0;

GtkMessageType KindOf(UINT type) {
    switch (type & kIconMask) {
        case MB_ICONHAND:
            return GTK_MESSAGE_ERROR;
        case MB_ICONQUESTION:
            return GTK_MESSAGE_QUESTION;
        case MB_ICONEXCLAMATION:
            return GTK_MESSAGE_WARNING;
        case MB_ICONASTERISK:
            return GTK_MESSAGE_INFO;
        default:
            return GTK_MESSAGE_OTHER;
    }
}

// A box being shown: its dialog and, once the user answered, the answer.
struct Box {
    GtkWidget* dialog = nullptr;
    int onClose = 0;  // what closing the box answers; 0: it cannot be closed
    int answer = 0;
    bool done = false;
    std::function<void(Box&)> answered;  // runs on the GTK thread
};

void OnResponse(GtkDialog*, int response, gpointer data) {
    Box& box = *static_cast<Box*>(data);
    if (response < 0) {
        if (box.onClose == 0) return;  // it cannot be closed another way
        response = box.onClose;
    }
    box.answer = response;
    GtkWidget* dialog = box.dialog;
    box.answered(box);
    gtk_widget_destroy(dialog);  // may free the box, where another thread waited for it
}

void ShowBox(Box& box, GtkWindow* owner, const std::wstring& text, const std::wstring& caption,
             UINT type) {
    const Buttons buttons = ButtonsOf(type);
    const int defaultIndex = static_cast<int>((type & MB_DEFMASK) >> 8);
    box.dialog = gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, KindOf(type), GTK_BUTTONS_NONE,
                                        "%s", port::Utf8FromWide(text).c_str());
    box.onClose = buttons.onClose;
    GtkWindow* window = GTK_WINDOW(box.dialog);
    gtk_window_set_title(window, port::Utf8FromWide(caption).c_str());
    gtk_window_set_keep_above(window, (type & MB_TOPMOST) != 0 || owner == nullptr);
    gtk_window_set_deletable(window, buttons.onClose != 0);
    for (int i = 0; i < buttons.count; ++i)
        gtk_dialog_add_button(GTK_DIALOG(box.dialog), buttons.list[i].label, buttons.list[i].id);
    gtk_dialog_set_default_response(
        GTK_DIALOG(box.dialog), buttons.list[defaultIndex < buttons.count ? defaultIndex : 0].id);
    g_signal_connect(box.dialog, "response", G_CALLBACK(OnResponse), &box);
    gtk_widget_show_all(box.dialog);
}

}  // namespace

int GtkDriver::MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                          UINT type) {
    if (RunsEventsHere()) {
        // The thread's messages keep flowing while the box is up, as on Windows.
        Box box;
        box.answered = [](Box& b) { EndModalLoop(b.done); };
        TopWindow* ownerWindow = owner ? Find(owner) : nullptr;
        ShowBox(box, ownerWindow ? ownerWindow->Window() : nullptr, text, caption, type);
        RunModalLoop(box.done);
        if (!box.done) gtk_widget_destroy(box.dialog);  // the loop ended with the program
        return box.done ? box.answer : box.onClose;
    }
    // Any thread may show a box, as on Windows; GTK shows it on its own thread
    // while this one waits for the answer.
    struct Shared {
        std::mutex lock;
        std::condition_variable ready;
        Box box;
    };
    auto shared = std::make_shared<Shared>();
    Shared* raw = shared.get();
    shared->box.answered = [raw](Box& b) {
        std::lock_guard<std::mutex> hold(raw->lock);
        b.done = true;
        raw->ready.notify_all();
    };
    OnGtkThread([this, shared, owner, text, caption, type] {
        TopWindow* ownerWindow = owner ? Find(owner) : nullptr;
        ShowBox(shared->box, ownerWindow ? ownerWindow->Window() : nullptr, text, caption, type);
        // The dialog keeps the box alive until it is gone.
        g_object_set_data_full(G_OBJECT(shared->box.dialog), "box",
                               new std::shared_ptr<Shared>(shared),
                               [](gpointer p) { delete static_cast<std::shared_ptr<Shared>*>(p); });
    });
    std::unique_lock<std::mutex> hold(shared->lock);
    shared->ready.wait(hold, [&] { return shared->box.done; });
    return shared->box.answer;
}

}  // namespace port::driver
