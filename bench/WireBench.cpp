// Serialize plus Deserialize of a result tree of 1,000 counters, against the
// message library's own serialize and parse of the same message.
#include <benchmark/benchmark.h>

#include "PbMessage.pb.h"
#include "Ratios.h"
#include "rpc/RecursiveAttribute.h"

namespace {

using Morvanta::RPC::RecursiveAttribute;

RecursiveAttribute CounterTree() {
    std::vector<int> ids;
    std::vector<long long> values;
    for (int i = 0; i < 1000; ++i) {
        ids.push_back(100 + 10 * i);
        values.push_back(1000003LL * i + 12345678901LL);
    }
    std::vector<RecursiveAttribute> counters{RecursiveAttribute(std::move(ids)), RecursiveAttribute(std::move(values))};
    return RecursiveAttribute(std::vector<RecursiveAttribute>{
        RecursiveAttribute(std::vector<long long>{1700000000000000000LL}), RecursiveAttribute(std::move(counters))});
}

void BM_ValueTreeSerializeDeserialize(benchmark::State& state) {
    // The tree is built once, outside the loop, so only the encode and decode of each iteration
    // are timed.
    const RecursiveAttribute tree = CounterTree();
    for (auto _ : state) {
        std::string bytes = Morvanta::RPC::Serialize(tree);
        RecursiveAttribute back = Morvanta::RPC::Deserialize(bytes);
        // DoNotOptimize keeps the decoded tree, and so the decode itself, from being optimized
        // away.
        benchmark::DoNotOptimize(back);
    }
}
BENCHMARK(BM_ValueTreeSerializeDeserialize);

void BM_ProtobufSerializeParse(benchmark::State& state) {
    PbMessage message;
    // The message is filled by parsing the value tree's own encoding, before the loop and untimed,
    // so both benchmarks work on the same content.
    message.ParseFromString(Morvanta::RPC::Serialize(CounterTree()));
    for (auto _ : state) {
        std::string bytes;
        message.SerializeToString(&bytes);
        PbMessage parsed;
        parsed.ParseFromString(bytes);
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_ProtobufSerializeParse);

// A namespace-scope object, so the ratio is registered during static initialization, before main
// runs and reads the ratio list after the benchmarks.
lsbench::RegisterRatio wireRatio({"serialize+deserialize of 1,000 counters", "BM_ValueTreeSerializeDeserialize",
                                  "BM_ProtobufSerializeParse", 1.2, true});

}  // namespace
