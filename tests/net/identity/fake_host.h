// A prepared tree that the Linux platform layer reads instead of /sys, /proc and
// /dev while the object lives ($TH_HOST_ROOT), so that tests see the machine they
// describe and not the one they run on.
#pragma once

#include <string>
#include <vector>

class FakeHost {
public:
    FakeHost();
    FakeHost(const FakeHost&) = delete;
    FakeHost& operator=(const FakeHost&) = delete;
    ~FakeHost();

    // Paths are absolute inside the tree ("/sys/class/net/eth0/type").
    void AddFile(const std::string& path, const std::string& content);
    void AddLink(const std::string& path, const std::string& target);

    // A network interface; `pciSlot` ("0000:00:03.0") puts its device on a PCI bus,
    // `otherBus` ("usb", "virtual") somewhere else; neither: no device at all.
    struct Interface {
        std::string name;
        int index = 0;
        std::string address;  // "52:54:00:12:34:56"
        int arpType = 1;
        std::string pciSlot;
        std::string otherBus;
        bool wireless = false;
    };
    void AddInterface(const Interface& interface);

    // A disk; `identify` (512 bytes) stands in for what the drive answers to
    // IDENTIFY DEVICE, `serial` for what sysfs knows.
    void AddDisk(const std::string& name, const std::string& serial, const std::string& identify);

    // A process started with the given argument vector (parts joined by zero bytes).
    void AddProcess(int id, const std::vector<std::string>& arguments,
                    const std::string& shortName);

private:
    std::string m_root;
};

// A recorded IDENTIFY block of tests/net/identity/fixtures.
std::string ReadFixture(const std::string& name);
