#include "generation/ReplaceAll.h"

#include <benchmark/benchmark.h>

#include <string>

// ReplaceAll must grow linearly with its line: a line of about 1 MB holding
// 10,000 placeholders, then twice and four times that.

namespace {

std::string lineOf(int segments, const std::string &segment)
{
    std::string line;
    line.reserve(static_cast<std::size_t>(segments) * segment.size());
    for (int i = 0; i < segments; ++i)
        line += segment;
    return line;
}

void BM_ReplaceAllPlainValue(benchmark::State &state)
{
    // 88 characters of text and a placeholder: 100 bytes a segment.
    const std::string segment = std::string(88, 'x') + "_MethodName_";
    const std::string line = lineOf(10000 * static_cast<int>(state.range(0)), segment);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplaceAll(line, "_MethodName_", "GetChecked: Boolean;"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
    state.SetComplexityN(static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_ReplaceAllPlainValue)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

// Every placeholder starts a repetition that would never end.
void BM_ReplaceAllEndlessValue(benchmark::State &state)
{
    const std::string segment = std::string(86, 'x') + "__MethodName_ ";
    const std::string line = lineOf(10000 * static_cast<int>(state.range(0)), segment);
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplaceAll(line, "_MethodName_", "MethodName__MethodName"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * line.size()));
    state.SetComplexityN(static_cast<int64_t>(line.size()));
}
BENCHMARK(BM_ReplaceAllEndlessValue)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

} // namespace
