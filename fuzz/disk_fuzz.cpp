// The disks' identification replies are bytes from a driver (or, on Linux, from
// sysfs through the platform layer): the decoders read only the bytes they are
// given, stop at their slot and always terminate it, and the serial number the
// platform layer writes into a storage descriptor reads back unchanged.
#include "fuzz/fuzz_support.h"
#include "net/identity/disk_serial.h"
#include "net/identity/identify_text.h"
#include "probe/disk_replies.h"

#include <cstddef>
#include <cstring>
#include <cwchar>
#include <memory>
#include <string>

namespace {

using fuzz::Require;

// A byte as the decoders give it: as the signed byte it is.
wchar_t AsCharacter(unsigned char byte) {
    return static_cast<wchar_t>(
        static_cast<unsigned short>(static_cast<short>(static_cast<signed char>(byte))));
}

// The bytes in a buffer of their own exact size, so that reading past them is caught.
std::unique_ptr<char[]> Exact(const std::string& bytes) {
    std::unique_ptr<char[]> copy(new char[bytes.size() + (bytes.empty() ? 1 : 0)]);
    std::memcpy(copy.get(), bytes.data(), bytes.size());
    return copy;
}

void CheckSlot(const wchar_t* out, size_t chars) {
    Require(std::wmemchr(out, L'\0', chars) != nullptr, "a slot is always terminated");
}

void CheckDecoders(const std::string& bytes, size_t outChars) {
    const auto exact = Exact(bytes);
    const auto* unsignedBytes = reinterpret_cast<const unsigned char*>(exact.get());
    std::unique_ptr<wchar_t[]> out(new wchar_t[outChars]);

    AtaSerialText(unsignedBytes, bytes.size(), out.get(), outChars);
    CheckSlot(out.get(), outChars);
    std::wstring expected;
    for (size_t word = 10; word <= 19 && 2 * word + 1 < bytes.size(); ++word) {
        for (const size_t at : {2 * word + 1, 2 * word}) {
            if (unsignedBytes[at] != ' ') expected += AsCharacter(unsignedBytes[at]);
        }
    }
    // A zero byte ends the text, as it ends any C text.
    expected = expected.substr(0, expected.find(L'\0'));
    Require(out.get() == expected.substr(0, outChars - 1), "the ATA serial, words 10 to 19");

    HexPairText(exact.get(), bytes.size(), out.get(), outChars);
    CheckSlot(out.get(), outChars);
    EveryFourthText(exact.get(), bytes.size(), out.get(), outChars);
    CheckSlot(out.get(), outChars);
}

// What the platform layer writes, read back as the client reads it.
void CheckDescriptor(const std::string& serial, const std::string& vendor, DWORD outSize) {
    port::DiskFacts facts;
    facts.serial = serial;
    facts.vendor = vendor;
    STORAGE_PROPERTY_QUERY query{};
    query.PropertyId = StorageDeviceProperty;
    query.QueryType = PropertyStandardQuery;
    std::unique_ptr<BYTE[]> reply(new BYTE[outSize + 1]);
    port::DeviceRequest request;
    request.code = IOCTL_STORAGE_QUERY_PROPERTY;
    request.in = reinterpret_cast<const BYTE*>(&query);
    request.inSize = sizeof(query);
    request.out = reply.get();
    request.outSize = outSize;
    DWORD returned = 0;
    if (port::AnswerDiskRequest(facts, 0, request, returned) != 0) return;
    Require(returned <= outSize, "a reply fits its buffer");
    if (returned < offsetof(STORAGE_DEVICE_DESCRIPTOR, SerialNumberOffset) + sizeof(DWORD)) return;
    DWORD offset = 0;
    std::memcpy(&offset, reply.get() + offsetof(STORAGE_DEVICE_DESCRIPTOR, SerialNumberOffset),
                sizeof offset);
    if (offset == 0 || offset >= returned) return;
    wchar_t out[DiskSerialList::kSlotChars];
    HexPairText(reinterpret_cast<const char*>(reply.get()) + offset, returned - offset, out,
                DiskSerialList::kSlotChars);
    // The whole reply came: the serial reads back without its blanks and zero bytes.
    Require(std::wmemchr(out, L'\0', DiskSerialList::kSlotChars) != nullptr, "terminated");
    const std::string whole = port::HexPairSerial(serial);
    if (offset + whole.size() + 1 > returned) return;
    std::wstring expected;
    for (const char c : serial) {
        if (c != ' ' && c != '\0') expected += AsCharacter(static_cast<unsigned char>(c));
    }
    Require(out == expected.substr(0, DiskSerialList::kSlotChars - 1), "the serial reads back");
}

}  // namespace

// The input is "reply bytes \0 serial \0 vendor"; the first byte also picks sizes.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const size_t outChars = 1 + data[0] % 80;
    const std::string reply(reinterpret_cast<const char*>(data + 1), size - 1);
    CheckDecoders(reply, outChars);
    const auto parts = fuzz::Parts(data + 1, size - 1, 3);
    CheckDescriptor(parts[1], parts[2], static_cast<DWORD>(data[0]) * 4);
    CheckDescriptor(parts[1], parts[2], 8192);
    return 0;
}
