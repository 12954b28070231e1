/*
 * Checks two helpers that turn a download URL into a local file name and a save path.
 * FileNameFromUrl keeps what follows the last slash once the query and fragment are cut off. It
 * returns empty for any name Windows would read as something else: dot segments, a drive colon,
 * backslashes, reserved characters, device names in any case, or a trailing dot or blank.
 * ComposeSavePath takes the given path as the file, appends the URL's name to a folder, or
 * prefixes that name with a GUID and an underscore.
 */
#include "net/save_name.h"

#include <gtest/gtest.h>

TEST(FileNameFromUrl, TakesTheLastSegmentAndRejectsUnsafeNames) {
    const struct {
        const wchar_t* url;
        const wchar_t* name;
    } cases[] = {
        {L"http://h/Velmora/mrvl/official/app.ini", L"app.ini"},
        {L"http://h/dir/setup.exe?v=2&x=/y", L"setup.exe"},  // a "/" in the query names no folder
        {L"http://h/ps.gif?id=2&e9=a b", L"ps.gif"},
        {L"http://h/file.txt#part", L"file.txt"},
        {L"http://h/file.txt#a/b", L"file.txt"},
        {L"http://h/a.b.c", L"a.b.c"},
        {L"http://h/", L""},
        {L"http://h", L"h"},  // after the last "/", which is the one of "//"
        {L"no-slash", L""},
        {L"http://h/..", L""},
        {L"http://h/a..b", L""},
        {L"http://h/.", L""},
        {L"http://h/x?../../evil", L"x"},
        {L"http://h/c:evil", L""},
        {L"http://h/a\\..\\b", L""},
        {L"http://h/a\\b", L""},
        {L"http://h/a*b", L""},
        {L"http://h/a<b>", L""},
        {L"http://h/a|b", L""},
        {L"http://h/a\"b", L""},
        {L"http://h/a\tb", L""},
        // Device names, with or without an extension, in any case.
        {L"http://h/CON", L""},
        {L"http://h/nul.txt", L""},
        {L"http://h/Com1.tar.gz", L""},
        {L"http://h/lpt9", L""},
        {L"http://h/AUX .log", L""},
        {L"http://h/prn", L""},
        {L"http://h/com\u00b9", L""},
        {L"http://h/console.txt", L"console.txt"},
        {L"http://h/com10", L"com10"},
        {L"http://h/lpt", L"lpt"},
        {L"http://h/xnul", L"xnul"},
        // A final dot or blank is dropped by Windows: the file would not be this name.
        {L"http://h/setup.exe.", L""},
        {L"http://h/setup.exe ", L""},
        {L"http://h/setup.exe%20", L"setup.exe%20"},
    };
    for (const auto& c : cases) EXPECT_EQ(FileNameFromUrl(c.url), c.name) << c.url;
}

TEST(ComposeSavePath, PlainFileFolderAndUniquePrefix) {
    const std::wstring url = L"http://h/dir/app.ini";
    const std::wstring guid = L"01234567-89AB-CDEF-0123-456789ABCDEF";
    const struct {
        const wchar_t* savePath;
        bool append;
        bool unique;
        std::wstring expected;
    } cases[] = {
        {L"C:\\up\\file.bin", false, false, L"C:\\up\\file.bin"},
        {L"C:\\up", true, false, L"C:\\up\\app.ini"},
        {L"C:\\up\\", true, false, L"C:\\up\\app.ini"},
        {L"C:\\up", false, true, L"C:\\up\\" + guid + L"_app.ini"},
        {L"C:\\up", true, true, L"C:\\up\\app.ini"},  // the URL's own name wins
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ComposeSavePath(c.savePath, url, c.append, c.unique, guid), c.expected)
            << c.savePath << " " << c.append << c.unique;
    }
    // A URL ending in a slash has no name, so the result is empty rather than the bare folder.
    EXPECT_EQ(ComposeSavePath(L"C:\\up", L"http://h/", true, false, guid), L"");
    // With a unique prefix asked for, an unsafe name still empties the whole path instead of
    // yielding <guid>_..
    EXPECT_EQ(ComposeSavePath(L"C:\\up", L"http://h/..", false, true, guid), L"");
}
