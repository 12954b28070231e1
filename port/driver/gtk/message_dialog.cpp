// Message boxes as GTK dialogs, with the buttons a Chinese system names.
#include "driver/gtk/gtk_driver.h"
#include "driver/gtk/modal_loop.h"
#include "sys/text_convert.h"

#include <cstdio>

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

struct Answer {
    int id = 0;
    bool done = false;
};

}  // namespace

int GtkDriver::MessageBox(HWND owner, const std::wstring& text, const std::wstring& caption,
                          UINT type) {
    const Buttons buttons = ButtonsOf(type);
    const int defaultIndex = static_cast<int>((type & MB_DEFMASK) >> 8);
    const int defaultId = buttons.list[defaultIndex < buttons.count ? defaultIndex : 0].id;
    if (!RunsEventsHere()) {
        // Only the thread that shows the windows can show a box; the others get its default.
        std::fprintf(stderr, "message box \"%s\" from a thread without windows: answered %d\n",
                     port::Utf8FromWide(caption).c_str(), defaultId);
        return defaultId;
    }
    TopWindow* ownerWindow = owner ? Find(owner) : nullptr;
    GtkWidget* dialog = gtk_message_dialog_new(ownerWindow ? ownerWindow->Window() : nullptr,
                                               GTK_DIALOG_MODAL, KindOf(type), GTK_BUTTONS_NONE,
                                               "%s", port::Utf8FromWide(text).c_str());
    gtk_window_set_title(GTK_WINDOW(dialog), port::Utf8FromWide(caption).c_str());
    gtk_window_set_keep_above(GTK_WINDOW(dialog), (type & MB_TOPMOST) != 0);
    gtk_window_set_deletable(GTK_WINDOW(dialog), buttons.onClose != 0);
    for (int i = 0; i < buttons.count; ++i)
        gtk_dialog_add_button(GTK_DIALOG(dialog), buttons.list[i].label, buttons.list[i].id);
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), defaultId);

    Answer answer;
    const int onClose = buttons.onClose;
    struct Reply {
        Answer* answer;
        int onClose;
    } reply{&answer, onClose};
    g_signal_connect(dialog, "response", G_CALLBACK(+[](GtkDialog*, int response, gpointer data) {
                         auto* r = static_cast<Reply*>(data);
                         if (response < 0) {
                             if (r->onClose == 0) return;  // closed another way it cannot be
                             response = r->onClose;
                         }
                         r->answer->id = response;
                         EndModalLoop(r->answer->done);
                     }),
                     &reply);
    gtk_widget_show_all(dialog);
    RunModalLoop(answer.done);
    gtk_widget_destroy(dialog);
    return answer.done ? answer.id : (onClose ? onClose : defaultId);
}

}  // namespace port::driver
