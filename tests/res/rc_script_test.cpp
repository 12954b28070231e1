// The resource compiler reads the subset of the script language the project
// writes, and refuses anything else with the line it stopped at.
#include "tools/rescomp/rc_script.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

TEST(RcScript, ReadsFilesMenusAndStrings) {
    const RcScript script = ParseRcScript(
        "#pragma code_page(65001)\n"
        "// a comment\n"
        "170 PNG \"images/170.png\" /* another */\n"
        "220 bitmap \"a.bmp\"\n"
        "151 ICON \"x.ico\"\n"
        "149 MENU\nBEGIN\n POPUP \"设置\"\n BEGIN\n  MENUITEM \"刷新\", 32774\n"
        "  MENUITEM SEPARATOR\n END\nEND\n"
        "STRINGTABLE\nBEGIN\n 103 \"Say \"\"hi\"\"\"\n 109, \"b\\\\c\"\nEND\n");
    ASSERT_EQ(script.files.size(), 3u);
    EXPECT_EQ(script.files[0].id, 170);
    EXPECT_EQ(script.files[0].type, "PNG");
    EXPECT_EQ(script.files[0].path, "images/170.png");
    EXPECT_EQ(script.files[1].type, "BITMAP");
    EXPECT_EQ(script.files[2].type, "ICON");
    ASSERT_EQ(script.menus.size(), 1u);
    ASSERT_EQ(script.menus[0].items.size(), 3u);
    EXPECT_EQ(script.menus[0].items[0].text, U"设置");
    EXPECT_TRUE(script.menus[0].items[0].popup);
    EXPECT_EQ(script.menus[0].items[1].depth, 1);
    EXPECT_EQ(script.menus[0].items[1].command, 32774);
    EXPECT_TRUE(script.menus[0].items[2].separator);
    ASSERT_EQ(script.strings.size(), 2u);
    EXPECT_EQ(script.strings[0].text, U"Say \"hi\"");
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
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        try {
            ParseRcScript(c.script);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
