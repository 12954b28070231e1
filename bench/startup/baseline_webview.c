/* The start-up benchmark's yardstick: the least a GTK3 program needs to show one
 * WebKitGTK view with the login page. It prints one line when the page's main
 * document has finished loading, in the form the client prints with TH_START_MARK=1:
 *   document-complete <nanoseconds of CLOCK_MONOTONIC>
 * and then stays open until it is ended, so its memory can be read at that moment.
 *   bench_startup_baseline URL */
#include <gtk/gtk.h>
#include <stdio.h>
#include <time.h>
#include <webkit2/webkit2.h>

static void OnLoadChanged(WebKitWebView* view, WebKitLoadEvent event, gpointer data) {
    static gboolean marked = FALSE;
    if (event != WEBKIT_LOAD_FINISHED || marked) return;
    marked = TRUE;
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    printf("document-complete %lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    fflush(stdout);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s URL\n", argv[0]);
        return 2;
    }
    gtk_init(&argc, &argv);
    GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    gtk_window_set_default_size(GTK_WINDOW(window), 1200, 800);
    g_signal_connect(window, "destroy", G_CALLBACK(gtk_main_quit), NULL);
    GtkWidget* view = webkit_web_view_new();
    g_signal_connect(view, "load-changed", G_CALLBACK(OnLoadChanged), NULL);
    gtk_container_add(GTK_CONTAINER(window), view);
    webkit_web_view_load_uri(WEBKIT_WEB_VIEW(view), argv[1]);
    gtk_widget_show_all(window);
    gtk_main();
    return 0;
}
