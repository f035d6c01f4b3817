// One whole preview with the longest texts the window's fields usually hold
// (255 bytes each) and eight conversions: the work of every keystroke.
// Prints mean, median and spread over the repetitions.

#include "format/Evaluator.h"

#include <benchmark/benchmark.h>

namespace {

std::string padded(std::string text, char fill)
{
    text.resize(255, fill);
    return text;
}

void BM_EvaluatePreview(benchmark::State& state)
{
    const std::string format = padded("Card \\x3A %02X %04hX %08lX %016llX %+5d %-5u %#o %c\\r\\n ", '.');
    const std::string arguments = padded("b0 w01 i3210 m01234567 bY bZ b7 b3", ' ');
    const std::string noCard = padded("No Card\\r\\n\\t", '-');
    const std::string testData = "11 22 33 44 55 66 77 88";
    for (auto _ : state)
        benchmark::DoNotOptimize(EvaluatePreview(format, arguments, noCard, testData));
}
BENCHMARK(BM_EvaluatePreview)->Unit(benchmark::kMicrosecond)->Repetitions(15)->ReportAggregatesOnly(true);

} // namespace

BENCHMARK_MAIN();
