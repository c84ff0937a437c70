// The surname collection: every "1 NAME" line with a surname between slashes
// counts an individual, and the first birth or christening after it gives a
// year and a place for the surname's entry in the store.
//
// WARNING: the scan is performance-critical (files of a million individuals);
// please benchmark any changes you make to it.
#include "tafel/collection.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/high_byte.h"
#include "common/starts_with.h"
#include "gedcom/date_year.h"
#include "tafel/name_store.h"
#include "tafel/tafel_text.h"

namespace kestro {
namespace {

// The value of a year text: its leading digits after leading blanks.
int YearValue(std::string_view year) {
  std::size_t i = 0;
  while (i < year.size() && year[i] == ' ') ++i;
  int value = 0;
  for (; i < year.size() && year[i] >= '0' && year[i] <= '9'; ++i)
    value = value * 10 + (year[i] - '0');
  return value;
}

// What the event reading after a name line found. The texts are reused from
// one individual to the next, so the scan does not allocate per line.
struct Event {
  YearDigits digits;
  std::string_view year;  // in digits, or empty
  std::string place;
};

// The entries of the surnames met in a scan, held in memory and written to
// the store in the order they were first met: a common surname is looked up
// and rewritten in the store once rather than once per bearer. Only stored
// surnames are held, so what the store would answer is what the cache answers.
//
// A bearer mostly changes only the count, so each surname's key, count and
// two year values sit in a 32-byte slot of an open-addressing table: a
// look-up touches one slot, and the entry itself only when a year moves.
class EntryCache {
 public:
  struct Slot {
    std::array<char, kSurnameKeySize> key{};
    std::uint32_t number = 0;  // entry index + 1; 0 for an empty slot
    std::uint32_t count = 0;   // the entry's personCount
    std::int32_t ancestorValue = 0;
    std::int32_t descendantValue = 0;
  };

  explicit EntryCache(NameStore& store) : store_(store), slots_(kSlots) {
    entries_.reserve(kMostEntries);
    slotOf_.reserve(kMostEntries);
  }

  // The slot of a stored surname, or nullptr.
  Slot* Find(std::string_view surname) {
    SetField(key_, surname);
    for (std::size_t i = Hash(key_) & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
      Slot& slot = slots_[i];
      if (slot.number == 0) break;
      if (std::memcmp(slot.key.data(), key_.data(), kSurnameKeySize) == 0) return &slot;
    }
    if (FindEntry(store_, surname) != kStoreDone) return nullptr;
    return &Add(CurrentEntry(store_));
  }

  // The entry of a slot; its personCount is kept in the slot until Flush.
  NameEntry& EntryOf(const Slot& slot) { return entries_[slot.number - 1]; }

  // Holds a new entry (its surname field is its key).
  void Store(const NameEntry& entry) { Add(entry); }

  // Writes every entry held to the store.
  void Flush() {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      CurrentEntry(store_) = entries_[i];
      StoreEntry(store_, slots_[slotOf_[i]].count);
    }
    entries_.clear();
    slotOf_.clear();
    std::fill(slots_.begin(), slots_.end(), Slot{});
  }

 private:
  // Bounds the memory a file of very many surnames takes; the table stays at
  // most half full.
  static constexpr std::size_t kMostEntries = std::size_t{1} << 16;
  static constexpr std::size_t kSlots = kMostEntries * 2;

  static std::uint64_t Hash(const std::array<char, kSurnameKeySize>& key) {
    std::uint64_t a;
    std::uint64_t b;
    std::memcpy(&a, key.data(), 8);
    std::memcpy(&b, key.data() + 8, 8);
    const std::uint64_t h =
        a * 0x9E3779B97F4A7C15ull ^ (b + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
    return h ^ (h >> 29);
  }

  // Takes a copy first: the entry may be the store's current entry, which a
  // flush overwrites.
  Slot& Add(NameEntry entry) {
    if (entries_.size() == kMostEntries) Flush();
    std::size_t i = Hash(entry.surname) & (kSlots - 1);
    while (slots_[i].number != 0) i = (i + 1) & (kSlots - 1);
    entries_.push_back(entry);
    slotOf_.push_back(i);
    Slot& slot = slots_[i];
    slot.key = entry.surname;
    slot.number = static_cast<std::uint32_t>(entries_.size());
    slot.count = entry.personCount;
    slot.ancestorValue = YearValue(std::string_view(entry.ancestorYear.data(), 4));
    slot.descendantValue = YearValue(std::string_view(entry.descendantYear.data(), 4));
    return slot;
  }

  NameStore& store_;
  std::array<char, kSurnameKeySize> key_{};
  std::vector<Slot> slots_;
  std::vector<NameEntry> entries_;   // in the order first met
  std::vector<std::size_t> slotOf_;  // each entry's slot
};

// More than any prefix the scan tests.
constexpr std::size_t kLineHead = 4096;

// The dots of the individuals go to the screen a few dozen to a write.
constexpr std::string_view kDots = "................................................................";

class SurnameScan {
 public:
  // `selected`: the file is the selected file, whose set decides the Tiny
  // Tafel's text (not a merged one).
  SurnameScan(Program& program, NameStore& store, GedcomInput& input, bool selected)
      : program_(program),
        store_(store),
        input_(input),
        lines_(input.Lines()),
        entries_(store),
        selected_(selected) {}

  // Reads to the end line, writes the entries to the store and closes the
  // file.
  void Run();

 private:
  // The next line: whole where a rule looks at all of it, else as much as
  // the prefix tests need, so that a long line passes without being held.
  std::string_view Next() {
    const std::string_view line = lines_.NextLineHead(kLineHead);
    if (lines_.LineIsCut() && (StartsWith(line, "1 NAME") || StartsWith(line, "2 DATE") ||
                               StartsWith(line, "2 PLAC"))) {
      return lines_.WholeLine();
    }
    return line;
  }
  // Reads the lines after a name line; leaves the last line read in line_.
  void ReadEvent();
  void TakeYear();
  void NewSurname();
  void KnownSurname(EntryCache::Slot& slot);
  // Puts the dots not yet shown on the screen.
  void WriteDots() {
    program_.console.Write(kDots.substr(0, dots_));
    dots_ = 0;
  }
  // Text of the file as the Tiny Tafel keeps it, cut to `limit` bytes
  // between two characters where it is UTF-8 and longer.
  void Keep(std::string& text, std::size_t limit) {
    // Most texts are ASCII, kept as they are without a call.
    if (HasHighByte(text)) KeepHighBytes(text, limit);
  }
  void KeepHighBytes(std::string& text, std::size_t limit);

  Program& program_;
  NameStore& store_;
  GedcomInput& input_;
  GedcomReader& lines_;
  EntryCache entries_;
  std::string_view line_;
  std::string surname_;
  Event event_;
  std::size_t dots_ = 0;  // individuals whose dots are not yet shown
  const bool selected_;
};

// Whether a line begins a submitter record ("0 @X@ SUBM" or "0 SUBM").
bool IsSubmitterRecord(std::string_view line) {
  // Most record lines end in another tag.
  if (!line.ends_with("SUBM") && !line.ends_with(' ')) return false;
  std::string_view rest = line.substr(2);
  if (!rest.empty() && rest.front() == '@') {
    const std::size_t close = rest.find('@', 1);
    if (close == std::string_view::npos || close + 1 >= rest.size() || rest[close + 1] != ' ') {
      return false;
    }
    rest.remove_prefix(close + 2);
  }
  return StartsWith(rest, "SUBM") && (rest.size() == 4 || rest[4] == ' ');
}

void SurnameScan::Run() {
  // The selected file is left on the line that ends its header record, where
  // the data begins; a merged file is read from its first line.
  line_ = lines_.LastLine().empty() ? Next() : lines_.LastLine();
  while (true) {
    if (IsEndLine(line_)) break;
    if (StartsWith(line_, "0 ") && IsSubmitterRecord(line_)) {
      // A submitter is not an individual: the record's lines are passed over.
      do {
        line_ = Next();
      } while (!StartsWith(line_, "0 "));
      continue;
    }
    if (!StartsWith(line_, "1 NAME")) {
      line_ = Next();
      continue;
    }
    const std::size_t first = line_.find('/');
    const std::size_t second = first == std::string_view::npos ? first : line_.find('/', first + 1);
    if (second == std::string_view::npos) {
      line_ = Next();
      continue;
    }
    surname_.assign(line_.substr(first + 1, second - first - 1));
    if (++dots_ == kDots.size()) WriteDots();
    ++program_.IndividualTotal;

    // A quoted surname loses its first and its last character.
    if (!surname_.empty() && surname_.front() == '"') {
      surname_.erase(0, 1);
      if (!surname_.empty()) surname_.pop_back();
    }
    Keep(surname_, kSurnameKeySize);
    if (surname_.empty() || surname_ == " ") {
      line_ = Next();
      continue;
    }
    if (EntryCache::Slot* slot = entries_.Find(surname_)) {
      KnownSurname(*slot);
    } else {
      NewSurname();
    }
    // The event reading stopped on a line not yet looked at.
  }
  if (dots_ > 0) WriteDots();
  entries_.Flush();
  input_.Close();
}

void SurnameScan::ReadEvent() {
  event_.year = {};
  event_.place.clear();
  while (true) {
    line_ = Next();
    if (StartsWith(line_, "0 ")) return;
    if (StartsWith(line_, "1 BIRT") || StartsWith(line_, "1 CHR")) break;
  }
  // Programs put other lines (a type, an identifier, a source with its own
  // lines) before, between and after the date and the place, so the whole
  // event is read: the first date and the first place among its lines count.
  bool dated = false;
  bool placed = false;
  while (true) {
    line_ = Next();
    if (StartsWith(line_, "0 ") || StartsWith(line_, "1 ")) return;
    if (!dated && StartsWith(line_, "2 DATE")) {
      TakeYear();
      dated = true;
    } else if (!placed && StartsWith(line_, "2 PLAC")) {
      event_.place.assign(GedcomValue(line_));
      Keep(event_.place, kPlaceSize);
      placed = true;
    }
  }
}

void SurnameScan::KeepHighBytes(std::string& text, std::size_t limit) {
  const CharSet set = input_.SetFor(text);
  // A selected file whose start held only ASCII is decided here, before
  // any text but ASCII has been kept.
  if (selected_ && !CharSetIsCp437Like(set)) program_.tinyTafelInUtf8 = true;
  TafelTextFromFile(program_, set, text);
  if (program_.tinyTafelInUtf8 && text.size() > limit) {
    text.resize(TafelCutLength(program_, text, limit));
  }
}

void SurnameScan::TakeYear() { event_.year = YearText(GedcomValue(line_), event_.digits); }

void SurnameScan::NewSurname() {
  ++program_.SurnameTotal;
  NameEntry entry = CurrentEntry(store_);
  SetField(entry.surname, surname_);
  entry.ancestorInterest = ' ';
  entry.descendantInterest = ' ';
  ReadEvent();
  // Without a full year the surname waits for a bearer that has one.
  if (event_.year.size() < 4) {
    --program_.SurnameTotal;
    return;
  }
  SetField(entry.ancestorYear, event_.year);
  SetField(entry.descendantYear, event_.year);
  WriteDots();
  TafelWrite(program_, surname_);
  SetField(entry.ancestorPlace, event_.place);
  SetField(entry.descendantPlace, event_.place);
  entry.personCount = 1;
  entries_.Store(entry);
  program_.SurnameList.push_back(SurnameListRow{surname_});
}

void SurnameScan::KnownSurname(EntryCache::Slot& slot) {
  // The count stops at its largest value rather than wrapping round.
  if (slot.count != std::numeric_limits<std::uint32_t>::max()) ++slot.count;
  ReadEvent();
  if (event_.year.size() != 4) return;
  const int year = YearValue(event_.year);
  if (year < kLeastKnownYear) return;
  if (year < slot.ancestorValue) {
    NameEntry& entry = entries_.EntryOf(slot);
    SetField(entry.ancestorYear, event_.year);
    if (!event_.place.empty()) SetField(entry.ancestorPlace, event_.place);
    slot.ancestorValue = year;
  }
  if (year > slot.descendantValue) {
    NameEntry& entry = entries_.EntryOf(slot);
    SetField(entry.descendantYear, event_.year);
    if (!event_.place.empty()) SetField(entry.descendantPlace, event_.place);
    slot.descendantValue = year;
  }
}
}  // namespace

void StartCollection(Program& program, NameStore& store, GedcomInput& input) {
  Console& console = program.console;
  console.Clear();
  console.Write("PLEASE WAIT");
  console.LineBreak();
  // Another run's pair is refused before anything is touched. A Tiny Tafel
  // holds only the surnames of this run's files: a pair that an interrupted
  // run left behind is not reopened.
  LockNameStoreFiles(store);
  RemoveNameStoreFiles(store);
  PrepareNameStore(store);
  OpenNameStore(store);
  console.LineBreak();
  program.SurnameTotal = 0;
  program.IndividualTotal = 0;
  program.SurnameList.clear();
  SurnameScan(program, store, input, true).Run();
}

void ContinueCollection(Program& program, NameStore& store, GedcomInput& input) {
  SurnameScan(program, store, input, false).Run();
}

}  // namespace kestro
