// The surname collection: every individual's record (level 0 "... INDI")
// whose name has a surname counts once; its first name line that gives a
// surname names it, and its first birth or christening that gives a year
// dates it, with that event's place, in the surname's entry in the store.
//
// WARNING: the scan is performance-critical (files of a million individuals);
// please benchmark any changes you make to it.
#include "tafel/collection.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "common/high_byte.h"
#include "common/number_forms.h"
#include "common/starts_with.h"
#include "common/vector_bytes.h"
#include "gedcom/date_year.h"
#include "gedcom/gedcom_text.h"
#include "tafel/name_store.h"
#include "tafel/tafel_text.h"
#include "tafel/undated_surnames.h"

namespace kestro {
namespace {

// The value of a year text (four digits, or blanks for none).
int YearValue(std::string_view year) { return static_cast<int>(LeadingNumber(year)); }

// Capitals for the ASCII letters of eight bytes at once.
inline std::uint64_t UpperAscii(std::uint64_t bytes) {
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  const std::uint64_t low7 = bytes & (0x7F * kOnes);
  // Bit 7 of each byte: at least 'a', and above 'z'.
  const std::uint64_t fromA = low7 + (0x80 - 'a') * kOnes;
  const std::uint64_t pastZ = low7 + (0x80 - 'z' - 1) * kOnes;
  const std::uint64_t small = fromA & ~pastZ & ~bytes & (0x80 * kOnes);
  return bytes - (small >> 2);
}

// The entries of the surnames met in a scan, held in memory and written to
// the store when the scan ends (or the memory they may take is full): a
// common surname is looked up and rewritten in the store once rather than
// once per bearer, and a new one is looked up once and added without a
// second search. Only stored surnames are held, so what the store would
// answer is what the cache answers; beside them, with a count of 0, the
// surnames met without a dated bearer and not stored, which go to the
// estimate's table when the entries are written.
//
// A bearer mostly changes only the count, so each surname's key (its first
// 16 bytes), count and two year values sit in a 36-byte slot of an
// open-addressing table: a look-up touches one slot, and the entry itself
// only when a year moves.
class EntryCache {
 public:
  struct Slot {
    // The key's first 16 bytes (blank padded) and its length: a key of up
    // to 16 bytes, as most are, is told from the slot alone.
    std::array<char, 16> head{};
    std::uint32_t keySize = 0;
    std::uint32_t number = 0;  // entry index + 1; 0 for an empty slot
    std::uint32_t count = 0;   // the entry's personCount
    std::int32_t ancestorValue = 0;
    std::int32_t descendantValue = 0;
  };

  // `startsEmpty`: the store holds no entry yet (a new collection, not a
  // merge), so a key that this scan never added is not in it.
  EntryCache(NameStore& store, bool startsEmpty) : store_(store), slots_(kSlots) {
    if (startsEmpty) added_.assign(kAddedWords, 0);
  }

  // The slot of a stored surname, or of one met undated (count 0), or
  // nullptr. Its key stays for Store, Date and HoldUndated. `plain`, where
  // given: the surname is ASCII as the store cuts it (so that its key is its
  // capitals), and these are its bytes, blank padded to 16.
  Slot* Find(std::string_view surname, const std::uint64_t* plain) {
    if (plain != nullptr) {
      const std::uint64_t words[2] = {UpperAscii(plain[0]), UpperAscii(plain[1])};
      std::memcpy(head_.data(), words, 16);
      std::memcpy(key_.data(), words, 16);
      keySize_ = surname.size();
    } else {
      keySize_ = SurnameKeyOf(store_.encoding, surname, key_);
      SetField(head_, std::string_view(key_.data(), keySize_));
    }
    hash_ = Hash();
    for (std::size_t i = hash_ & (kSlots - 1);; i = (i + 1) & (kSlots - 1)) {
      Slot& slot = slots_[i];
      if (slot.number == 0) break;
      if (slot.keySize != keySize_ || std::memcmp(slot.head.data(), head_.data(), 16) != 0) continue;
      if (keySize_ <= 16) return &slot;
      const Held& held = held_[slot.number - 1];
      if (std::memcmp(keys_.data() + held.keyAt + 16, key_.data() + 16, keySize_ - 16) == 0) {
        return &slot;
      }
    }
    // A surname met for the first time needs no look-up in the store.
    if (!added_.empty() && !MayHold(added_, hash_)) return nullptr;
    if (FindKey(store_, std::string_view(key_.data(), keySize_)) != kStoreDone) return nullptr;
    return &Add(CurrentEntry(store_), store_.currentRecord);
  }

  // The entry of a slot; its personCount is kept in the slot until Flush.
  NameEntry& EntryOf(const Slot& slot) { return held_[slot.number - 1].entry; }

  // Holds a new entry under the key of the last Find, which did not find it.
  void Store(const NameEntry& entry) {
    Add(entry, 0);
    NoteAdded(hash_);
  }

  // The surname of the last Find, which held it as met undated, gets its
  // first dated bearer: `entry`.
  void Date(Slot& slot, const NameEntry& entry) {
    held_[slot.number - 1].entry = entry;
    slot.count = entry.personCount;
    slot.ancestorValue = YearValue(std::string_view(entry.ancestorYear.data(), 4));
    slot.descendantValue = YearValue(std::string_view(entry.descendantYear.data(), 4));
    NoteAdded(hash_);
  }

  // Holds the surname of the last Find, which did not find it, as met
  // without a dated bearer.
  void HoldUndated() { Add(NameEntry{}, 0); }

  // Writes every entry held to the store: a stored one to its record, the
  // new ones in key order, so that the index takes them page by page.
  // `last`: the cache is not used again.
  void Flush(bool last = false) {
    // The keys in order: the first 16 bytes of each as two numbers (the
    // bytes' order), the rest of the keys deciding ties.
    struct Ordered {
      std::uint64_t high;
      std::uint64_t low;
      std::uint32_t held;
    };
    std::vector<Ordered> added;
    std::vector<Ordered> undated;
    for (std::uint32_t i = 0; i < held_.size(); ++i) {
      const Held& held = held_[i];
      if (held.record == 0) {
        char head[16] = {};
        std::memcpy(head, keys_.data() + held.keyAt, held.keySize < 16 ? held.keySize : 16);
        std::uint64_t words[2];
        std::memcpy(words, head, 16);
        if constexpr (std::endian::native == std::endian::little) {
          words[0] = __builtin_bswap64(words[0]);
          words[1] = __builtin_bswap64(words[1]);
        }
        (slots_[held.slot].count == 0 ? undated : added).push_back({words[0], words[1], i});
        continue;
      }
      CurrentEntry(store_) = held.entry;
      RewriteEntry(store_, held.record, slots_[held.slot].count);
    }
    const auto byKey = [this](const Ordered& a, const Ordered& b) {
      if (a.high != b.high) return a.high < b.high;
      if (a.low != b.low) return a.low < b.low;
      return KeyOf(held_[a.held]) < KeyOf(held_[b.held]);
    };
    std::sort(added.begin(), added.end(), byKey);
    for (const Ordered& o : added) {
      const Held& held = held_[o.held];
      CurrentEntry(store_) = held.entry;
      AddEntry(store_, KeyOf(held), slots_[held.slot].count);
    }
    if (store_.undated != nullptr) {
      std::sort(undated.begin(), undated.end(), byKey);
      for (const Ordered& o : undated) {
        const Held& held = held_[o.held];
        // A key this scan never gave the table before is not there, unless
        // the table held others when the scan began.
        const bool mayBeThere = added_.empty() || MayHold(noted_, held.hash);
        if (NoteUndatedKey(*store_.undated, KeyOf(held), mayBeThere)) ++newlyWaiting_;
        if (!added_.empty()) {
          if (noted_.empty()) noted_.assign(kAddedWords, 0);
          SetBits(noted_, held.hash);
        }
      }
    }
    held_.clear();
    keys_.clear();
    if (!last) std::fill(slots_.begin(), slots_.end(), Slot{});
  }

  // After the last Flush: the estimate's count of the surnames waiting.
  // A merge walks the table, whose surnames from the files before may be
  // stored now.
  void CountWaiting(UndatedSurnames& undated) {
    if (added_.empty()) {
      CountWaitingSurnames(undated, store_);
    } else {
      undated.waiting += newlyWaiting_;
    }
  }

 private:
  struct Held {
    NameEntry entry;
    std::uint32_t keyAt;  // in keys_
    std::uint32_t keySize;
    std::uint32_t slot;
    long record;  // 0 for an entry not yet in the store
    std::uint64_t hash;
  };

  // Bounds the memory a file of very many surnames takes; the table stays at
  // most half full.
  static constexpr std::size_t kMostEntries = std::size_t{1} << 16;
  static constexpr std::size_t kSlots = kMostEntries * 2;

  // The keys this scan added, as a Bloom filter of 2^23 bits (a million
  // keys give a false "maybe", and so a look-up, one time in thirty).
  static constexpr std::size_t kAddedWords = std::size_t{1} << 17;
  static constexpr int kAddedProbes = 3;

  // The current key is stored now; where a flush before gave it to the
  // estimate's table as waiting, it waits no more.
  void NoteAdded(std::uint64_t hash) {
    if (added_.empty()) return;
    SetBits(added_, hash);
    if (MayHold(noted_, hash) && store_.undated != nullptr &&
        ForgetWaitingKey(*store_.undated, std::string_view(key_.data(), keySize_))) {
      --newlyWaiting_;
    }
  }
  static std::uint64_t BloomBit(std::uint64_t hash, int k) {
    const std::uint64_t step = (hash >> 32) | 1;
    return (hash + static_cast<std::uint64_t>(k) * step) & (kAddedWords * 64 - 1);
  }
  static void SetBits(std::vector<std::uint64_t>& bits, std::uint64_t hash) {
    for (int k = 0; k < kAddedProbes; ++k) {
      const std::uint64_t bit = BloomBit(hash, k);
      bits[bit >> 6] |= std::uint64_t{1} << (bit & 63);
    }
  }
  static bool MayHold(const std::vector<std::uint64_t>& bits, std::uint64_t hash) {
    if (bits.empty()) return false;
    for (int k = 0; k < kAddedProbes; ++k) {
      const std::uint64_t bit = BloomBit(hash, k);
      if ((bits[bit >> 6] >> (bit & 63) & 1) == 0) return false;
    }
    return true;
  }

  std::string_view KeyOf(const Held& held) const {
    return {keys_.data() + held.keyAt, held.keySize};
  }

  // The hash of the current key: its head (its first 16 bytes, blank
  // padded) and the bytes past it.
  std::uint64_t Hash() const {
    std::uint64_t words[2];
    std::memcpy(words, head_.data(), 16);
    std::uint64_t h = (0x9E3779B97F4A7C15ull ^ keySize_ ^ words[0]) * 0xC2B2AE3D27D4EB4Full;
    h = (h ^ (h >> 29) ^ words[1]) * 0x632BE59BD9B4E019ull;
    for (std::size_t i = 16; i < keySize_; i += 8) {
      std::uint64_t word = 0;
      std::memcpy(&word, key_.data() + i, keySize_ - i < 8 ? keySize_ - i : 8);
      h = (h ^ (h >> 31) ^ word) * 0xC2B2AE3D27D4EB4Full;
    }
    return h ^ (h >> 31);
  }

  // Takes a copy first: the entry may be the store's current entry, which a
  // flush overwrites.
  Slot& Add(NameEntry entry, long record) {
    if (held_.size() == kMostEntries) Flush();
    std::size_t i = hash_ & (kSlots - 1);
    while (slots_[i].number != 0) i = (i + 1) & (kSlots - 1);
    held_.push_back(Held{entry, static_cast<std::uint32_t>(keys_.size()),
                         static_cast<std::uint32_t>(keySize_), static_cast<std::uint32_t>(i),
                         record, hash_});
    keys_.append(key_.data(), keySize_);
    Slot& slot = slots_[i];
    slot.head = head_;
    slot.keySize = static_cast<std::uint32_t>(keySize_);
    slot.number = static_cast<std::uint32_t>(held_.size());
    slot.count = entry.personCount;
    slot.ancestorValue = YearValue(std::string_view(entry.ancestorYear.data(), 4));
    slot.descendantValue = YearValue(std::string_view(entry.descendantYear.data(), 4));
    return slot;
  }

  NameStore& store_;
  SurnameKey key_{};
  std::size_t keySize_ = 0;
  std::array<char, 16> head_{};
  std::uint64_t hash_ = 0;
  std::vector<Slot> slots_;
  std::vector<Held> held_;  // in the order first met
  std::string keys_;        // the keys of the entries held, one after another
  std::vector<std::uint64_t> added_;  // empty where the store did not start empty
  // The keys flushed to the estimate's table as undated, as a Bloom filter
  // like added_ (empty until the first; unused where added_ is: the table
  // then held others before).
  std::vector<std::uint64_t> noted_;
  std::int64_t newlyWaiting_ = 0;  // keys the flushes gave the table, waiting still
};

// More than any prefix the scan tests.
constexpr std::size_t kLineHead = 4096;
// The most of a name, date or place line the collection holds: the rest of
// a longer one is passed over, so that a line of gigabytes costs no more
// memory than this.
constexpr std::size_t kLineMost = 64 * 1024;

// The progress shown on the screen is written this many characters at once.
constexpr std::size_t kProgressWrite = 256;

// Whether a line is the tag `tag` (with its level), alone or before a blank:
// "1 CHRA" is no "1 CHR". Inline, with the tag's length known, so that a
// line costs a compare or two.
template <std::size_t N>
inline bool HasTag(std::string_view line, const char (&tag)[N]) {
  constexpr std::size_t kLength = N - 1;
  return line.size() >= kLength && std::memcmp(line.data(), tag, kLength) == 0 &&
         (line.size() == kLength || line[kLength] == ' ');
}

// Whether a level-0 line begins an individual's record ("0 @I1@ INDI").
bool IsIndividualRecord(std::string_view line) {
  while (!line.empty() && line.back() == ' ') line.remove_suffix(1);
  return line.ends_with(" INDI");
}

// Whether a surname text is taken as it stands: ASCII without GEDCOM's @,
// quotes or blanks at its ends, and no longer than the store keeps (as most
// are). Its bytes, blank padded to 16, go to `words`.
inline bool IsPlainSurname(std::string_view text, std::uint64_t (&words)[2]) {
  if (text.empty() || text.size() > kSurnameCharacters) return false;
  const char first = text.front();
  const char last = text.back();
  if (first == ' ' || first == '\t' || first == '"' || last == ' ' || last == '\t') return false;
  // Eight bytes at a time: no byte above 127, none an @.
  char bytes[16];
  std::memset(bytes, ' ', 16);
  CopyShort(bytes, text.data(), text.size());
  std::memcpy(words, bytes, 16);
  constexpr std::uint64_t kOnes = 0x0101010101010101ull;
  constexpr std::uint64_t kHigh = 0x80 * kOnes;
  std::uint64_t found = (words[0] | words[1]) & kHigh;
  for (const std::uint64_t word : words) {
    const std::uint64_t at = word ^ ('@' * kOnes);
    found |= (at - kOnes) & ~at & kHigh;
  }
  return found == 0;
}

class SurnameScan {
 public:
  // `selected`: the file is the selected file, whose set decides the Tiny
  // Tafel's text (not a merged one).
  SurnameScan(Program& program, TinyTafelState& tafel, NameStore& store, GedcomInput& input,
              bool selected)
      : program_(program),
        tafel_(tafel),
        store_(store),
        input_(input),
        lines_(input.Lines()),
        entries_(store, selected),
        selected_(selected) {}

  // Reads to the end line, writes the entries to the store and closes the
  // file. A file that ends without its end line has its last record
  // collected before the failure (62).
  void Run();

 private:
  // Where the lines of an individual's record stand.
  enum class Context { kOther, kName, kEvent };

  // The next line: whole where a rule looks at all of it, else as much as
  // the prefix tests need, so that a long line passes without being held.
  std::string_view Next() {
    const std::string_view line = lines_.NextLineHead(kLineHead);
    if (lines_.LineIsCut() && (StartsWith(line, "1 NAME") || StartsWith(line, "2 DATE") ||
                               StartsWith(line, "2 PLAC") || StartsWith(line, "2 SURN"))) {
      return lines_.WholeLineUpTo(kLineMost);
    }
    return line;
  }
  void ReadIndividualLine();
  void NameLine();
  void SurnameLine();
  // Ends the birth or christening being read: one with a year dates the
  // individual.
  void EndEvent();
  // Takes the individual whose record ended into the store.
  void EndRecord();
  // `undated`: the surname's slot where it was met before without a dated
  // bearer, or nullptr.
  void NewSurname(EntryCache::Slot* undated);
  void KnownSurname(EntryCache::Slot& slot);
  // The dots not yet shown, and the entries held, go out.
  void Finish() {
    WriteProgress();
    entries_.Flush(true);
  }
  // The estimate learns how many surnames wait for it.
  void CountWaiting() {
    if (store_.undated != nullptr) entries_.CountWaiting(*store_.undated);
  }
  // Puts the dots not yet shown on the screen.
  // The progress of a scan (a dot for each individual, each new surname
  // after its dot) goes to the screen a few hundred characters to a write.
  void WriteProgress() {
    if (progress_.empty()) return;
    TafelWrite(program_.console, tafel_.encoding, progress_);
    progress_.clear();
  }
  // Text of the file as the Tiny Tafel keeps it, cut to `limit` bytes
  // between two characters where it is UTF-8 and longer.
  void Keep(std::string& text, std::size_t limit) {
    // Most texts are ASCII, kept as they are without a call.
    if (HasHighByte(text)) KeepHighBytes(text, limit);
  }
  void KeepHighBytes(std::string& text, std::size_t limit);
  // The surname text as the quote rule leaves it: a quoted surname loses
  // its first and its last character.
  [[gnu::always_inline]] void TakeSurname(std::string_view text) {
    plain_ = IsPlainSurname(text, plainWords_);
    surname_.assign(text);
    if (plain_) {
      named_ = true;
    } else {
      KeepSurname();
    }
  }
  // The rest of TakeSurname for a surname that is not plain, in surname_.
  void KeepSurname();
  // The place of the individual's birth or christening, its doubled @
  // undone.
  const std::string& Place() {
    if (!placeUndone_) {
      if (place_.find('@') != std::string::npos) GedcomUndoubleAt(place_);
      placeUndone_ = true;
    }
    return place_;
  }

  Program& program_;
  TinyTafelState& tafel_;
  NameStore& store_;
  GedcomInput& input_;
  GedcomReader& lines_;
  EntryCache entries_;
  std::string_view line_;
  std::string progress_;  // not yet shown
  const bool selected_;

  // The individual being read. The texts are reused from one individual to
  // the next, so the scan does not allocate per line.
  bool inIndividual_ = false;
  bool counted_ = false;  // a name line with a slash pair or a surname line
  bool named_ = false;    // surname_ holds its surname
  bool plain_ = false;    // it is ASCII as the store cuts it
  std::uint64_t plainWords_[2] = {};  // then its bytes, blank padded
  std::string surname_;
  YearDigits digits_;
  std::string_view year_;  // in digits_, or empty
  std::string place_;
  bool placeUndone_ = true;  // its doubled @ undone
  Context context_ = Context::kOther;
  // The name line being read looks for its first surname line.
  bool surnameLineSeen_ = false;
  // The birth or christening being read: its first date and first place.
  bool eventDateSeen_ = false;
  bool eventPlaceSeen_ = false;
  YearDigits eventDigits_;
  std::string_view eventYear_;
  std::string eventPlace_;
  bool eventPlaceUndone_ = true;
};

void SurnameScan::Run() {
  // The selected file reads on from the line that ends its header record,
  // where the data begins; a merged file from its first line.
  line_ = Next();
  try {
    for (;; line_ = Next()) {
      if (line_.size() >= 2 && line_[0] == '0' && line_[1] == ' ') {
        if (IsEndLine(line_)) break;
        EndRecord();
        // Submitters, families, sources and the rest hold no individual.
        inIndividual_ = IsIndividualRecord(line_);
      } else if (inIndividual_) {
        ReadIndividualLine();
      }
    }
    EndRecord();
  } catch (const RunTimeError& error) {
    if (error.code != kErrorInputPastEnd) throw;
    EndRecord();
    Finish();
    throw;
  }
  Finish();
  CountWaiting();
  input_.Close();
}

void SurnameScan::ReadIndividualLine() {
  if (line_.size() < 5 || line_[1] != ' ') return;
  if (line_[0] == '1') {
    EndEvent();
    context_ = Context::kOther;
    // The tag's first letter picks the one compare that may match.
    const char tag = line_[2];
    if (tag == 'N' && HasTag(line_, "1 NAME")) {
      NameLine();
    } else if ((tag == 'B' || tag == 'C') && year_.empty() &&
               (HasTag(line_, "1 BIRT") || HasTag(line_, "1 CHR"))) {
      // The first birth or christening that gives a year dates the record.
      context_ = Context::kEvent;
      eventDateSeen_ = false;
      eventPlaceSeen_ = false;
      eventYear_ = {};
      eventPlace_.clear();
    }
    return;
  }
  if (line_[0] != '2' || context_ == Context::kOther) return;
  if (context_ == Context::kEvent) {
    // Programs put other lines (a type, an identifier, a source with its own
    // lines) before, between and after the date and the place, so the whole
    // event is read: the first date and the first place among its lines count.
    if (!eventDateSeen_ && HasTag(line_, "2 DATE")) {
      eventYear_ = YearText(GedcomValue(line_), eventDigits_);
      eventDateSeen_ = true;
    } else if (!eventPlaceSeen_ && HasTag(line_, "2 PLAC")) {
      eventPlace_.assign(GedcomValue(line_));
      // GEDCOM's doubled @ is undone before the text is cut between
      // characters; an ASCII place, never cut here, waits until it is used.
      eventPlaceUndone_ = HasHighByte(eventPlace_);
      if (eventPlaceUndone_) {
        GedcomUndoubleAt(eventPlace_);
        KeepHighBytes(eventPlace_, kPlaceSize);
      }
      eventPlaceSeen_ = true;
    }
  } else if (!surnameLineSeen_ && HasTag(line_, "2 SURN")) {
    SurnameLine();
  }
}

void SurnameScan::NameLine() {
  // The first name line that gives a surname names the individual; a
  // further one (a married name) is no second individual.
  if (named_) return;
  const std::size_t first = line_.find('/');
  const std::size_t second = first == std::string_view::npos ? first : line_.find('/', first + 1);
  if (second != std::string_view::npos) {
    counted_ = true;
    TakeSurname(line_.substr(first + 1, second - first - 1));
    if (named_) return;
  }
  // A name without a surname between slashes (as GEDCOM 7 writes names)
  // takes the first surname line among its own lines.
  context_ = Context::kName;
  surnameLineSeen_ = false;
}

void SurnameScan::SurnameLine() {
  surnameLineSeen_ = true;
  counted_ = true;
  TakeSurname(GedcomValue(line_));
}

void SurnameScan::KeepSurname() {
  GedcomUndoubleAt(surname_);
  if (!surname_.empty() && surname_.front() == '"') {
    surname_.erase(0, 1);
    if (!surname_.empty()) surname_.pop_back();
  }
  Keep(surname_, std::string::npos);
  // Blanks before and after are no part of the surname, which holds its
  // first 16 characters.
  const std::string_view cut = SurnameCut(tafel_.encoding, surname_);
  if (cut.size() != surname_.size()) {
    surname_.assign(std::string(cut));
  }
  named_ = !surname_.empty();
}

void SurnameScan::EndEvent() {
  if (context_ != Context::kEvent) return;
  context_ = Context::kOther;
  if (eventYear_.empty()) return;
  digits_ = eventDigits_;
  year_ = std::string_view(digits_.data(), digits_.size());
  place_.swap(eventPlace_);
  placeUndone_ = eventPlaceUndone_;
}

void SurnameScan::EndRecord() {
  if (!inIndividual_) return;
  inIndividual_ = false;
  EndEvent();
  context_ = Context::kOther;
  if (counted_) {
    progress_ += '.';
    if (progress_.size() >= kProgressWrite) WriteProgress();
    ++tafel_.IndividualTotal;
  }
  if (named_) {
    EntryCache::Slot* slot = entries_.Find(surname_, plain_ ? plainWords_ : nullptr);
    if (slot != nullptr && slot->count != 0) {
      KnownSurname(*slot);
    } else {
      NewSurname(slot);
    }
  }
  counted_ = false;
  named_ = false;
  year_ = {};
  place_.clear();
}

void SurnameScan::KeepHighBytes(std::string& text, std::size_t limit) {
  const CharSet set = input_.SetFor(text);
  // A selected file whose start held only ASCII is decided here, before
  // any text but ASCII has been kept.
  if (selected_ && !CharSetIsCp437Like(set)) tafel_.encoding = TafelEncoding::kUtf8;
  TafelTextFromFile(tafel_.encoding, set, text);
  if (tafel_.encoding == TafelEncoding::kUtf8 && text.size() > limit) {
    text.resize(TafelCutLength(tafel_.encoding, text, limit));
  }
}

void SurnameScan::NewSurname(EntryCache::Slot* undated) {
  // Without a year the surname waits for a bearer that has one, and the
  // estimate may find one for it.
  if (year_.size() < 4) {
    if (undated == nullptr && store_.undated != nullptr) entries_.HoldUndated();
    return;
  }
  ++tafel_.SurnameTotal;
  NameEntry entry = CurrentEntry(store_);
  entry.estimated = false;
  SetField(entry.surname, surname_);
  entry.ancestorInterest = ' ';
  entry.descendantInterest = ' ';
  SetField(entry.ancestorYear, year_);
  SetField(entry.descendantYear, year_);
  progress_ += surname_;
  const std::string& place = Place();
  SetField(entry.ancestorPlace, place);
  SetField(entry.descendantPlace, place);
  entry.personCount = 1;
  if (undated != nullptr) {
    entries_.Date(*undated, entry);
  } else {
    entries_.Store(entry);
  }
}

void SurnameScan::KnownSurname(EntryCache::Slot& slot) {
  // The count stops at its largest value rather than wrapping round.
  if (slot.count != std::numeric_limits<std::uint32_t>::max()) ++slot.count;
  if (year_.size() != 4) return;
  // Four digits, as YearText gives them.
  const int year = ((year_[0] - '0') * 10 + (year_[1] - '0')) * 100 + (year_[2] - '0') * 10 +
                   (year_[3] - '0');
  if (year < kLeastKnownYear) return;
  if (year < slot.ancestorValue) {
    NameEntry& entry = entries_.EntryOf(slot);
    SetField(entry.ancestorYear, year_);
    if (!place_.empty()) SetField(entry.ancestorPlace, Place());
    slot.ancestorValue = year;
  }
  if (year > slot.descendantValue) {
    NameEntry& entry = entries_.EntryOf(slot);
    SetField(entry.descendantYear, year_);
    if (!place_.empty()) SetField(entry.descendantPlace, Place());
    slot.descendantValue = year;
  }
}
}  // namespace

void StartCollection(Program& program, TinyTafelState& tafel, NameStore& store,
                     GedcomInput& input) {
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
  tafel.SurnameTotal = 0;
  tafel.IndividualTotal = 0;
  store.undated = std::make_shared<UndatedSurnames>();
  StartUndatedSurnames(*store.undated,
                       program.disk.PathForWriting(program.outputDirectory + kUndatedFileName),
                       program.selectedGedcomFile);
  SurnameScan(program, tafel, store, input, true).Run();
}

void ContinueCollection(Program& program, TinyTafelState& tafel, NameStore& store,
                        GedcomInput& input) {
  SurnameScan(program, tafel, store, input, false).Run();
}

}  // namespace kestro
