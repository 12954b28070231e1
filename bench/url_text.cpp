// Percent-encoding and decoding of a 2 KB address, as the usage reports build
// their addresses and the social login reads its "forward" parameter.
#include "base/url_text.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

// A report address of 2048 bytes: Latin parameters, GBK Chinese bytes and blanks,
// so that about half of the bytes need escaping.
std::string Address() {
    const std::string piece =
        "http://www.velmora.com/web/ajax70?gid=1042&title=\xD6\xD0\xCE\xC4 a_b-c.d&";
    std::string address;
    while (address.size() < 2048) address += piece;
    address.resize(2048);
    return address;
}

void Encode(benchmark::State& state) {
    const std::string address = Address();
    for (auto _ : state) benchmark::DoNotOptimize(UrlEncode(address));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * address.size()));
}
BENCHMARK(Encode);

void Decode(benchmark::State& state) {
    const std::string encoded = UrlEncode(Address());
    for (auto _ : state) benchmark::DoNotOptimize(UrlDecode(encoded));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * encoded.size()));
}
BENCHMARK(Decode);

}  // namespace

BENCHMARK_MAIN();
