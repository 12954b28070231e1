// The resource compiler reads the subset of the script language the project
// writes, and refuses anything else with the line it stopped at.
#include "tools/rescomp/rc_script.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

namespace {

// Headers by name, as if they stood beside the script.
IncludeReader Headers(std::map<std::string, std::string> files = {}) {
    // The map is copied into the reader, so it outlives the call to Headers.
    return [files](const std::string& name) {
        const auto found = files.find(name);
        // The parser puts this message after its own, as in "cannot include none.h: no such file"
        // below.
        if (found == files.end()) throw std::runtime_error("no such file");
        return found->second;
    };
}

TEST(RcScript, ReadsFilesMenusAndStrings) {
    const RcScript script = ParseRcScript(
        "#pragma code_page(65001)\n"
        "// a comment\n"
        "170 PNG \"images/170.png\" /* another */\n"
        "220 bitmap \"a.bmp\"\n"
        "151 ICON \"x.ico\"\n"
        "149 MENU\nBEGIN\n POPUP \"设置\"\n BEGIN\n  MENUITEM \"刷新\", 32774\n"
        "  MENUITEM SEPARATOR\n END\nEND\n"
        "STRINGTABLE\nBEGIN\n 103 \"Say \"\"hi\"\"\"\n 109, \"b\\\\c\"\nEND\n",
        Headers());
    // Files keep the order in which the script names them.
    ASSERT_EQ(script.files.size(), 3u);
    EXPECT_EQ(script.files[0].id, 170);
    EXPECT_EQ(script.files[0].type, "PNG");
    EXPECT_EQ(script.files[0].path, "images/170.png");
    // The type word is stored in upper case, whatever case the script used.
    EXPECT_EQ(script.files[1].type, "BITMAP");
    EXPECT_EQ(script.files[2].type, "ICON");
    ASSERT_EQ(script.menus.size(), 1u);
    // The separator counts as an item, so the popup, its item and the separator make three.
    ASSERT_EQ(script.menus[0].items.size(), 3u);
    EXPECT_EQ(script.menus[0].items[0].text, U"设置");
    EXPECT_TRUE(script.menus[0].items[0].popup);
    EXPECT_EQ(script.menus[0].items[1].depth, 1);
    EXPECT_EQ(script.menus[0].items[1].command, 32774);
    EXPECT_TRUE(script.menus[0].items[2].separator);
    ASSERT_EQ(script.strings.size(), 2u);
    // A doubled quote inside text stands for one quote.
    EXPECT_EQ(script.strings[0].text, U"Say \"hi\"");
    // The C++ literal puts two backslashes in the script, and the parser keeps one.
    EXPECT_EQ(script.strings[1].text, U"b\\c");
}

TEST(RcScript, RefusesWhatItDoesNotUnderstand) {
    struct Case {
        const char* script;
        const char* message;
    };
    const Case cases[] = {
        {"#pragma code_page(936)\n", "line 1: unsupported directive"},
        {"1 CURSOR \"a.cur\"\n", "line 1: unsupported resource type CURSOR"},
        {"\n1 PNG \"a.png\n", "line 2: unterminated text"},
        {"0 PNG \"a.png\"\n", "line 1: id out of range"},
        {"70000 PNG \"a.png\"\n", "line 1: id out of range"},
        {"STRINGTABLE\nBEGIN\n1 \"a\"\n1 \"b\"\nEND\n", "line 4: string 1 twice"},
        {"STRINGTABLE\nBEGIN\n1 \"\xC3\"\nEND\n", "line 3: text is not UTF-8"},
        {"1 MENU\nBEGIN\nMENUITEM \"a\" 5\nEND\n", "line 3: unexpected '5'"},
        {"/* open\n", "line 1: unterminated comment"},
        {"1 MENU\nBEGIN\n", "expected MENUITEM"},
        {"IDB_B PNG \"a.png\"\n", "line 1: IDB_B is not defined"},
        {"#define IDB_A 6\n#include \"ids.h\"\n", "ids.h: line 1: IDB_A defined twice"},
        {"#define IDB_A 0\nIDB_A PNG \"a.png\"\n", "line 2: id out of range: IDB_A (0)"},
        {"#define IDB_A 0x10\n", "line 1: unsupported #define IDB_A 0x10"},
        {"#define IDB_A 5 6\n", "line 1: unsupported #define"},
        {"\n#include \"none.h\"\n", "line 2: cannot include none.h: no such file"},
        {"#include <ids.h>\n", "line 1: unsupported #include <ids.h>"},
        {"#include \"loop.h\"\n", "includes nest too deep"},
        {"#include \"body.h\"\n", "body.h: line 1: an included file may only #define names"},
    };
    // Each script must be refused, and the message only has to contain the expected part, so any
    // prefix or detail around it is allowed.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            // The same headers serve every case: ids.h gives IDB_A the value 5, so "#define IDB_A
            // 6" clashes with it. loop.h includes itself until the nesting limit is reached.
            // body.h holds a resource line, which an included file may not have.
            ParseRcScript(c.script, Headers({{"ids.h", "#define IDB_A 5\n"},
                                             {"loop.h", "#include \"loop.h\"\n"},
                                             {"body.h", "1 PNG \"a.png\"\n"}}));
            // Reached only when the parse returned without throwing.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// The script and the code share one header of ids: its names stand for numbers
// wherever the script takes an id or a command.
TEST(RcScript, TakesIdsFromAnIncludedHeader) {
    // more.h and ids.h both define IDB_SKIN as 170. Repeating a name with the same value is
    // accepted, while a different value is refused, as in the IDB_A case above.
    const RcScript script = ParseRcScript(
        "#include \"ids.h\"\n"
        "#define IDS_TITLE 103 // the title\n"
        "IDB_SKIN PNG \"images/170.png\"\n"
        "IDR_MENU MENU\nBEGIN\n POPUP \"p\"\n BEGIN\n  MENUITEM \"r\", IDM_REFRESH\n END\nEND\n"
        "STRINGTABLE\nBEGIN\n IDS_TITLE \"t\"\nEND\n",
        Headers({{"ids.h",
                  "// ids\n#pragma once\n#include \"more.h\"\n#define IDB_SKIN 170\n"
                  "#define IDR_MENU 149\n/* commands */\n#define IDM_REFRESH 32774\n"},
                 {"more.h", "#pragma once\n#define IDB_SKIN 170\n"}}));
    ASSERT_EQ(script.files.size(), 1u);
    EXPECT_EQ(script.files[0].id, 170);
    ASSERT_EQ(script.menus.size(), 1u);
    EXPECT_EQ(script.menus[0].id, 149);
    // The popup and its one item.
    ASSERT_EQ(script.menus[0].items.size(), 2u);
    EXPECT_EQ(script.menus[0].items[1].command, 32774);
    ASSERT_EQ(script.strings.size(), 1u);
    // IDS_TITLE comes from the script's own #define, and the trailing // comment is ignored.
    EXPECT_EQ(script.strings[0].id, 103);
}

}  // namespace
