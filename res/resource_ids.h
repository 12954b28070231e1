// The ids of the program's resources, named once for res/resources.rc and the
// code. Plain #defines, so the resource compilers read them too. A button's
// pictures come in pairs: normal, and under the mouse or pressed.
#pragma once

// Skin pictures (type "PNG").
#define IDB_SKIN 170        // the login screen's background skin, 1200 x 800
#define IDB_LOGIN_MASK 183  // a tile of the login form's key colour
#define IDB_GAME_TRAY 184   // game form title buttons
#define IDB_GAME_TRAY_HOVER 185
#define IDB_GAME_CLOSE 186
#define IDB_GAME_CLOSE_HOVER 187
#define IDB_LOGIN_CLOSE 188  // login form buttons
#define IDB_LOGIN_CLOSE_HOVER 189
#define IDB_LOGIN_FORUM 190
#define IDB_LOGIN_FORUM_HOVER 191
#define IDB_LOGIN_MINIMIZE 192
#define IDB_LOGIN_MINIMIZE_HOVER 193
#define IDB_LOGIN_HOME 194
#define IDB_LOGIN_HOME_HOVER 195
#define IDB_LOGIN_UNPLACED 196  // a login form button that is never placed
#define IDB_LOGIN_UNPLACED_HOVER 197
#define IDB_LOGIN_PAY 198
#define IDB_LOGIN_PAY_HOVER 199
#define IDB_LOGIN_SERVICE 200
#define IDB_LOGIN_SERVICE_HOVER 201
#define IDB_GAME_FORUM 202
#define IDB_GAME_FORUM_HOVER 203
#define IDB_GAME_LOGO 204
#define IDB_GAME_MAXIMIZE 205  // the maximise toggle, not checked
#define IDB_GAME_MAXIMIZE_HOVER 206
#define IDB_GAME_MINIMIZE 207
#define IDB_GAME_MINIMIZE_HOVER 208
#define IDB_GAME_RESTORE 209  // the maximise toggle, checked
#define IDB_GAME_RESTORE_HOVER 210
#define IDB_GAME_HOME 211
#define IDB_GAME_HOME_HOVER 212
#define IDB_GAME_PAY 213
#define IDB_GAME_PAY_HOVER 214
#define IDB_GAME_SERVICE 215
#define IDB_GAME_SERVICE_HOVER 216
#define IDB_GAME_SETTINGS 217
#define IDB_GAME_SETTINGS_HOVER 218
#define IDB_GAME_TITLE 219    // the game form's title strip
#define IDB_MASK_BITMAP 220   // type BITMAP, not used: the mask tile as a bitmap
#define IDB_SOCIAL_TITLE 221  // the social login form's title strip and borders
#define IDB_SOCIAL_SIDE 222
#define IDB_SOCIAL_BOTTOM 223
#define IDB_SOCIAL_CLOSE 224
#define IDB_SOCIAL_CLOSE_HOVER 225
#define IDB_SPARE_BUTTON 226  // not used: a button of the unplaced one's size
#define IDB_SPARE_BUTTON_HOVER 227

// The class and tray icon.
#define IDI_CLIENT 151

// Menus, and the commands of their items.
#define IDR_SETTINGS_MENU 149  // the game window's settings menu
#define IDR_TRAY_MENU 156      // the tray icon's menu; also the tray icon's id
#define IDM_REFRESH 32774
#define IDM_STARTWITHWINDOWS 32776
#define IDM_CLEANCACHE 32778
#define IDM_TRAYOPEN 32781
#define IDM_TRAYEXIT 32782

// Strings.
#define IDS_APP_TITLE 103     // the initial window title
#define IDS_WINDOW_CLASS 109  // the main window class's name
