// AbbreviatePlace as option 3 calls it, once per "2 PLAC" line: places with
// fewer than two commas (most of a GEDCOM file), US places that a row
// changes, and places with three fields that no row changes (all 75 rows
// tried).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "gedcom/state_table.h"
#include "platform/test_console.h"

namespace kestro {
namespace {

void RunPlaces(benchmark::State& state, const std::string& place) {
  TestConsoleDevice device;
  Console console(device);
  DosDisk disk(std::filesystem::temp_directory_path());
  Program program(console, disk);
  for (auto _ : state) {
    std::string text = place;
    benchmark::DoNotOptimize(AbbreviatePlace(program, text));
    // The "+" marks would scroll the screen; clear it now and then.
    if (program.abbreviationCount % 1000 == 999) console.Clear();
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_FewCommas(benchmark::State& state) { RunPlaces(state, "2 PLAC Salem, Oregon"); }
void BM_Changed(benchmark::State& state) {
  RunPlaces(state, "2 PLAC Philadelphia,Philadelphia,Pennsylvania,United States");
}
void BM_NoRowMatches(benchmark::State& state) {
  RunPlaces(state, "2 PLAC Ronne, Bornholm, Denmark, Scandinavia");
}
BENCHMARK(BM_FewCommas);
BENCHMARK(BM_Changed);
BENCHMARK(BM_NoRowMatches);

}  // namespace
}  // namespace kestro

BENCHMARK_MAIN();
