// A short notice to the player outside the client's windows: the desktop's
// notification service (org.freedesktop.Notifications on the session bus), or a
// small dialog of our own where no such service runs.
#pragma once

#include <gtk/gtk.h>

#include <string>

// The title of the dialog that stands in for the notification service.
constexpr char kNoticeDialogTitle[] = "Morvale";

// Shows `summary` and `body` (plain text); returns at once. `parent`, when not
// null, is the window the dialog is centred over.
void ShowDesktopNotice(const std::string& summary, const std::string& body, GtkWindow* parent);
