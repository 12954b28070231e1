#include "table_writer.h"

#include <cstdint>
#include <fstream>
#include <iomanip>
#include <iterator>
#include <map>
#include <sstream>
#include <stdexcept>

namespace {

constexpr int kRtBitmap = 2, kRtIcon = 3, kRtString = 6, kRtRcdata = 10, kRtGroupIcon = 14;
constexpr size_t kBitmapFileHeader = 14;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

std::uint32_t Le(const std::string& bytes, size_t at, int size) {
    if (at + size > bytes.size()) throw std::runtime_error("file too short");
    std::uint32_t v = 0;
    for (int i = size - 1; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

void PutLe(std::string* out, std::uint32_t value, int size) {
    for (int i = 0; i < size; ++i) out->push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

std::string WideLiteral(const std::u32string& text) {
    std::ostringstream out;
    out << "L\"";
    for (char32_t c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\')
            out << static_cast<char>(c);
        else
            out << "\\U" << std::hex << std::uppercase << std::setw(8) << std::setfill('0')
                << static_cast<std::uint32_t>(c) << std::dec;
    }
    out << "\"";
    return out.str();
}

class Writer {
public:
    explicit Writer(const std::string& folder) : m_folder(folder) {}

    std::string Write(const RcScript& script) {
        for (const FileResource& f : script.files) File(f);
        Strings(script.strings);
        for (const MenuResource& m : script.menus) Menu(m);

        std::ostringstream out;
        out << "// Generated from res/resources.rc by th_rescomp. Do not edit.\n"
               "#include \"res/resource_table.h\"\n\n"
               "namespace {\n"
            << m_data.str() << "\nconst port::res::ResourceEntry kResources[] = {\n"
            << m_entries.str() << "};\n\nconst port::res::MenuEntry kMenus[] = {\n"
            << (m_menus.str().empty() ? "    {0, nullptr, 0},\n" : m_menus.str())
            << "};\n\n}  // namespace\n\n"
               "const port::res::ResourceTable th_embedded_resources = {\n"
               "    kResources, sizeof kResources / sizeof kResources[0],\n"
               "    kMenus, "
            << (m_menus.str().empty() ? "0" : "sizeof kMenus / sizeof kMenus[0]") << "};\n";
        return out.str();
    }

private:
    std::string Blob(const std::string& bytes) {
        const std::string name = "kData" + std::to_string(m_blobs++);
        m_data << "const unsigned char " << name << "[] = {";
        for (size_t i = 0; i < bytes.size(); ++i)
            m_data << (i % 24 == 0 ? "\n    " : "")
                   << static_cast<int>(static_cast<unsigned char>(bytes[i])) << ",";
        if (bytes.empty()) m_data << "0";
        m_data << "\n};\n";
        return name;
    }

    void Entry(const char* typeName, int typeId, int id, const std::string& bytes) {
        const std::string blob = Blob(bytes);
        m_entries << "    {" << (typeName ? std::string("L\"") + typeName + "\"" : "nullptr")
                  << ", " << typeId << ", " << id << ", " << blob << ", " << bytes.size() << "},\n";
    }

    void File(const FileResource& f) {
        const std::string bytes = ReadFile(m_folder + "/" + f.path);
        if (f.type == "PNG") {
            Entry("PNG", 0, f.id, bytes);
        } else if (f.type == "RCDATA") {
            Entry(nullptr, kRtRcdata, f.id, bytes);
        } else if (f.type == "BITMAP") {
            if (bytes.size() < kBitmapFileHeader || bytes.compare(0, 2, "BM") != 0)
                throw std::runtime_error(f.path + " is not a BMP file");
            Entry(nullptr, kRtBitmap, f.id, bytes.substr(kBitmapFileHeader));
        } else {
            Icon(f.id, bytes, f.path);
        }
    }

    // An ICO file becomes one RT_ICON per image and a group directory that
    // names them by id instead of by file offset.
    void Icon(int groupId, const std::string& ico, const std::string& path) {
        if (Le(ico, 0, 2) != 0 || Le(ico, 2, 2) != 1)
            throw std::runtime_error(path + " is not an ICO file");
        const int count = static_cast<int>(Le(ico, 4, 2));
        std::string group;
        PutLe(&group, 0, 2);
        PutLe(&group, 1, 2);
        PutLe(&group, static_cast<std::uint32_t>(count), 2);
        for (int i = 0; i < count; ++i) {
            const size_t e = 6 + 16 * static_cast<size_t>(i);
            const std::uint32_t size = Le(ico, e + 8, 4), offset = Le(ico, e + 12, 4);
            if (static_cast<size_t>(offset) + size > ico.size())
                throw std::runtime_error(path + ": image outside the file");
            const int imageId = ++m_iconIds;
            Entry(nullptr, kRtIcon, imageId, ico.substr(offset, size));
            group.append(ico, e, 12);  // width, height, colours, reserved, planes, bits, size
            PutLe(&group, static_cast<std::uint32_t>(imageId), 2);
        }
        Entry(nullptr, kRtGroupIcon, groupId, group);
    }

    // Strings go in bundles of 16 (bundle = id / 16 + 1), each string as its
    // length followed by its characters, as Windows stores them.
    void Strings(const std::vector<StringResource>& strings) {
        std::map<int, std::u32string[16]> bundles;
        for (const StringResource& s : strings) bundles[s.id / 16 + 1][s.id % 16] = s.text;
        for (const auto& [bundle, texts] : bundles) {
            const std::string name = "kStrings" + std::to_string(bundle);
            m_data << "const wchar_t " << name << "[] = {";
            size_t units = 0;
            for (const std::u32string& text : texts) {
                m_data << "\n    " << text.size() << ",";
                for (char32_t c : text) m_data << " " << static_cast<std::uint32_t>(c) << ",";
                units += 1 + text.size();
            }
            m_data << "\n};\n";
            m_entries << "    {nullptr, " << kRtString << ", " << bundle << ", " << name << ", "
                      << units << " * sizeof(wchar_t)},\n";
        }
    }

    void Menu(const MenuResource& menu) {
        const std::string name = "kMenu" + std::to_string(menu.id);
        m_data << "const port::res::MenuItemEntry " << name << "[] = {\n";
        for (const MenuItem& item : menu.items)
            m_data << "    {" << item.depth << ", " << (item.popup ? "true" : "false") << ", "
                   << (item.separator ? "true" : "false") << ", " << item.command << ", "
                   << WideLiteral(item.text) << "},\n";
        m_data << "};\n";
        m_menus << "    {" << menu.id << ", " << name << ", " << menu.items.size() << "},\n";
    }

    std::string m_folder;
    std::ostringstream m_data, m_entries, m_menus;
    int m_blobs = 0;
    int m_iconIds = 0;
};

}  // namespace

std::string WriteResourceTable(const RcScript& script, const std::string& folder) {
    return Writer(folder).Write(script);
}
