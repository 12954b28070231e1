/*
 * Gathers what ReadDiskFacts reports for one disk. Disks are numbered by their position in the
 * sorted /sys/block listing after DiskNames drops entries without a device link and names starting
 * with "sr", and that list is read again on every call. The /dev node is opened once, read-only
 * and non-blocking, and is shared by the IDENTIFY read and the SCSI INQUIRY. Descriptor closes it
 * on every return path, and a failed open leaves -1, which both readers turn into an empty result.
 */
#include "probe/disk_facts.h"

#include "probe/host_files.h"

#include <fcntl.h>
#include <linux/hdreg.h>
#include <scsi/sg.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>

namespace port {
namespace {

constexpr std::size_t kIdentifySize = 512;

class Descriptor {
public:
    explicit Descriptor(const std::string& path)
        : fd_(open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor() {
        if (fd_ >= 0) close(fd_);
    }
    int get() const { return fd_; }

private:
    int fd_;
};

std::vector<std::string> DiskNames() {
    std::vector<std::string> names;
    for (const std::string& name : ListHostFolder("/sys/block")) {
        // Loop, RAM and mapper devices have no hardware behind them.
        if (ResolveHostPath("/sys/block/" + name + "/device").empty()) continue;
        if (name.compare(0, 2, "sr") == 0) continue;
        names.push_back(name);
    }
    return names;
}

std::vector<BYTE> ReadIdentify(const Descriptor& node) {
    std::vector<BYTE> block(kIdentifySize);
    struct stat status {};
    if (node.get() < 0 || fstat(node.get(), &status) != 0) return {};
    // A regular file must hold at least 512 bytes; a shorter read gives empty data.
    if (S_ISREG(status.st_mode)) {
        const ssize_t n = pread(node.get(), block.data(), block.size(), 0);
        return n == static_cast<ssize_t>(kIdentifySize) ? block : std::vector<BYTE>();
    }
    // Any other kind of node, or a failed ioctl, gives empty data, which later marks the disk as
    // not ATA.
    if (S_ISBLK(status.st_mode) && ioctl(node.get(), HDIO_GET_IDENTITY, block.data()) == 0) {
        return block;
    }
    return {};
}

// SCSI INQUIRY of the unit serial number page (0x80).
std::string InquireSerial(const Descriptor& node) {
    struct stat status {};
    if (node.get() < 0 || fstat(node.get(), &status) != 0 || !S_ISBLK(status.st_mode)) return {};
    unsigned char command[6] = {0x12, 0x01, 0x80, 0x00, 0xFF, 0x00};
    unsigned char reply[255] = {};
    unsigned char sense[32] = {};
    sg_io_hdr_t request{};
    request.interface_id = 'S';
    request.dxfer_direction = SG_DXFER_FROM_DEV;
    request.cmd_len = sizeof(command);
    request.cmdp = command;
    request.dxfer_len = sizeof(reply);
    request.dxferp = reply;
    request.mx_sb_len = sizeof(sense);
    request.sbp = sense;
    request.timeout = 5000;
    // An ioctl error or a nonzero SCSI status gives an empty serial.
    if (ioctl(node.get(), SG_IO, &request) != 0 || request.status != 0) return {};
    // Byte 3 holds the page length and the text starts at byte 4. The length is capped at the 251
    // bytes the reply can hold, so a reply[3] of 12 yields reply[4] through reply[15].
    const std::size_t length = std::min<std::size_t>(reply[3], sizeof(reply) - 4);
    return std::string(reinterpret_cast<const char*>(reply + 4), length);
}

// The page 0x80 record sysfs keeps for SCSI disks: a 4-byte header, then the text.
std::string VpdSerial(const std::string& device) {
    const auto page = ReadHostFile(device + "/vpd_pg80", 256);
    if (!page || page->size() < 4) return {};
    const std::size_t length =
        std::min<std::size_t>(static_cast<unsigned char>((*page)[3]), page->size() - 4);
    return page->substr(4, length);
}

std::string Trim(const std::string& text) {
    // Text is cut at its first zero byte, so "AB " followed by a zero byte and "junk" trims to
    // "AB".
    const std::size_t end = text.find('\0');
    const std::string cut = text.substr(0, end);
    const auto first = cut.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return cut.substr(first, cut.find_last_not_of(" \t\r\n") - first + 1);
}

std::string IdentifySerial(const std::vector<BYTE>& identify) {
    std::string serial;
    // Words 10 to 19 are the 20 bytes at offsets 20 to 39, and each word's bytes are taken second
    // byte first: 'B' at 20 and 'A' at 21 give "AB". Empty data gives an empty serial, and
    // ReadIdentify yields either no bytes or 512.
    for (std::size_t word = 10; word <= 19 && !identify.empty(); ++word) {
        serial += static_cast<char>(identify[2 * word + 1]);
        serial += static_cast<char>(identify[2 * word]);
    }
    return serial;
}

std::string FirstSerial(const std::string& block, const std::vector<BYTE>& identify,
                        const Descriptor& node) {
    const std::string device = block + "/device";
    // All four candidates are read before the loop runs; only the INQUIRY is skipped when one of
    // them is non-blank. Their order sets the precedence, with the block's serial first and the
    // IDENTIFY words last.
    for (const std::string& text : {ReadHostLine(block + "/serial").value_or(""),
                                    ReadHostLine(device + "/serial").value_or(""),
                                    VpdSerial(device), IdentifySerial(identify)}) {
        if (!Trim(text).empty()) return Trim(text);
    }
    return Trim(InquireSerial(node));
}

}  // namespace

std::optional<DiskFacts> ReadDiskFacts(int number) {
    const std::vector<std::string> names = DiskNames();
    // Negative numbers and numbers past the last disk give nullopt.
    if (number < 0 || static_cast<std::size_t>(number) >= names.size()) return std::nullopt;
    DiskFacts facts;
    facts.name = names[static_cast<std::size_t>(number)];
    const std::string block = "/sys/block/" + facts.name;
    const Descriptor node(HostPath("/dev/" + facts.name));
    facts.identify = ReadIdentify(node);
    facts.serial = FirstSerial(block, facts.identify, node);
    facts.vendor = Trim(ReadHostLine(block + "/device/vendor").value_or(""));
    facts.model = Trim(ReadHostLine(block + "/device/model").value_or(""));
    facts.revision = Trim(ReadHostLine(block + "/device/rev").value_or(""));
    // IDENTIFY data means ATA; otherwise an "nvme" name prefix means NVMe, and anything else is
    // SCSI, so "vda" without IDENTIFY data reports SCSI.
    if (!facts.identify.empty()) {
        facts.busType = BusTypeAta;
    } else if (facts.name.compare(0, 4, "nvme") == 0) {
        facts.busType = BusTypeNvme;
    } else {
        facts.busType = BusTypeScsi;
    }
    return facts;
}

}  // namespace port
