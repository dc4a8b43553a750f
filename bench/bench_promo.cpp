// Decoding the More Games catalogue at its size limit, with a plain copy of
// one frame-sized buffer as the memory bound of the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/BenchSupport.h"
#include "engine/HttpClient.h"
#include "engine/Json.h"
#include "promo/MoreGamesData.h"

namespace {

/// `{"apps":[{},{},...]}` as long as the catalogue's size limit allows.
std::string smallObjectsCatalogue() {
    const std::size_t limit = engine::HttpOptions{}.maxBytes;
    std::string body = R"({"apps":[{})";
    while (body.size() + 5 <= limit) body += ",{}";
    return body + "]}";
}

void BM_DecodeCatalogueOfSmallObjects8MiB(benchmark::State& state) {
    const std::string body = smallObjectsCatalogue();
    for (auto _ : state) {
        nlohmann::json document = MoreGamesData::decode(body);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(BM_DecodeCatalogueOfSmallObjects8MiB)->Unit(benchmark::kMillisecond);

// The JSON reader's own parse of the same text, without a depth limit.
void BM_PlainParseOfTheSameText(benchmark::State& state) {
    const std::string body = smallObjectsCatalogue();
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
        benchmark::DoNotOptimize(document);
    }
}
BENCHMARK(BM_PlainParseOfTheSameText)->Unit(benchmark::kMillisecond);

// The readable dump the log shows of a ready catalogue of that size.
void BM_DumpCatalogueOfSmallObjects8MiB(benchmark::State& state) {
    const nlohmann::json document = MoreGamesData::decode(smallObjectsCatalogue());
    for (auto _ : state) benchmark::DoNotOptimize(engine::readableDump(document));
}
BENCHMARK(BM_DumpCatalogueOfSmallObjects8MiB)->Unit(benchmark::kMillisecond);

void BM_FrameCopy(benchmark::State& state) {
    benchsupport::copyFrames(state);
}
BENCHMARK(BM_FrameCopy);

}  // namespace

BENCHMARK_MAIN();
