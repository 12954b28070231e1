#include "rc_script.h"

#include <cctype>
#include <stdexcept>

namespace {

struct Token {
    enum Kind { kEnd, kWord, kNumber, kString, kComma } kind;
    std::string text;
    int line;
};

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

class Lexer {
public:
    explicit Lexer(const std::string& text) : m_text(text) {}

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
        return std::runtime_error("line " + std::to_string(m_line) + ": " + what);
    }

private:
    void SkipBlanks() {
        while (m_pos < m_text.size()) {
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
    // menu texts must mean the same to windres and to this tool.
    Token Directive() {
        const size_t end = m_text.find('\n', m_pos);
        std::string line = m_text.substr(m_pos, end - m_pos);
        while (!line.empty() && std::isspace(static_cast<unsigned char>(line.back())))
            line.pop_back();
        if (line != "#pragma code_page(65001)") throw Error("unsupported directive " + line);
        m_pos = end == std::string::npos ? m_text.size() : end;
        return Next();
    }

    Token String() {
        std::string value;
        const int line = m_line;
        for (++m_pos;; ++m_pos) {
            if (m_pos >= m_text.size() || m_text[m_pos] == '\n') throw Error("unterminated text");
            const char c = m_text[m_pos];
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
    size_t m_pos = 0;
    int m_line = 1;
};

class Parser {
public:
    explicit Parser(const std::string& text) : m_lexer(text) { Advance(); }

    RcScript Parse() {
        RcScript script;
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
    int Number() {
        const Token t = Expect(Token::kNumber);
        const long value = std::stol(t.text);
        if (value < 1 || value > 65535) throw m_lexer.Error("id out of range: " + t.text);
        return static_cast<int>(value);
    }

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
            for (const StringResource& s : script->strings)
                if (s.id == id) throw m_lexer.Error("string " + std::to_string(id) + " twice");
            if (m_token.kind == Token::kComma) Advance();
            const Token text = Expect(Token::kString);
            script->strings.push_back({id, FromUtf8(text.text, text.line)});
        }
        Advance();
    }

    Lexer m_lexer;
    Token m_token{Token::kEnd, "", 0};
};

}  // namespace

RcScript ParseRcScript(const std::string& text) {
    return Parser(text).Parse();
}
