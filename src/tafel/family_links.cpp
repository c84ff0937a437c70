// The estimate's reading of a file: one pass over its records puts each
// dated individual's birth year, each family and each individual asked about
// into a scratch table; then the evidence of each individual asked about is
// looked up there, relative by relative.
//
// WARNING: the pass reads files of a million individuals; please benchmark
// (bench/estimate_bench.sh) any change you make to it.
#include "tafel/family_links.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "common/high_byte.h"
#include "gedcom/date_year.h"
#include "platform/scratch_table.h"
#include "tafel/scratch_values.h"
#include "tafel/tafel_text.h"

namespace kestro {
namespace {

// Lines are read up to this many bytes; a longer name or place is cut.
constexpr std::size_t kLineMost = 64 * 1024;
// Ids longer than this are told apart by their first bytes only.
constexpr std::size_t kIdMost = 250;

// The tag of a line "N TAG ..." (or "N @X@ TAG ..."), and its value: the
// text after the tag and one blank.
struct Tagged {
  char level = 0;
  std::string_view xref;
  std::string_view tag;
  std::string_view value;
};

Tagged Split(std::string_view line) {
  Tagged t;
  if (line.size() < 2 || line[1] != ' ') return t;
  t.level = line[0];
  std::string_view rest = line.substr(2);
  if (!rest.empty() && rest.front() == '@') {
    const std::size_t close = rest.find("@ ", 1);
    if (close == std::string_view::npos) return t;
    t.xref = rest.substr(0, close + 1);
    rest.remove_prefix(close + 2);
  }
  const std::size_t blank = rest.find(' ');
  t.tag = rest.substr(0, blank);
  if (blank != std::string_view::npos) t.value = rest.substr(blank + 1);
  return t;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The tables of the scratch file.
constexpr int kBirths = 0;    // id of a dated individual -> its birth year
constexpr int kFamilies = 1;  // id of a family -> Family
constexpr int kAsked = 2;     // number in file order -> Asked
constexpr int kTables = 3;

// Scratch keys: a kind letter, then the id with its length first, so that
// ids such as @I9@ and @I10@ sort in the order files usually hold them.
void SetIdKey(std::string& key, char kind, std::string_view id) {
  id = id.substr(0, kIdMost);
  key.assign(1, kind);
  key += static_cast<char>(id.size());
  key += id;
}
std::string IdKey(char kind, std::string_view id) {
  std::string key;
  SetIdKey(key, kind, id);
  return key;
}

// A family as the scratch table holds it.
struct Family {
  int marriage = 0;
  std::string husband;
  std::string wife;
  std::vector<std::string> children;
};

void SetFamilyValue(std::string& out, const Family& family) {
  out.clear();
  PutNumber(out, static_cast<std::uint32_t>(family.marriage));
  PutText(out, family.husband);
  PutText(out, family.wife);
  PutNumber(out, static_cast<std::uint32_t>(family.children.size()));
  for (const std::string& child : family.children) PutText(out, child);
}

Family FamilyFromValue(std::string_view bytes) {
  ValueReader in(bytes);
  Family family;
  family.marriage = static_cast<int>(in.Number());
  family.husband = in.Text();
  family.wife = in.Text();
  const std::uint32_t children = in.Number();
  for (std::uint32_t i = 0; i < children; ++i) family.children.push_back(in.Text());
  return family;
}

// An individual asked about, as the pass finds it in its record.
struct Asked {
  UndatedBearer bearer;
  int baptism = 0;
  int death = 0;
  bool burial = false;
  std::string childOf;                // its first FAMC family
  std::vector<std::string> spouseIn;  // its FAMS families
};

std::string AskedValue(const Asked& asked) {
  std::string out;
  PutText(out, asked.bearer.id);
  PutText(out, asked.bearer.name);
  PutText(out, asked.bearer.surname);
  PutText(out, asked.bearer.place);
  PutNumber(out, static_cast<std::uint32_t>(asked.baptism));
  PutNumber(out, static_cast<std::uint32_t>(asked.death));
  PutNumber(out, asked.burial ? 1 : 0);
  PutText(out, asked.childOf);
  PutNumber(out, static_cast<std::uint32_t>(asked.spouseIn.size()));
  for (const std::string& family : asked.spouseIn) PutText(out, family);
  return out;
}

Asked AskedFromValue(std::string_view bytes) {
  ValueReader in(bytes);
  Asked asked;
  asked.bearer.id = in.Text();
  asked.bearer.name = in.Text();
  asked.bearer.surname = in.Text();
  asked.bearer.place = in.Text();
  asked.baptism = static_cast<int>(in.Number());
  asked.death = static_cast<int>(in.Number());
  asked.burial = in.Number() != 0;
  asked.childOf = in.Text();
  const std::uint32_t families = in.Number();
  for (std::uint32_t i = 0; i < families; ++i) asked.spouseIn.push_back(in.Text());
  return asked;
}

std::string SequenceKey(std::uint32_t n) {
  std::string key = "T";
  for (int i = 3; i >= 0; --i) key += static_cast<char>(n >> (8 * i) & 0xFF);
  return key;
}

// The event of a record whose level-2 lines the pass is looking at.
enum class Event { kNone, kName, kBirth, kBaptism, kDeath, kBurial, kMarriage };

class LinkPass {
 public:
  LinkPass(TafelEncoding encoding, GedcomInput& input, ScratchTable& table,
           const std::function<bool(std::string_view)>& asked)
      : encoding_(encoding), input_(input), table_(table), asked_(asked) {}

  // Reads the file to its end line; gives the number of individuals asked
  // about.
  std::uint32_t Run();

 private:
  void StartRecord(const Tagged& line);
  void EndRecord();
  void IndividualLine(const Tagged& line);
  void FamilyLine(const Tagged& line);
  // Text of the file as the Tiny Tafel keeps it.
  void Keep(std::string& text) {
    if (HasHighByte(text)) TafelTextFromFile(encoding_, input_.SetFor(text), text);
  }

  const TafelEncoding encoding_;
  GedcomInput& input_;
  ScratchTable& table_;
  const std::function<bool(std::string_view)>& asked_;
  std::uint32_t askedCount_ = 0;
  std::string key_;    // reused for each record's key
  std::string value_;  // and value

  enum class Record { kOther, kIndividual, kFamily } record_ = Record::kOther;
  std::string id_;
  Event event_ = Event::kNone;
  bool eventDated_ = false;   // the event's first DATE was read
  bool eventPlaced_ = false;  // the event's first PLAC was read
  bool firstBirth_ = false;   // the event is the record's first BIRT or CHR

  // The individual being read.
  Asked person_;
  bool named_ = false;    // a name line gave its surname
  std::string nameLine_;  // a name line without a surname between slashes
  int births_ = 0;        // BIRT and CHR events so far
  int birthYear_ = 0;
  bool baptismSeen_ = false, deathSeen_ = false, burialSeen_ = false, childOfSeen_ = false;
  int burialYear_ = 0;

  // The family being read.
  Family family_;
  bool husbandSeen_ = false, wifeSeen_ = false, marriageSeen_ = false;
};

std::uint32_t LinkPass::Run() {
  GedcomReader& lines = input_.Lines();
  for (;;) {
    const std::string_view line = lines.NextLineHead(kLineMost);
    if (line.size() >= 2 && line[0] == '0' && line[1] == ' ') {
      EndRecord();
      if (IsEndLine(line)) break;
      StartRecord(Split(line));
      continue;
    }
    if (record_ == Record::kOther) continue;
    const Tagged tagged = Split(line);
    if (tagged.level == '1') {
      event_ = Event::kNone;
      eventDated_ = eventPlaced_ = false;
    } else if (tagged.level != '2' || event_ == Event::kNone) {
      continue;
    }
    if (record_ == Record::kIndividual) {
      IndividualLine(tagged);
    } else {
      FamilyLine(tagged);
    }
  }
  return askedCount_;
}

void LinkPass::StartRecord(const Tagged& line) {
  record_ = Record::kOther;
  event_ = Event::kNone;
  if (line.xref.empty()) return;
  if (line.tag == "INDI") {
    record_ = Record::kIndividual;
    // The texts are reused from one record to the next.
    person_.bearer.name.clear();
    person_.bearer.surname.clear();
    person_.bearer.place.clear();
    person_.baptism = person_.death = 0;
    person_.burial = false;
    person_.childOf.clear();
    person_.spouseIn.clear();
    named_ = false;
    nameLine_.clear();
    births_ = birthYear_ = burialYear_ = 0;
    baptismSeen_ = deathSeen_ = burialSeen_ = childOfSeen_ = false;
  } else if (line.tag == "FAM") {
    record_ = Record::kFamily;
    family_.marriage = 0;
    family_.husband.clear();
    family_.wife.clear();
    family_.children.clear();
    husbandSeen_ = wifeSeen_ = marriageSeen_ = false;
  } else {
    return;
  }
  id_.assign(line.xref);
}

void LinkPass::IndividualLine(const Tagged& line) {
  if (line.level == '1') {
    const std::string_view tag = line.tag;
    if (tag == "NAME") {
      if (named_) return;
      std::string_view value = line.value;
      const std::size_t first = value.find('/');
      const std::size_t second =
          first == std::string_view::npos ? first : value.find('/', first + 1);
      std::string surname;
      if (second != std::string_view::npos) surname = value.substr(first + 1, second - first - 1);
      // A quoted surname loses its first and its last character.
      if (!surname.empty() && surname.front() == '"') {
        surname.erase(0, 1);
        if (!surname.empty()) surname.pop_back();
      }
      if (surname.empty() || surname == " ") {
        // Without a surname between slashes, the name's SURN gives it.
        nameLine_.assign(value);
        event_ = Event::kName;
        return;
      }
      named_ = true;
      person_.bearer.surname = std::move(surname);
      person_.bearer.name.assign(value);
    } else if (tag == "BIRT" || tag == "CHR") {
      event_ = Event::kBirth;
      firstBirth_ = ++births_ == 1;
    } else if (tag == "BAPM") {
      if (!baptismSeen_) event_ = Event::kBaptism;
      baptismSeen_ = true;
    } else if (tag == "DEAT") {
      if (!deathSeen_) event_ = Event::kDeath;
      deathSeen_ = true;
    } else if (tag == "BURI") {
      if (!burialSeen_) event_ = Event::kBurial;
      burialSeen_ = true;
    } else if (tag == "FAMC") {
      if (!childOfSeen_) person_.childOf.assign(Trimmed(line.value));
      childOfSeen_ = true;
    } else if (tag == "FAMS") {
      person_.spouseIn.emplace_back(Trimmed(line.value));
    }
    return;
  }
  // A line of level 2 within an event.
  if (line.tag == "DATE") {
    if (eventDated_) return;
    eventDated_ = true;
    const int year = EventYear(line.value);
    switch (event_) {
      case Event::kBirth:
        if (birthYear_ == 0) birthYear_ = year;
        break;
      case Event::kBaptism:
        person_.baptism = year;
        break;
      case Event::kDeath:
        person_.death = year;
        break;
      case Event::kBurial:
        burialYear_ = year;
        break;
      default:
        break;
    }
  } else if (line.tag == "PLAC") {
    if (event_ != Event::kBirth || !firstBirth_ || eventPlaced_) return;
    eventPlaced_ = true;
    person_.bearer.place.assign(line.value);
  } else if (line.tag == "SURN" && event_ == Event::kName && !named_) {
    const std::string_view surname = Trimmed(line.value);
    if (surname.empty()) return;
    named_ = true;
    person_.bearer.surname.assign(surname);
    person_.bearer.name = nameLine_;
    event_ = Event::kNone;
  }
}

void LinkPass::FamilyLine(const Tagged& line) {
  if (line.level == '1') {
    if (line.tag == "HUSB") {
      if (!husbandSeen_) family_.husband.assign(Trimmed(line.value));
      husbandSeen_ = true;
    } else if (line.tag == "WIFE") {
      if (!wifeSeen_) family_.wife.assign(Trimmed(line.value));
      wifeSeen_ = true;
    } else if (line.tag == "CHIL") {
      family_.children.emplace_back(Trimmed(line.value));
    } else if (line.tag == "MARR") {
      if (!marriageSeen_) event_ = Event::kMarriage;
      marriageSeen_ = true;
    }
    return;
  }
  if (line.tag == "DATE" && !eventDated_) {
    eventDated_ = true;
    family_.marriage = EventYear(line.value);
  }
}

void LinkPass::EndRecord() {
  const Record record = record_;
  record_ = Record::kOther;
  if (record == Record::kFamily) {
    SetIdKey(key_, 'F', id_);
    SetFamilyValue(value_, family_);
    table_.Put(kFamilies, key_, value_);
    return;
  }
  if (record != Record::kIndividual) return;
  if (birthYear_ != 0) {
    SetIdKey(key_, 'I', id_);
    value_.clear();
    PutNumber(value_, static_cast<std::uint32_t>(birthYear_));
    table_.Put(kBirths, key_, value_);
    return;
  }
  if (!named_) return;
  Keep(person_.bearer.surname);
  if (person_.bearer.surname.empty() || !asked_(person_.bearer.surname)) return;
  person_.bearer.id = id_;
  Keep(person_.bearer.name);
  Keep(person_.bearer.place);
  // A death without a year gives way to the burial.
  if (person_.death == 0 && burialYear_ != 0) {
    person_.death = burialYear_;
    person_.burial = true;
  }
  table_.Put(kAsked, SequenceKey(askedCount_++), AskedValue(person_));
}

// The evidence of one individual asked about, from the table.
class EvidenceLookup {
 public:
  explicit EvidenceLookup(ScratchTable& table) : table_(table) {}

  Evidence Of(const Asked& asked);

 private:
  // A dated individual's birth year, or 0.
  int BirthYear(std::string_view id) {
    if (id.empty() || !table_.Get(kBirths, IdKey('I', id), value_)) return 0;
    return static_cast<int>(ValueReader(value_).Number());
  }
  bool FamilyOf(std::string_view id, Family& family) {
    if (id.empty() || !table_.Get(kFamilies, IdKey('F', id), value_)) return false;
    family = FamilyFromValue(value_);
    return true;
  }
  static EvidenceFact Fact(int year, std::string relative = {}, int places = 0) {
    EvidenceFact fact;
    fact.year = year;
    fact.relative = std::move(relative);
    fact.places = places;
    return fact;
  }

  ScratchTable& table_;
  std::string value_;
};

Evidence EvidenceLookup::Of(const Asked& asked) {
  using Kind = EvidenceKind;
  const std::string& self = asked.bearer.id;
  Evidence evidence;
  if (asked.baptism != 0) evidence[Kind::kBaptism] = Fact(asked.baptism);
  if (asked.death != 0) {
    evidence[Kind::kDeath] = Fact(asked.death);
    evidence[Kind::kDeath]->burial = asked.burial;
  }

  Family family;
  if (FamilyOf(asked.childOf, family)) {
    if (const int year = BirthYear(family.wife)) evidence[Kind::kMother] = Fact(year, family.wife);
    if (const int year = BirthYear(family.husband)) {
      evidence[Kind::kFather] = Fact(year, family.husband);
    }
    // The nearest dated sibling; of two as near, the one listed first.
    const auto& children = family.children;
    const auto own = std::find(children.begin(), children.end(), self);
    if (own != children.end()) {
      const auto at = static_cast<long>(own - children.begin());
      const auto size = static_cast<long>(children.size());
      for (long distance = 1; distance < size && !evidence[Kind::kSibling]; ++distance) {
        for (const long place : {at - distance, at + distance}) {
          if (place < 0 || place >= size) continue;
          if (const int year = BirthYear(children[place])) {
            evidence[Kind::kSibling] = Fact(year, children[place], static_cast<int>(place - at));
            break;
          }
        }
      }
    }
  }

  bool spouseTaken = false;
  for (const std::string& id : asked.spouseIn) {
    if (!FamilyOf(id, family)) continue;
    if (family.marriage != 0 &&
        (!evidence[Kind::kMarriage] || family.marriage < evidence[Kind::kMarriage]->year)) {
      evidence[Kind::kMarriage] = Fact(family.marriage);
    }
    for (const std::string& child : family.children) {
      if (child == self) continue;
      const int year = BirthYear(child);
      if (year == 0) continue;
      if (!evidence[Kind::kFirstChild] || year < evidence[Kind::kFirstChild]->year) {
        evidence[Kind::kFirstChild] = Fact(year, child);
      }
      if (!evidence[Kind::kLastChild] || year > evidence[Kind::kLastChild]->year) {
        evidence[Kind::kLastChild] = Fact(year, child);
      }
    }
    // The spouse of the first family with another partner; undated, none.
    if (spouseTaken) continue;
    const std::string& partner = !family.husband.empty() && family.husband != self ? family.husband
                                 : family.wife != self                             ? family.wife
                                                                                   : family.husband;
    if (partner.empty() || partner == self) continue;
    spouseTaken = true;
    if (const int year = BirthYear(partner)) evidence[Kind::kSpouse] = Fact(year, partner);
  }
  return evidence;
}

}  // namespace

int EventYear(std::string_view dateValue) {
  const int year = DateYear(dateValue);
  return year >= kLeastKnownYear ? year : 0;
}

void ReadUndatedBearers(TafelEncoding encoding, GedcomInput& input,
                        const std::filesystem::path& scratch,
                        const std::function<bool(std::string_view surname)>& asked,
                        const std::function<void(const UndatedBearer&)>& bearer) {
  {
    ScratchTable table(scratch, kTables);
    const std::uint32_t count = LinkPass(encoding, input, table, asked).Run();
    input.Close();
    EvidenceLookup lookup(table);
    std::string value;
    for (std::uint32_t n = 0; n < count; ++n) {
      if (!table.Get(kAsked, SequenceKey(n), value)) continue;
      Asked person = AskedFromValue(value);
      person.bearer.estimate = EstimateBirthYear(lookup.Of(person));
      bearer(person.bearer);
    }
  }
  ScratchTable::Remove(scratch);
}

}  // namespace kestro
