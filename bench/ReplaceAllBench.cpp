#include "generation/Placeholders.h"
#include "generation/ReplaceAll.h"
#include "generation/SectionWriters.h"
#include "settings/ToolSettings.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

// ReplaceAll must grow linearly with its line: a line of about 1 MB holding
// 10,000 placeholders, then twice and four times that. Most lines of a
// template hold no placeholder at all, and the property pages of a large
// class are where a run spends its time.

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

void BM_ReplaceAllTemplateLineWithout(benchmark::State &state)
{
    const std::string line = "\\pard\\plain\\li144\\sb120\\sa60\\f1\\fs20 {\\b Declaration}\\par";
    std::string text = line;
    for (auto _ : state) {
        replaceAllIn(text, "_PropDescription_", "The description of the property");
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_ReplaceAllTemplateLineWithout);

// The property pages of a class of 1000 properties from the shipped template.
void BM_WritePropertyPages(benchmark::State &state)
{
    GenerationTables tables;
    FillPlaceholders(tables);
    setPlaceholderValue(tables, PlaceholderIndex::CompName, "TSampleButton");
    setPlaceholderValue(tables, PlaceholderIndex::CompNameExcl, "SampleButton");
    for (int i = 0; i < state.range(0); ++i)
        tables.PropertyTable.push_back({"Property" + std::to_string(i), "Integer"});
    ToolSettings settings;
    settings.PropertyPageRtf = LARK_TEMPLATES "/property_page.txt";
    char rtfPath[] = "/tmp/lark-bench-XXXXXX";
    const int fd = ::mkstemp(rtfPath);
    if (fd < 0) {
        state.SkipWithError("no temporary file");
        return;
    }
    ::close(fd);
    for (auto _ : state) {
        std::fclose(std::fopen(rtfPath, "wb"));
        WritePropertyPages(tables, settings, rtfPath);
    }
    std::remove(rtfPath);
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * state.range(0)));
}
BENCHMARK(BM_WritePropertyPages)->Arg(1000)->Unit(benchmark::kMillisecond);

// Beyond the bounds: the worst a single call takes, once the repetition has
// made ten million replacements (each "a" passing a "b" turns into eight).
void BM_ReplaceAllToTheBound(benchmark::State &state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(ReplaceAll("aabaabbababbaabbb", "ab", "baaaaaaaa"));
}
BENCHMARK(BM_ReplaceAllToTheBound)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace
