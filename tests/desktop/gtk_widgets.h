// The driver's own GTK widgets (dialogs, menus) seen from a test on the GTK
// thread, and used as the user would use them.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <string>

// Runs `act` once, on the GTK thread, after the next widget of `type` is mapped
// and the events of its mapping are handled (it is on the screen).
void WhenShown(GType type, std::function<void(GtkWidget*)> act);

// The widget inside `root` (itself included) whose button or menu-item label
// reads `label`, mnemonic underlines as written; null when there is none.
GtkWidget* Labelled(GtkWidget* root, const std::string& label);

// The X window that shows a realized widget, for X tools such as xdotool.
unsigned long XWindowOf(GtkWidget* widget);
