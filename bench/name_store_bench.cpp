// The surname store under the collection's load: for each individual one
// FindEntry and one StoreEntry, over about 30,000 distinct surnames drawn a
// million times with a skewed (Zipf-like) frequency, as real surnames are.
// The same work on a std::map of entries runs beside it, and the run ends with
// the ratio of the two.
//
//   build/bench/name_store_bench            (scratch pair in $TMPDIR or /tmp;
//   KESTRO_BENCH_DIR=/some/folder ...        or in a folder of your choice)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/test_console.h"
#include "tafel/name_store.h"

namespace kestro {
namespace {

constexpr int kSurnames = 30'000;
constexpr int kIndividuals = 1'000'000;

struct Workload {
  std::vector<std::string> surnames;
  std::vector<int> draws;  // index into surnames, one per individual
  std::vector<std::array<char, 4>> years;  // birth years as text
};

const Workload& TheWorkload() {
  static const Workload workload = [] {
    Workload w;
    std::mt19937 random(1850);
    // Distinct surname-like words of 3 to 14 letters, capitalised.
    while (static_cast<int>(w.surnames.size()) < kSurnames) {
      std::string name(3 + random() % 12, 'a');
      for (char& c : name) c = static_cast<char>('a' + random() % 26);
      name[0] = static_cast<char>(name[0] - 'a' + 'A');
      w.surnames.push_back(name);
      if (w.surnames.size() == kSurnames) {
        std::sort(w.surnames.begin(), w.surnames.end());
        w.surnames.erase(std::unique(w.surnames.begin(), w.surnames.end()), w.surnames.end());
      }
    }
    std::shuffle(w.surnames.begin(), w.surnames.end(), random);
    // Zipf with exponent 1: the k-th commonest surname has weight 1/k.
    std::vector<double> cumulative(kSurnames);
    double total = 0;
    for (int k = 0; k < kSurnames; ++k) cumulative[k] = total += 1.0 / (k + 1);
    std::uniform_real_distribution<double> uniform(0, total);
    std::uniform_int_distribution<int> year(1600, 1999);
    for (int i = 0; i < kIndividuals; ++i) {
      auto at = std::lower_bound(cumulative.begin(), cumulative.end(), uniform(random));
      w.draws.push_back(static_cast<int>(std::min<std::ptrdiff_t>(
          at - cumulative.begin(), kSurnames - 1)));
      std::string text = std::to_string(year(random));
      w.years.push_back({text[0], text[1], text[2], text[3]});
    }
    return w;
  }();
  return workload;
}

// The collection's update of one entry: a new one, or the span and count of
// an old one.
void Count(NameEntry& entry, bool found, std::string_view surname,
           const std::array<char, 4>& year) {
  std::string_view text(year.data(), year.size());
  if (!found) {
    entry = NameEntry{};
    SetField(entry.surname, surname);
    SetField(entry.ancestorYear, text);
    SetField(entry.descendantYear, text);
    SetField(entry.ancestorPlace, "Salem, Essex, Massachusetts");
    SetField(entry.descendantPlace, "Salem, Essex, Massachusetts");
    entry.personCount = 0;
    return;
  }
  if (std::string_view(entry.ancestorYear.data(), 4) > text) SetField(entry.ancestorYear, text);
  if (std::string_view(entry.descendantYear.data(), 4) < text)
    SetField(entry.descendantYear, text);
}

std::filesystem::path BenchFolder() {
  const char* chosen = std::getenv("KESTRO_BENCH_DIR");
  auto folder = chosen != nullptr ? std::filesystem::path(chosen)
                                  : std::filesystem::temp_directory_path() / "kestro-store-bench";
  std::filesystem::create_directories(folder);
  return folder;
}

void BM_NameStore(benchmark::State& state) {
  const Workload& w = TheWorkload();
  TestConsoleDevice device;
  Console console(device);
  DosDisk disk(BenchFolder());
  const TafelEncoding encoding = TafelEncoding::kCp437;
  NameStore store(disk, "C:", console, encoding);
  for (auto _ : state) {
    RemoveNameStoreFiles(store);
    PrepareNameStore(store);
    OpenNameStore(store);
    for (int i = 0; i < kIndividuals; ++i) {
      const std::string& surname = w.surnames[w.draws[i]];
      bool found = FindEntry(store, surname) == kStoreDone;
      NameEntry& entry = CurrentEntry(store);
      Count(entry, found, surname, w.years[i]);
      StoreEntry(store, entry.personCount + 1);
    }
    CloseNameStore(store);  // the last commit belongs to the work
  }
  RemoveNameStoreFiles(store);
  state.SetItemsProcessed(state.iterations() * kIndividuals);
}

void BM_StdMap(benchmark::State& state) {
  const Workload& w = TheWorkload();
  for (auto _ : state) {
    std::map<std::array<char, kSurnameKeySize>, NameEntry> entries;
    NameEntry current;
    for (int i = 0; i < kIndividuals; ++i) {
      const std::string& surname = w.surnames[w.draws[i]];
      std::array<char, kSurnameKeySize> key;
      SetField(key, surname);
      auto at = entries.find(key);
      bool found = at != entries.end();
      if (found) current = at->second;
      Count(current, found, surname, w.years[i]);
      current.personCount += 1;
      entries[current.surname] = current;
    }
    benchmark::DoNotOptimize(entries.size());
  }
  state.SetItemsProcessed(state.iterations() * kIndividuals);
}

BENCHMARK(BM_NameStore)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_StdMap)->Unit(benchmark::kMillisecond)->Iterations(3);

// Keeps each benchmark's time per iteration for the closing ratio.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      if (run.run_type != Run::RT_Iteration) continue;
      times[run.run_name.function_name] = run.GetAdjustedRealTime();
      cpuTimes[run.run_name.function_name] = run.GetAdjustedCPUTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;     // wall clock, ms per iteration
  std::map<std::string, double> cpuTimes;  // processor, ms per iteration
};

}  // namespace
}  // namespace kestro

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  kestro::TheWorkload();  // generated once, outside the timings
  kestro::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  auto store = reporter.times.find("BM_NameStore");
  auto map = reporter.times.find("BM_StdMap");
  if (store != reporter.times.end() && map != reporter.times.end() && map->second > 0) {
    std::printf("\n%d individuals over %d surnames (FindEntry + StoreEntry each):\n",
                kestro::kIndividuals, kestro::kSurnames);
    std::printf("  wall clock: surname store %.0f ms, std::map %.0f ms, ratio %.2f\n",
                store->second, map->second, store->second / map->second);
    double storeCpu = reporter.cpuTimes["BM_NameStore"];
    double mapCpu = reporter.cpuTimes["BM_StdMap"];
    if (mapCpu > 0)
      std::printf("  processor:  surname store %.0f ms, std::map %.0f ms, ratio %.2f\n",
                  storeCpu, mapCpu, storeCpu / mapCpu);
  }
  benchmark::Shutdown();
  return 0;
}
