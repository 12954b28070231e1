// MD5 or SHA-256 of one file through the client's digest functions (the system's
// cryptography behind them), each fed as the client feeds it; prints the digest.
// digest-throughput.sh times it from outside, as it times openssl.
//   bench_digest md5|sha256 FILE
#include "net/identity/md5_digest.h"
#include "net/update/sha256_digest.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Hex(const unsigned char* digest, size_t length) {
    std::string hex;
    for (size_t i = 0; i < length; ++i) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", digest[i]);
        hex += pair;
    }
    return hex;
}

// MD5 takes its text in one piece: the file is read into memory held in huge
// pages, which cost one fault per 2 MiB instead of one per 4 KiB.
std::string Md5OfFile(int fd, size_t size) {
    constexpr size_t kHuge = 2u << 20;
    const size_t reserved = (size + kHuge - 1) / kHuge * kHuge;
    void* memory =
        mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) return std::string();
    madvise(memory, reserved, MADV_HUGEPAGE);
    unsigned char* const bytes = static_cast<unsigned char*>(memory);
    bool ok = true;
    for (size_t done = 0; ok && done < size;) {
        const ssize_t got = read(fd, bytes + done, size - done);
        ok = got > 0;
        if (ok) done += static_cast<size_t>(got);
    }
    unsigned char digest[16];
    ok = ok && Md5Digest(bytes, size, digest);
    munmap(memory, reserved);
    return ok ? Hex(digest, sizeof digest) : std::string();
}

// SHA-256 reads the file in pieces of 64 KiB, as the installer's seal does.
std::string Sha256OfFile(int fd) {
    std::vector<unsigned char> buffer(64 * 1024);
    CSha256 sha;
    for (;;) {
        const ssize_t got = read(fd, buffer.data(), buffer.size());
        if (got < 0) return std::string();
        if (got == 0) break;
        if (!sha.Update(buffer.data(), static_cast<size_t>(got))) return std::string();
    }
    unsigned char digest[32];
    return sha.Finish(digest) ? Hex(digest, sizeof digest) : std::string();
}

}  // namespace

int main(int argc, char** argv) {
    const bool md5 = argc == 3 && std::strcmp(argv[1], "md5") == 0;
    if (argc != 3 || (!md5 && std::strcmp(argv[1], "sha256") != 0)) {
        std::fprintf(stderr, "usage: bench_digest md5|sha256 FILE\n");
        return 2;
    }
    const int fd = open(argv[2], O_RDONLY);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 || status.st_size == 0) return 1;
    const std::string digest =
        md5 ? Md5OfFile(fd, static_cast<size_t>(status.st_size)) : Sha256OfFile(fd);
    close(fd);
    if (digest.empty()) return 1;
    std::printf("%s\n", digest.c_str());
    return 0;
}
