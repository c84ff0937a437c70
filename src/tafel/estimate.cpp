/*
 * Estimates birth years for the surnames still waiting and stores those that get one. EstimateRun
 * fills a bit filter with the waiting keys of the kUndatedStates table. It then reads every file
 * in undated.files again through ReadUndatedBearers, gathering a bearer count and the lowest and
 * highest estimated bearer per surname in kUndatedGathered. Finally it turns each estimated
 * surname into a store entry and marks every waiting surname done. A done state is one
 * kUndatedDone byte, followed by the two bearers when an estimate was stored; EstimatedBearerLines
 * reads that tail back.
 */
#include "tafel/estimate.h"

#include <array>
#include <cstdint>
#include <functional>

#include "common/prompts.h"
#include "gedcom/gedcom_text.h"
#include "tafel/family_links.h"
#include "tafel/scratch_values.h"
#include "tafel/tafel_text.h"

namespace kestro {
namespace {

// A filter of the surnames waiting, so that the individuals of other
// surnames (nearly all of a file) are passed over without a look-up in the
// table. A surname it holds may still not be waiting; the table says.
// Its size is bounded whatever the number of surnames.
class SurnameFilter {
 public:
  explicit SurnameFilter(std::int64_t surnames) {
    // The size is the smallest power of two from 1024 up that gives at least 16 bits per surname,
    // capped at kMostBits. For example, 100 surnames need 1600 bits, so 1024 doubles once to 2048.
    std::size_t bits = 1024;
    while (bits < kMostBits && static_cast<std::int64_t>(bits) < surnames * 16) bits *= 2;
    words_.assign(bits / 64, 0);
    // bits is always a power of two, so this mask reduces any hash to a valid bit index.
    mask_ = bits - 1;
  }
  void Add(std::string_view key) {
    // Each key sets three bits taken from one hash. A key that was added always passes MayHold; a
    // key that was not added may still pass if other keys set its three bits.
    const std::uint64_t h = Hash(key);
    for (int i = 0; i < 3; ++i) Set(Bit(h, i));
  }
  bool MayHold(std::string_view key) const {
    const std::uint64_t h = Hash(key);
    for (int i = 0; i < 3; ++i) {
      if (!Test(Bit(h, i))) return false;
    }
    return true;
  }

 private:
  static constexpr std::size_t kMostBits = std::size_t{1} << 25;  // 4 MiB
  // FNV-1a over the bytes, then the high half folded into the low bits, since Bit keeps only the
  // bits under mask_.
  static std::uint64_t Hash(std::string_view key) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char c : key) h = (h ^ static_cast<unsigned char>(c)) * 0x100000001b3ull;
    return h ^ (h >> 31);
  }
  std::size_t Bit(std::uint64_t h, int i) const {
    // The step (h >> 32) | 1 is odd, so the three probes i = 0, 1, 2 land on distinct bits
    // whenever the mask is at least 3.
    return static_cast<std::size_t>((h + static_cast<std::uint64_t>(i) * ((h >> 32) | 1)) & mask_);
  }
  void Set(std::size_t bit) { words_[bit / 64] |= std::uint64_t{1} << (bit % 64); }
  bool Test(std::size_t bit) const { return words_[bit / 64] >> (bit % 64) & 1; }

  std::vector<std::uint64_t> words_;
  std::size_t mask_ = 0;
};

// One bearer whose estimate gives a year of its surname.
struct YearBearer {
  int year = 0;
  std::string place;
  std::string line;  // as NAME.EST lists it
};

// What one run of the estimate gathers for a surname over all files.
struct Gathered {
  std::uint32_t count = 0;
  std::string surname;  // as the first bearer read spells it
  bool estimated = false;
  YearBearer ancestor;
  YearBearer descendant;
};

// The field order here must match BearerFrom, because stored values carry no field names.
void PutBearer(std::string& out, const YearBearer& bearer) {
  PutNumber(out, static_cast<std::uint32_t>(bearer.year));
  PutText(out, bearer.place);
  PutText(out, bearer.line);
}

YearBearer BearerFrom(ValueReader& in) {
  YearBearer bearer;
  bearer.year = static_cast<int>(in.Number());
  bearer.place = in.Text();
  bearer.line = in.Text();
  return bearer;
}

// The layout must stay in step with GatheredFrom; it is stored in kUndatedGathered between bearers
// and between files.
std::string GatheredValue(const Gathered& g) {
  std::string out;
  PutNumber(out, g.count);
  PutText(out, g.surname);
  PutNumber(out, g.estimated ? 1 : 0);
  PutBearer(out, g.ancestor);
  PutBearer(out, g.descendant);
  return out;
}

Gathered GatheredFrom(std::string_view bytes) {
  ValueReader in(bytes);
  Gathered g;
  g.count = in.Number();
  g.surname = in.Text();
  g.estimated = in.Number() != 0;
  g.ancestor = BearerFrom(in);
  g.descendant = BearerFrom(in);
  return g;
}

// The surname as the collection keeps it: GEDCOM's doubled @ as one, without
// blanks before or after it, its first 16 characters.
std::string KeptSurname(TafelEncoding encoding, std::string_view surname) {
  std::string kept(surname);
  GedcomUndoubleAt(kept);
  return std::string(SurnameCut(encoding, kept));
}

// A text cut to a field's width between two characters.
std::string FieldCut(TafelEncoding encoding, std::string_view text, std::size_t width) {
  std::string cut(text);
  // The text is cut only when longer than the width, to the length TafelCutLength picks for the
  // encoding.
  if (cut.size() > width) cut.resize(TafelCutLength(encoding, cut, width));
  return cut;
}

class EstimateRun {
 public:
  EstimateRun(Program& program, TinyTafelState& tafel, NameStore& store, UndatedSurnames& undated)
      : program_(program),
        tafel_(tafel),
        store_(store),
        undated_(undated),
        table_(*undated.table),
        filter_(undated.waiting) {}

  void Run();

 private:
  bool Asked(std::string_view surname);
  void Bearer(const UndatedBearer& bearer);
  // Stores the surnames gathered and marks every surname waiting done.
  void StoreGathered();
  void WriteDots() {
    program_.console.Write(std::string(dots_, '.'));
    dots_ = 0;
  }

  Program& program_;
  TinyTafelState& tafel_;
  NameStore& store_;
  UndatedSurnames& undated_;
  ScratchTable& table_;
  SurnameFilter filter_;
  std::string value_;
  std::size_t dots_ = 0;
};

void EstimateRun::Run() {
  // The surnames waiting go into the filter.
  std::string key;
  std::string after;
  // Next gives the first entry whose key sorts after `after`, so setting after to the last key
  // walks the whole table in key order.
  while (table_.Next(kUndatedStates, "", after, key, value_)) {
    after = key;
    if (!value_.empty() && value_[0] == kUndatedWaiting) filter_.Add(key);
  }
  // Leftovers from an earlier run would otherwise add to this run's counts.
  table_.Clear(kUndatedGathered);
  const std::filesystem::path links =
      program_.disk.PathForWriting(program_.outputDirectory + kLinksFileName);
  for (const std::string& file : undated_.files) {
    GedcomInput input(program_, file);
    ReadUndatedBearers(
        tafel_.encoding, input, links, [this](std::string_view surname) { return Asked(surname); },
        [this](const UndatedBearer& bearer) { Bearer(bearer); });
  }
  // Bearers are shown one dot each but written in batches of 64; this writes the last partial
  // batch.
  if (dots_ > 0) WriteDots();
  StoreGathered();
}

bool EstimateRun::Asked(std::string_view surname) {
  const std::string key = UndatedKey(tafel_.encoding, KeptSurname(tafel_.encoding, surname));
  // The filter turns away most surnames without a table read; only a stored waiting state confirms
  // a hit.
  if (key.empty() || !filter_.MayHold(key)) return false;
  return table_.Get(kUndatedStates, key, value_) && !value_.empty() && value_[0] == kUndatedWaiting;
}

void EstimateRun::Bearer(const UndatedBearer& bearer) {
  if (++dots_ == 64) WriteDots();
  const std::string surname = KeptSurname(tafel_.encoding, bearer.surname);
  const std::string key = UndatedKey(tafel_.encoding, surname);
  Gathered g;
  // A surname met before, in this file or an earlier one, continues its gathered record; a new one
  // takes its spelling from this first bearer.
  if (table_.Get(kUndatedGathered, key, value_)) {
    g = GatheredFrom(value_);
  } else {
    g.surname = surname;
  }
  ++g.count;
  if (bearer.estimate) {
    YearBearer found{bearer.estimate->year, bearer.place,
                     bearer.id + " " + bearer.name + " " + FourDigitYear(bearer.estimate->year) +
                         " = " + bearer.estimate->evidence};
    // Of bearers with the same year, the first read keeps it.
    if (!g.estimated || found.year < g.ancestor.year) g.ancestor = found;
    // Strict comparisons again: an equal later year leaves the earlier-read bearer in place.
    if (!g.estimated || found.year > g.descendant.year) g.descendant = found;
    g.estimated = true;
  }
  table_.Put(kUndatedGathered, key, GatheredValue(g));
}

void EstimateRun::StoreGathered() {
  std::string key;
  std::string after;
  while (table_.Next(kUndatedGathered, "", after, key, value_)) {
    after = key;
    const Gathered g = GatheredFrom(value_);
    // Surnames read without any estimate still become done, as a bare done byte.
    std::string state(1, kUndatedDone);
    if (g.estimated) {
      // The shared current entry is cleared first so that no field of the previous entry remains.
      NameEntry& entry = CurrentEntry(store_);
      entry = NameEntry{};
      SetField(entry.surname, g.surname);
      SetField(entry.ancestorYear, FourDigitYear(g.ancestor.year));
      SetField(entry.descendantYear, FourDigitYear(g.descendant.year));
      SetField(entry.ancestorPlace, FieldCut(tafel_.encoding, g.ancestor.place, kPlaceSize));
      SetField(entry.descendantPlace, FieldCut(tafel_.encoding, g.descendant.place, kPlaceSize));
      entry.estimated = true;
      StoreEntry(store_, g.count);
      ++tafel_.SurnameTotal;
      ++undated_.estimated;
      TafelWrite(program_.console, tafel_.encoding, g.surname);
      program_.console.Write(" ");
      // The bearers follow the done byte, which is the layout EstimatedBearerLines reads from
      // offset 1.
      PutBearer(state, g.ancestor);
      PutBearer(state, g.descendant);
    }
    table_.Put(kUndatedStates, key, state);
  }
  // Clearing again leaves no gathered data behind for the next run.
  table_.Clear(kUndatedGathered);
  // Surnames of which no individual was read are done all the same.
  after.clear();
  // This second pass catches waiting surnames of which no bearer was read; those read were already
  // set by the loop above.
  while (table_.Next(kUndatedStates, "", after, key, value_)) {
    after = key;
    if (!value_.empty() && value_[0] == kUndatedWaiting) {
      table_.Put(kUndatedStates, key, std::string(1, kUndatedDone));
    }
  }
  undated_.waiting = 0;
}

}  // namespace

void EstimateUndatedSurnames(Program& program, TinyTafelState& tafel, NameStore& store,
                             UndatedSurnames& undated) {
  Console& console = program.console;
  console.Clear();
  console.Write("PLEASE WAIT");
  console.LineBreak();
  console.LineBreak();
  EstimateRun(program, tafel, store, undated).Run();
}

std::vector<std::string> EstimatedBearerLines(TafelEncoding encoding, UndatedSurnames& undated,
                                              const NameEntry& entry) {
  std::vector<std::string> lines;
  std::string value;
  // No table, no state, or a state that is not done gives no lines.
  if (undated.table == nullptr ||
      !undated.table->Get(kUndatedStates, UndatedKey(encoding, SurnameText(entry)), value) ||
      value.empty() || value[0] != kUndatedDone) {
    return lines;
  }
  ValueReader in(std::string_view(value).substr(1));
  const YearBearer ancestor = BearerFrom(in);
  const YearBearer descendant = BearerFrom(in);
  const std::string ancestorYear = FieldText(entry.ancestorYear);
  const std::string descendantYear = FieldText(entry.descendantYear);
  // A bearer is listed only while its four-digit year equals the entry's stored year; an empty
  // line means no bearer was saved.
  const bool ancestorHolds = !ancestor.line.empty() && FourDigitYear(ancestor.year) == ancestorYear;
  const bool descendantHolds =
      !descendant.line.empty() && FourDigitYear(descendant.year) == descendantYear;
  if (ancestorHolds) lines.push_back(ancestor.line);
  // With one estimated bearer, ancestor and descendant are the same line, so it is listed only
  // once.
  if (descendantHolds && !(ancestorHolds && descendant.line == ancestor.line)) {
    lines.push_back(descendant.line);
  }
  return lines;
}

std::string EstimateFileName(const std::string& tinyTafelFile) {
  std::string name = tinyTafelFile;
  // Only an exact upper-case ".TT" ending is removed; any other name keeps its text, so C:SMITH
  // gives C:SMITH.EST.
  if (name.size() >= 3 && name.compare(name.size() - 3, 3, ".TT") == 0)
    name.resize(name.size() - 3);
  return name + ".EST";
}

}  // namespace kestro
