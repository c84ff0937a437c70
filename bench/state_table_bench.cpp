// AbbreviatePlace as option 3 calls it, once per "2 PLAC" line: places with
// fewer than two commas (most of a GEDCOM file), US places that a row
// changes, and places with four fields that no row changes.
#include <benchmark/benchmark.h>

#include <string>

#include "gedcom/state_table.h"

namespace kestro {
namespace {

void RunPlaces(benchmark::State& state, const std::string& place) {
  std::string changed;
  for (auto _ : state) {
    benchmark::DoNotOptimize(AbbreviatePlace(place, changed).row);
    benchmark::DoNotOptimize(changed.data());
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
