// th_rescomp <script.rc> <output.cpp>: embeds a resource script and the files it
// names in the Linux build, where no resource section exists.
#include "rc_script.h"
#include "table_writer.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <script.rc> <output.cpp>\n", argv[0]);
        return 2;
    }
    const std::string script = argv[1];
    try {
        const std::string text = ReadFile(script);
        const size_t slash = script.find_last_of('/');
        const std::string folder = slash == std::string::npos ? "." : script.substr(0, slash);
        // Headers are found beside the script, as the files it names are.
        const auto readInclude = [&folder](const std::string& name) {
            return ReadFile(folder + "/" + name);
        };
        const std::string table = WriteResourceTable(ParseRcScript(text, readInclude), folder);
        // Write beside the target and rename, so a failed run leaves no half table.
        const std::string temporary = std::string(argv[2]) + ".tmp";
        std::ofstream out(temporary, std::ios::binary);
        out << table;
        out.close();
        if (!out || std::rename(temporary.c_str(), argv[2]) != 0)
            throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", script.c_str(), e.what());
        return 1;
    }
    return 0;
}
