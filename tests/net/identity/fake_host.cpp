/*
 * Builds a throwaway directory tree under /tmp that imitates /sys, /proc and /dev, and points
 * TH_HOST_ROOT at it while the object lives. Each Add method takes a path that is absolute inside
 * the tree, prefixes the root, creates any missing parents, and writes a file or a symlink.
 * AddInterface and AddDisk lay out a device directory and link the /sys/class/net or /sys/block
 * entry to it, as sysfs does. The destructor unsets the variable and deletes the tree, so FakeHost
 * objects must not overlap: a second one would overwrite TH_HOST_ROOT, and the first one's
 * destructor would then unset it.
 */
#include "tests/net/identity/fake_host.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

void MakeParents(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
}

}  // namespace

FakeHost::FakeHost() {
    // mkdtemp replaces the XXXXXX in place, so the pattern has to be a writable array.
    char pattern[] = "/tmp/identity-host-XXXXXX";
    const char* made = mkdtemp(pattern);
    // If mkdtemp fails, the root falls back to a fixed path and the directories below are
    // attempted there.
    m_root = made ? made : "/nonexistent";
    std::filesystem::create_directories(m_root + "/sys/class/net");
    std::filesystem::create_directories(m_root + "/sys/block");
    std::filesystem::create_directories(m_root + "/proc");
    std::filesystem::create_directories(m_root + "/dev");
    setenv("TH_HOST_ROOT", m_root.c_str(), 1);
}

FakeHost::~FakeHost() {
    unsetenv("TH_HOST_ROOT");
    // The error_code overload keeps the destructor from throwing when removal fails.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

void FakeHost::AddFile(const std::string& path, const std::string& content) {
    MakeParents(m_root + path);
    // Binary mode writes zero bytes and newlines unchanged; the temporary stream closes at the end
    // of the statement.
    std::ofstream(m_root + path, std::ios::binary) << content;
}

void FakeHost::AddLink(const std::string& path, const std::string& target) {
    MakeParents(m_root + path);
    // create_symlink throws if the path already exists, so each interface, disk or link can be
    // added only once.
    std::filesystem::create_symlink(target, m_root + path);
}

void FakeHost::AddInterface(const Interface& interface) {
    // As in sysfs: the class entry links to the interface under its device.
    std::string device;
    // A PCI slot takes precedence over otherBus. Every PCI device gets the same fixed ID files
    // whatever its slot.
    if (!interface.pciSlot.empty()) {
        device = "/sys/devices/pci0000:00/" + interface.pciSlot;
        AddFile(device + "/vendor", "0x8086\n");
        AddFile(device + "/device", "0x100e\n");
        AddFile(device + "/subsystem_vendor", "0x8086\n");
        AddFile(device + "/subsystem_device", "0x001e\n");
        AddFile(device + "/revision", "0x02\n");
        std::filesystem::create_directories(m_root + "/sys/bus/pci");
        // The link is relative, so from <slot>/subsystem, three levels up reach /sys and it
        // resolves to /sys/bus/pci inside the tree.
        AddLink(device + "/subsystem", "../../../bus/pci");
    } else if (!interface.otherBus.empty()) {
        // For example, otherBus "usb" and name "eth1" give /sys/devices/usb0/dev-eth1.
        device = "/sys/devices/" + interface.otherBus + "0/dev-" + interface.name;
        std::filesystem::create_directories(m_root + "/sys/bus/" + interface.otherBus);
        AddLink(device + "/subsystem", "../../../bus/" + interface.otherBus);
    }
    const std::string base =
        (device.empty() ? "/sys/devices/virtual/net/" : device + "/net/") + interface.name;
    AddFile(base + "/type", std::to_string(interface.arpType) + "\n");
    AddFile(base + "/ifindex", std::to_string(interface.index) + "\n");
    AddFile(base + "/address", interface.address + "\n");
    if (interface.wireless) AddFile(base + "/wireless/link", "0\n");
    // These targets are absolute and include m_root, so they resolve only while the tree stays at
    // that path.
    if (!device.empty()) AddLink(base + "/device", m_root + device);
    AddLink("/sys/class/net/" + interface.name, m_root + base);
}

void FakeHost::AddDisk(const std::string& name, const std::string& serial,
                       const std::string& identify) {
    const std::string device = "/sys/devices/pci0000:00/0000:00:1f.2/ata1/host0/" + name;
    AddFile(device + "/device/model", "Recorded disk\n");
    if (!serial.empty()) AddFile(device + "/device/serial", serial + "\n");
    AddLink("/sys/block/" + name, m_root + device);
    if (!identify.empty()) AddFile("/dev/" + name, identify);
}

void FakeHost::AddProcess(int id, const std::vector<std::string>& arguments,
                          const std::string& shortName) {
    const std::string folder = "/proc/" + std::to_string(id);
    std::string commandLine;
    // Every argument, the last one included, is followed by a zero byte; an empty vector gives an
    // empty cmdline.
    for (const std::string& argument : arguments) commandLine += argument + '\0';
    AddFile(folder + "/cmdline", commandLine);
    AddFile(folder + "/comm", shortName + "\n");
    // The short name appears in parentheses, and the fields after it are the same for every
    // process.
    AddFile(folder + "/stat", std::to_string(id) + " (" + shortName +
                                  ") S 1 1 1 0 -1 0 0 0 0 0 0 0 0 0 20 0 3 0 100 0 0\n");
}

std::string ReadFixture(const std::string& name) {
    // TH_IDENTITY_FIXTURES must be defined at build time; a missing file yields an empty string.
    std::ifstream in(std::string(TH_IDENTITY_FIXTURES) + "/" + name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}
