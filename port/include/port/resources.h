// Resources embedded in the program: images, menus, icons, strings. The program
// has one module; every module handle (null included) means it.
#pragma once

#include <port/wintypes.h>

#define RT_BITMAP MAKEINTRESOURCEW(2)
#define RT_ICON MAKEINTRESOURCEW(3)
#define RT_MENU MAKEINTRESOURCEW(4)
#define RT_STRING MAKEINTRESOURCEW(6)
#define RT_RCDATA MAKEINTRESOURCEW(10)
#define RT_GROUP_ICON MAKEINTRESOURCEW(14)

#define ERROR_RESOURCE_DATA_NOT_FOUND 1812L
#define ERROR_RESOURCE_TYPE_NOT_FOUND 1813L
#define ERROR_RESOURCE_NAME_NOT_FOUND 1814L

// Names and types are numbers (MAKEINTRESOURCEW), "#number" texts, or names
// compared without case.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL data);
DWORD SizeofResource(HMODULE module, HRSRC resource);

// Copies string `id` into the buffer, cut to cchBufferMax - 1 characters and
// terminated; returns the characters copied. With cchBufferMax 0 the buffer
// receives a read-only pointer to the unterminated text and the result is its
// length. 0 for a missing string.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int cchBufferMax);

// The module's icon group `name` at the standard icon size, shared: the same
// handle every time, never to be destroyed. Null for a missing icon.
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);

#define FindResource FindResourceW
#define LoadString LoadStringW
#define LoadIcon LoadIconW
