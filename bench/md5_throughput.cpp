// MD5 of one file through the client's digest function (the system's
// cryptography behind it): the file is mapped, then digested; prints the digest.
// md5-throughput.sh times it from outside, as it times openssl.
//   bench_md5 FILE
#include "net/identity/md5_digest.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_md5 FILE\n");
        return 2;
    }
    // The file mapped as it lies in the page cache, so that the digest gets the
    // bytes in one piece, as the client hands over its texts, without a copy.
    const int fd = open(argv[1], O_RDONLY);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 || status.st_size == 0) return 1;
    const size_t size = static_cast<size_t>(status.st_size);
    void* bytes = mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
    close(fd);
    if (bytes == MAP_FAILED) return 1;
    unsigned char digest[16];
    const bool ok = Md5Digest(bytes, size, digest);
    munmap(bytes, size);
    if (!ok) return 1;
    for (const unsigned char byte : digest) std::printf("%02x", byte);
    std::printf("\n");
    return 0;
}
