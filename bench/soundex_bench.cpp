// Soundex codes of surname-like words, as the writer computes one per
// surname line: the cost of one code.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "gedcom/soundex.h"

namespace kestro {
namespace {

std::vector<std::string> Surnames() {
  std::mt19937 random(1850);
  std::uniform_int_distribution<int> length(2, 16);
  std::uniform_int_distribution<int> letter(0, 25);
  std::vector<std::string> surnames(10'000);
  for (std::string& surname : surnames) {
    int n = length(random);
    for (int i = 0; i < n; ++i) surname += static_cast<char>((i == 0 ? 'A' : 'a') + letter(random));
    if (n > 6) surname[3] = '\'';  // a removed character now and then
  }
  return surnames;
}

void BM_Soundex(benchmark::State& state) {
  const std::vector<std::string> surnames = Surnames();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Soundex(surnames[i]));
    if (++i == surnames.size()) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Soundex);

}  // namespace
}  // namespace kestro

BENCHMARK_MAIN();
