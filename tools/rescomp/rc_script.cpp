/*
 * Parses the resource-script subset into an RcScript. A Lexer turns the text into tokens and
 * handles preprocessor lines itself, so directives never reach the parser. It records `#define`
 * values in a map the Parser owns, and it lexes each included header with a nested Lexer that
 * shares the map. The Parser reads one token ahead and descends through file resources, menus and
 * string tables, decoding menu and string texts to UTF-32. Names are looked up when used, so a
 * `#define` must come earlier in the text than its first use.
 */
#include "rc_script.h"

#include <cctype>
#include <map>
#include <sstream>
#include <string>
#include <stdexcept>
#include <utility>

namespace {

struct Token {
    enum Kind { kEnd, kWord, kNumber, kString, kComma } kind;
    std::string text;
    int line;
};

// Decodes by the lead byte: 0xxxxxxx is one byte, while 110xxxxx, 1110xxxx and 11110xxx start two,
// three and four. A sequence cut off by the end, or a continuation not of form 10xxxxxx, throws.
// Example: C3 A9 keeps 0x03 from the lead and 0x29 from the next byte, giving U+00E9.
std::u32string FromUtf8(const std::string& s, int line) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        const int extra = c < 0x80         ? 0
                          : (c >> 5) == 6  ? 1
                          : (c >> 4) == 14 ? 2
                          : (c >> 3) == 30 ? 3
                                           : -1;
        if (extra < 0 || i + extra >= s.size())
            throw std::runtime_error("line " + std::to_string(line) + ": text is not UTF-8");
        // 0x3F >> extra masks the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three
        // continuation bytes.
        char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
        for (int k = 1; k <= extra; ++k) {
            const unsigned char next = static_cast<unsigned char>(s[i + k]);
            if ((next >> 6) != 2)
                throw std::runtime_error("line " + std::to_string(line) + ": text is not UTF-8");
            cp = (cp << 6) | (next & 0x3F);
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

// Names `#define` gave a number, in the script and the headers it includes.
using Defines = std::map<std::string, long>;

// Headers may include headers, but not without end.
constexpr int kMaxIncludeDepth = 8;

// Holds the text, the define map and the reader by reference, so all must outlive it; a header's
// Lexer lives only inside Include.
class Lexer {
public:
    Lexer(const std::string& text, Defines* defines, const IncludeReader& readInclude,
          std::string origin = "", int depth = 0)
        : m_text(text),
          m_defines(defines),
          m_readInclude(readInclude),
          m_origin(std::move(origin)),
          m_depth(depth) {}

    Token Next() {
        SkipBlanks();
        if (m_pos >= m_text.size()) return {Token::kEnd, "", m_line};
        const char c = m_text[m_pos];
        if (c == ',') {
            ++m_pos;
            return {Token::kComma, ",", m_line};
        }
        if (c == '"') return String();
        if (c == '#') return Directive();
        if (std::isdigit(static_cast<unsigned char>(c))) return Run(Token::kNumber);
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return Run(Token::kWord);
        throw Error(std::string("unexpected '") + c + "'");
    }

    std::runtime_error Error(const std::string& what) const {
        const std::string where = m_origin.empty() ? "" : m_origin + ": ";
        return std::runtime_error(where + "line " + std::to_string(m_line) + ": " + what);
    }

private:
    void SkipBlanks() {
        while (m_pos < m_text.size()) {
            // A line comment stops at its newline, leaving it for the whitespace branch to count;
            // a block comment counts the newlines it spans.
            if (m_text.compare(m_pos, 2, "//") == 0) {
                while (m_pos < m_text.size() && m_text[m_pos] != '\n') ++m_pos;
            } else if (m_text.compare(m_pos, 2, "/*") == 0) {
                const size_t end = m_text.find("*/", m_pos + 2);
                if (end == std::string::npos) throw Error("unterminated comment");
                for (; m_pos < end + 2; ++m_pos) m_line += m_text[m_pos] == '\n';
            } else if (std::isspace(static_cast<unsigned char>(m_text[m_pos]))) {
                m_line += m_text[m_pos++] == '\n';
            } else {
                return;
            }
        }
    }

    Token Run(Token::Kind kind) {
        const size_t start = m_pos;
        while (m_pos < m_text.size() &&
               (std::isalnum(static_cast<unsigned char>(m_text[m_pos])) || m_text[m_pos] == '_'))
            ++m_pos;
        return {kind, m_text.substr(start, m_pos - start), m_line};
    }

    // Only the code page that makes the script UTF-8 is accepted: the Chinese
    // menu texts must mean the same to windres and to this tool. Besides it:
    // `#pragma once`, `#define NAME number` and `#include "header"`.
    Token Directive() {
        // The directive runs to the end of its line; a trailing comment and whitespace, including
        // a carriage return, are trimmed before the exact comparisons below.
        const size_t end = m_text.find('\n', m_pos);
        std::string line = m_text.substr(m_pos, end - m_pos);
        const size_t comment = line.find("//");
        if (comment != std::string::npos) line.erase(comment);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        std::istringstream words(line);
        std::string keyword;
        words >> keyword;
        if (keyword == "#define") {
            Define(words, line);
        } else if (keyword == "#include") {
            std::string name;
            std::getline(words >> std::ws, name);
            Include(name);
        } else if (line != "#pragma code_page(65001)" && line != "#pragma once") {
            throw Error("unsupported directive " + line);
        }
        m_pos = end == std::string::npos ? m_text.size() : end;
        return Next();
    }

    void Define(std::istringstream& words, const std::string& line) {
        std::string name, value, rest;
        words >> name >> value >> rest;
        const bool isName =
            !name.empty() && (std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_');
        // At most nine digits keeps the value within what stol and int can hold.
        const bool isNumber = !value.empty() && value.size() <= 9 &&
                              value.find_first_not_of("0123456789") == std::string::npos;
        if (!isName || !isNumber || !rest.empty()) throw Error("unsupported " + line);
        const long number = std::stol(value);
        const auto known = m_defines->find(name);
        // Defining a name again with the same value is accepted, so a header included more than
        // once can repeat itself; a different value is an error.
        if (known != m_defines->end() && known->second != number)
            throw Error(name + " defined twice");
        (*m_defines)[name] = number;
    }

    // An included file gives names to numbers and nothing else.
    void Include(const std::string& quoted) {
        if (quoted.size() < 3 || quoted.front() != '"' || quoted.back() != '"')
            throw Error("unsupported #include " + quoted);
        // The script is depth 0, so headers can nest eight deep before this throws.
        if (m_depth >= kMaxIncludeDepth) throw Error("includes nest too deep");
        const std::string name = quoted.substr(1, quoted.size() - 2);
        std::string text;
        try {
            text = m_readInclude(name);
        } catch (const std::exception& e) {
            throw Error("cannot include " + name + ": " + e.what());
        }
        Lexer header(text, m_defines, m_readInclude, name, m_depth + 1);
        // The nested Lexer handles the header's directives while looking for its first token; any
        // token but the end means the header holds more than definitions.
        if (header.Next().kind != Token::kEnd)
            throw header.Error("an included file may only #define names");
    }

    Token String() {
        std::string value;
        const int line = m_line;
        for (++m_pos;; ++m_pos) {
            if (m_pos >= m_text.size() || m_text[m_pos] == '\n') throw Error("unterminated text");
            const char c = m_text[m_pos];
            // A doubled quote stands for one quote, and a backslash keeps the next character,
            // turning n and t into newline and tab; text may not cross a line. Example: "say
            // ""hi""" gives say "hi".
            if (c == '"' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == '"') {
                value.push_back('"');
                ++m_pos;
            } else if (c == '"') {
                ++m_pos;
                return {Token::kString, value, line};
            } else if (c == '\\' && m_pos + 1 < m_text.size()) {
                const char e = m_text[++m_pos];
                value.push_back(e == 'n' ? '\n' : e == 't' ? '\t' : e);
            } else {
                value.push_back(c);
            }
        }
    }

    const std::string& m_text;
    Defines* m_defines;
    const IncludeReader& m_readInclude;
    const std::string m_origin;  // the included file's name; empty for the script
    const int m_depth;
    size_t m_pos = 0;
    int m_line = 1;
};

class Parser {
public:
    Parser(const std::string& text, const IncludeReader& readInclude)
        : m_lexer(text, &m_defines, readInclude) {
        // Primes m_token, so the parser always looks at a token the lexer has already read.
        Advance();
    }

    RcScript Parse() {
        RcScript script;
        // Each top-level entry is either a STRINGTABLE block or an id, a type word and its body;
        // keywords and types match in any case.
        while (m_token.kind != Token::kEnd) {
            if (IsWord("STRINGTABLE")) {
                Advance();
                Strings(&script);
            } else {
                const int id = Number();
                const std::string type = Upper(Expect(Token::kWord).text);
                if (type == "MENU")
                    script.menus.push_back({id, MenuBody(0)});
                else if (type == "PNG" || type == "BITMAP" || type == "ICON" || type == "RCDATA")
                    script.files.push_back({id, type, Expect(Token::kString).text});
                else
                    throw m_lexer.Error("unsupported resource type " + type);
            }
        }
        return script;
    }

private:
    static std::string Upper(std::string s) {
        for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        return s;
    }
    bool IsWord(const char* word) const {
        return m_token.kind == Token::kWord && Upper(m_token.text) == word;
    }
    void Advance() { m_token = m_lexer.Next(); }
    Token Expect(Token::Kind kind) {
        if (m_token.kind != kind) throw m_lexer.Error("unexpected '" + m_token.text + "'");
        Token t = m_token;
        Advance();
        return t;
    }
    void ExpectWord(const char* word) {
        if (!IsWord(word)) throw m_lexer.Error(std::string("expected ") + word);
        Advance();
    }
    // A number, or a name `#define` gave one.
    int Number() {
        long value = 0;
        std::string text = m_token.text;
        if (m_token.kind == Token::kWord) {
            const auto known = m_defines.find(m_token.text);
            if (known == m_defines.end()) throw m_lexer.Error(m_token.text + " is not defined");
            value = known->second;
            text += " (" + std::to_string(value) + ")";
            Advance();
        } else {
            const Token t = Expect(Token::kNumber);
            // A literal longer than nine digits becomes 0, so the range check below rejects it and
            // shows its text.
            value = t.text.size() > 9 ? 0 : std::stol(t.text);
        }
        // Ids must lie in 1..65535, so 0 and 70000 both fail; for a name, the message shows "NAME
        // (value)".
        if (value < 1 || value > 65535) throw m_lexer.Error("id out of range: " + text);
        return static_cast<int>(value);
    }

    // Flattens the menu depth-first. POPUP "File" BEGIN MENUITEM "Open", 1 END at depth 0 gives a
    // popup item at depth 0, then "Open" at depth 1 with command 1.
    std::vector<MenuItem> MenuBody(int depth) {
        std::vector<MenuItem> items;
        ExpectWord("BEGIN");
        while (!IsWord("END")) {
            if (IsWord("POPUP")) {
                Advance();
                const Token text = Expect(Token::kString);
                items.push_back({depth, true, false, 0, FromUtf8(text.text, text.line)});
                for (MenuItem& sub : MenuBody(depth + 1)) items.push_back(std::move(sub));
            } else {
                ExpectWord("MENUITEM");
                if (IsWord("SEPARATOR")) {
                    Advance();
                    // A separator has command 0 and empty text; continue goes straight back to the
                    // END check.
                    items.push_back({depth, false, true, 0, U""});
                    continue;
                }
                const Token text = Expect(Token::kString);
                Expect(Token::kComma);
                items.push_back({depth, false, false, Number(), FromUtf8(text.text, text.line)});
            }
        }
        Advance();
        return items;
    }

    void Strings(RcScript* script) {
        ExpectWord("BEGIN");
        while (!IsWord("END")) {
            const int id = Number();
            // Duplicate ids are searched across every string table parsed so far, not only this
            // block.
            for (const StringResource& s : script->strings)
                if (s.id == id) throw m_lexer.Error("string " + std::to_string(id) + " twice");
            // The comma between id and text is optional.
            if (m_token.kind == Token::kComma) Advance();
            const Token text = Expect(Token::kString);
            script->strings.push_back({id, FromUtf8(text.text, text.line)});
        }
        Advance();
    }

    Defines m_defines;  // before the lexer, which fills it
    Lexer m_lexer;
    Token m_token{Token::kEnd, "", 0};
};

}  // namespace

RcScript ParseRcScript(const std::string& text, const IncludeReader& readInclude) {
    return Parser(text, readInclude).Parse();
}
