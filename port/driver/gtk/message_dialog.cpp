// Message boxes as GTK dialogs, with the buttons a Chinese system names.
#include "driver/gtk/gtk_driver.h"
#include "sys/text_convert.h"

#include <utility>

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

// What a box answers to each response of its dialog.
struct Responses {
    int onClose;  // what closing the box answers; 0: it cannot be closed
    GtkDriver::Answer answer;
};

void OnResponse(GtkDialog* dialog, int response, gpointer data) {
    const Responses& responses = *static_cast<Responses*>(data);
    if (response < 0) {
        if (responses.onClose == 0) return;  // it cannot be closed another way
        response = responses.onClose;
    }
    responses.answer(response);
    gtk_widget_destroy(GTK_WIDGET(dialog));
}

GtkWidget* ShowBox(GtkDriver::Answer answer, GtkWindow* owner, const std::wstring& text,
                   const std::wstring& caption, UINT type) {
    const Buttons buttons = ButtonsOf(type);
    const int defaultIndex = static_cast<int>((type & MB_DEFMASK) >> 8);
    GtkWidget* dialog =
        gtk_message_dialog_new(owner, GTK_DIALOG_MODAL, KindOf(type), GTK_BUTTONS_NONE, "%s",
                               port::Utf8FromWide(text).c_str());
    GtkWindow* window = GTK_WINDOW(dialog);
    gtk_window_set_title(window, port::Utf8FromWide(caption).c_str());
    gtk_window_set_keep_above(window, (type & MB_TOPMOST) != 0 || owner == nullptr);
    // Over the middle of its owner, as Windows places a box; a box of nobody's
    // in the middle of the screen.
    gtk_window_set_position(window,
                            owner != nullptr ? GTK_WIN_POS_CENTER_ON_PARENT : GTK_WIN_POS_CENTER);
    gtk_window_set_deletable(window, buttons.onClose != 0);
    for (int i = 0; i < buttons.count; ++i)
        gtk_dialog_add_button(GTK_DIALOG(dialog), buttons.list[i].label, buttons.list[i].id);
    gtk_dialog_set_default_response(
        GTK_DIALOG(dialog), buttons.list[defaultIndex < buttons.count ? defaultIndex : 0].id);
    g_signal_connect_data(
        dialog, "response", G_CALLBACK(OnResponse),
        new Responses{buttons.onClose, std::move(answer)},
        [](gpointer data, GClosure*) { delete static_cast<Responses*>(data); }, GConnectFlags{});
    gtk_widget_show_all(dialog);
    return dialog;
}

}  // namespace

// Any thread may show a box, as on Windows; the owner's thread keeps its
// messages flowing meanwhile, so the windows behind it keep painting.
int GtkDriver::MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                          UINT type) {
    const int onClose = ButtonsOf(type).onClose;
    return Modal(
        [this, owner, text, caption, type](Answer answer) {
            TopWindow* ownerWindow = owner ? Find(owner) : nullptr;
            return ShowBox(std::move(answer), ownerWindow ? ownerWindow->Window() : nullptr, text,
                           caption, type);
        },
        onClose);
}

}  // namespace port::driver
