/*
 * Builds the match report as lines handed to a ReportSink. Your file goes first through
 * YourVisitor, and EndYours indexes its surname lines by soundex code. Each other file then goes
 * through BeginTheirs, TheirVisitor and EndTheirs: every surname line of theirs is looked up in
 * that index and scored, and a Tafel's pairs are written when that Tafel ends. Finish adds the
 * totals, the best matches across all files and each file's deviations. All state lives in one
 * MatchReport::State, and its visitor callbacks capture that state by reference.
 */
#include "match/match_report.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "platform/cp437.h"
#include "platform/utf8.h"

namespace kestro {
namespace {

// The length of the "Best matches:" list that OfferBest fills.
constexpr std::size_t kBestMatches = 20;
// A Tafel's matches listed at most, and its header lines kept: the memory
// stays bounded whatever a file holds.
constexpr std::size_t kListedMatches = 2000;
constexpr std::size_t kKeptHeaderLines = 100;

// One of your surname lines.
struct YourLine {
  std::string text;
  std::string surname;
  SurnameKeys keys;
  std::optional<YearRange> range;  // nothing for a bad year: never matched
  int marks = 0;
  PlaceFieldSet places;
};

// A listed pair: your line, and their line as written.
struct Match {
  int score = 0;
  // The lowest code both lines share, because TakeTheirs walks the codes lowest first and the
  // stamp stops a later code from pairing the same lines again.
  SoundexKey code = 0;
  std::uint32_t yours = 0;
  std::string theirs;
  // Offset and length of their surname, taken from where the parsed surname lies in the line's
  // text, so they stay valid in this copy of that text.
  std::size_t surnameAt = 0;
  std::size_t surnameSize = 0;
  std::string_view TheirSurname() const {
    return std::string_view(theirs).substr(surnameAt, surnameSize);
  }
};

struct BestMatch {
  int score = 0;
  std::string where;  // "OTHER.TT, Tafel 2"
  // An index into State::yours, which is cleared only when your file begins a Tafel, so it still
  // names the line when Finish prints it.
  std::uint32_t yours = 0;
  std::string theirs;
};

// "1 Tafel", "2 Tafels".
std::string Counted(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The score is right-aligned in two places and followed by two blanks: 7 gives " 7  " and then
// your line.
std::string ScoreLine(int score, std::string_view yours) {
  char number[8];
  std::snprintf(number, sizeof number, "%2d  ", score);
  return number + std::string(yours);
}

std::string TheirLine(std::string_view theirs) { return "    " + std::string(theirs); }

// True for a C0 control or DEL as one byte, or for a C1 control encoded as C2 followed by 80 to
// 9F. Continuation bytes are 80 or above, so they never count as C0 controls.
bool IsControl(std::string_view utf8, std::size_t at) {
  const auto byte = static_cast<unsigned char>(utf8[at]);
  if (byte < 0x20 || byte == 0x7F) return true;
  // U+0080 to U+009F, the C1 controls.
  return byte == 0xC2 && at + 1 < utf8.size() && static_cast<unsigned char>(utf8[at + 1]) < 0xA0;
}

bool NeedsGlyphs(std::string_view utf8) {
  for (std::size_t at = 0; at < utf8.size(); ++at) {
    if (IsControl(utf8, at)) return true;
  }
  return false;
}

}  // namespace

struct MatchReport::State {
  ReportSink sink;
  TafelVisitor yourVisitor;
  TafelVisitor theirVisitor;

  // Yours, and for each code the indexes of your lines that have it:
  // codeLines[codeStart[c]] to codeLines[codeStart[c + 1]].
  std::vector<YourLine> yours;
  // This has kSoundexKeys + 1 entries, so codeStart[c + 1] always exists as the end of code c's
  // run.
  std::vector<std::uint32_t> codeStart;
  std::vector<std::uint32_t> codeLines;
  // Your lines already paired with their current line carry its stamp.
  std::vector<std::uint32_t> seen;
  // The stamp rises once per surname line of theirs, so `seen` needs clearing only when the
  // counter wraps.
  std::uint32_t stamp = 0;

  // The file and Tafel being read.
  std::string fileName;
  int tafelNumber = 0;
  bool tafelOpen = false;
  std::vector<std::string> header;
  std::vector<Match> matches;
  std::int64_t unlisted = 0;  // matches of this Tafel beyond kListedMatches

  // Totals.
  std::int64_t tafels = 0;
  std::int64_t surnameLines = 0;
  std::int64_t files = 0;
  std::int64_t matchCount = 0;
  std::int64_t tafelsWithMatches = 0;
  std::vector<BestMatch> best;  // by score, ties in the order listed
  std::vector<std::pair<std::string, Deviations>> deviations;

  void Write(std::string_view line) {
    if (NeedsGlyphs(line)) sink(ReportText(line));
    else sink(line);
  }
  void TakeYours(const TafelLine& line);
  void IndexYours();
  void TakeTheirs(const TafelLine& line);
  void AddMatch(Match match);
  void KeepBest(std::size_t keep);
  void EndTafel();
  void OfferBest(const Match& match);
};

// Each surname line is stored with its keys, year range, marks and place fields worked out once,
// so TakeTheirs reuses them for every line of theirs.
void MatchReport::State::TakeYours(const TafelLine& line) {
  if (line.kind != TafelLineKind::kSurname) return;
  const SurnameLine& surname = line.surname;
  YourLine& yours_ = yours.emplace_back();
  yours_.text = line.text;
  yours_.surname = surname.surname;
  yours_.keys = SurnameKeysOf(surname.surname);
  yours_.range = YearRangeOf(surname.ancestorYear, surname.descendantYear);
  yours_.marks = InterestMarks(surname);
  yours_.places = PlaceFields(surname.ancestorPlace, surname.descendantPlace);
}

void MatchReport::State::IndexYours() {
  // Counted first, then placed: one array for all codes.
  codeStart.assign(kSoundexKeys + 1, 0);
  for (const YourLine& line : yours) {
    if (!line.range) continue;
    for (std::size_t i = 0; i < line.keys.codeCount; ++i) ++codeStart[line.keys.codes[i] + 1];
  }
  // Running sum: in that example, codeStart[3] = 0, codeStart[4] = codeStart[5] = 2 and
  // codeStart[6] = 3, so codeLines is [0, 1, 1], with code 5's run at position 2.
  for (std::size_t code = 0; code < kSoundexKeys; ++code) codeStart[code + 1] += codeStart[code];
  codeLines.resize(codeStart[kSoundexKeys]);
  std::vector<std::uint32_t> placed(codeStart.begin(), codeStart.end() - 1);
  for (std::uint32_t index = 0; index < yours.size(); ++index) {
    const YourLine& line = yours[index];
    if (!line.range) continue;
    for (std::size_t i = 0; i < line.keys.codeCount; ++i) {
      codeLines[placed[line.keys.codes[i]]++] = index;
    }
  }
  seen.assign(yours.size(), 0);
}

// WARNING: this runs for every surname line of every other file; please
// benchmark any change (bench/match_bench.sh).
void MatchReport::State::TakeTheirs(const TafelLine& line) {
  if (line.kind == TafelLineKind::kHeader) {
    // A header line is kept only when its first character is one of these letters, and at most
    // kKeptHeaderLines are kept per Tafel.
    const bool shown = std::string_view("NATSBCDFR").find(line.text[0]) != std::string_view::npos;
    if (shown && header.size() < kKeptHeaderLines) header.emplace_back(line.text);
    return;
  }
  const SurnameLine& surname = line.surname;
  // An empty codeLines means no line of yours has both a range and a code, so no pair is possible.
  if (surname.badYear || codeLines.empty()) return;
  const SurnameKeys keys = SurnameKeysOf(surname.surname);
  if (keys.codeCount == 0) return;
  const YearRange range = *YearRangeOf(surname.ancestorYear, surname.descendantYear);
  // On wrap-around, `seen` is reset and counting restarts at 1, so an old stamp can never match.
  if (++stamp == 0) {
    std::fill(seen.begin(), seen.end(), 0);
    stamp = 1;
  }
  std::optional<PlaceFieldSet> places;  // worked out at the first pair
  // Codes lowest first: a pair that shares two is listed under the lower.
  for (std::size_t c = 0; c < keys.codeCount; ++c) {
    const SoundexKey code = keys.codes[c];
    for (std::uint32_t at = codeStart[code]; at < codeStart[code + 1]; ++at) {
      const std::uint32_t index = codeLines[at];
      // Because the line is marked before the range test, a line of yours rejected under one code
      // is not tested again under a later shared code.
      if (seen[index] == stamp) continue;
      seen[index] = stamp;
      const YourLine& yours_ = yours[index];
      if (!RangesMeet(*yours_.range, range)) continue;
      // Their place fields are worked out at most once per line, and only after some line of yours
      // passes the year test.
      if (!places) places = PlaceFields(surname.ancestorPlace, surname.descendantPlace);
      PairFacts facts{.sameSurname = SameSurname(yours_.keys, keys),
                      .sharedPlace = SharePlace(yours_.places, *places),
                      .overlap = RangesOverlap(*yours_.range, range),
                      .marks = yours_.marks + InterestMarks(surname)};
      if (!MatchListed(facts)) continue;
      AddMatch(Match{.score = MatchScore(facts),
                     .code = code,
                     .yours = index,
                     .theirs = std::string(line.text),
                     .surnameAt = static_cast<std::size_t>(surname.surname.data() - line.text.data()),
                     .surnameSize = surname.surname.size()});
    }
  }
}

// Trimming only at 2 * kListedMatches keeps memory bounded while sorting once per kListedMatches
// additions.
void MatchReport::State::AddMatch(Match match) {
  ++matchCount;
  matches.push_back(std::move(match));
  // Past twice the listed number, only the best stay.
  if (matches.size() >= 2 * kListedMatches) KeepBest(kListedMatches);
}

// Sorts the Tafel's matches in listing order and keeps the first `keep`.
void MatchReport::State::KeepBest(std::size_t keep) {
  // Listing order: higher score first, then lower code, their surname, your surname, their line
  // and your line.
  const auto before = [this](const Match& a, const Match& b) {
    if (a.score != b.score) return a.score > b.score;
    if (a.code != b.code) return a.code < b.code;
    if (a.TheirSurname() != b.TheirSurname()) return a.TheirSurname() < b.TheirSurname();
    const YourLine& mineA = yours[a.yours];
    const YourLine& mineB = yours[b.yours];
    if (mineA.surname != mineB.surname) return mineA.surname < mineB.surname;
    if (a.theirs != b.theirs) return a.theirs < b.theirs;
    return mineA.text < mineB.text;
  };
  std::sort(matches.begin(), matches.end(), before);
  // What is cut is counted in `unlisted` and shown as "and N more matches".
  if (matches.size() > keep) {
    unlisted += static_cast<std::int64_t>(matches.size() - keep);
    matches.resize(keep);
  }
}

// The tafelOpen guard makes the call from EndTheirs write nothing once endTafel has closed the
// Tafel. A Tafel without pairs writes nothing at all.
void MatchReport::State::EndTafel() {
  if (!tafelOpen) return;
  tafelOpen = false;
  if (matches.empty()) return;
  ++tafelsWithMatches;
  KeepBest(kListedMatches);
  Write("");
  Write(fileName + ", Tafel " + std::to_string(tafelNumber));
  for (const std::string& line : header) Write(line);
  for (const Match& match : matches) {
    Write(ScoreLine(match.score, yours[match.yours].text));
    Write(TheirLine(match.theirs));
    // Only the pairs kept in the listing compete for the best list, and they are offered in
    // listing order.
    OfferBest(match);
  }
  if (unlisted > 0) Write("  and " + Counted(unlisted, "more match", "more matches"));
}

// `best` stays sorted from high score to low. A new match goes before the first kept one with a
// lower score, so after every equal one: 9, 7, 7 plus a new 7 gives 9, 7, 7, 7.
void MatchReport::State::OfferBest(const Match& match) {
  // Offered in the order listed: a tie never pushes out an earlier one.
  if (best.size() == kBestMatches && best.back().score >= match.score) return;
  auto at = std::find_if(best.begin(), best.end(),
                         [&](const BestMatch& kept) { return kept.score < match.score; });
  best.insert(at, BestMatch{.score = match.score,
                            .where = fileName + ", Tafel " + std::to_string(tafelNumber),
                            .yours = match.yours,
                            .theirs = match.theirs});
  if (best.size() > kBestMatches) best.pop_back();
}

MatchReport::MatchReport(ReportSink sink) : state_(std::make_unique<State>()) {
  State& state = *state_;
  state.sink = std::move(sink);
  // Only the last Tafel of your file is yours.
  state.yourVisitor.beginTafel = [&state](int) { state.yours.clear(); };
  state.yourVisitor.line = [&state](const TafelLine& line) { state.TakeYours(line); };
  // The file name set by BeginTheirs carries over to every Tafel of that file.
  state.theirVisitor.beginTafel = [&state](int number) {
    state.tafelNumber = number;
    state.tafelOpen = true;
    state.header.clear();
    state.matches.clear();
    state.unlisted = 0;
  };
  state.theirVisitor.line = [&state](const TafelLine& line) { state.TakeTheirs(line); };
  state.theirVisitor.endTafel = [&state] { state.EndTafel(); };
}

MatchReport::~MatchReport() = default;

const TafelVisitor& MatchReport::YourVisitor() { return state_->yourVisitor; }

// This must run after your file's last line and before any of theirs, because it builds the index
// that TakeTheirs searches. It writes a line such as "SMITH.TT, 12 surname lines".
void MatchReport::EndYours(std::string_view name, const Deviations& deviations) {
  State& state = *state_;
  state.IndexYours();
  state.Write(std::string(name) + ", " +
              Counted(static_cast<std::int64_t>(state.yours.size()), "surname line",
                      "surname lines"));
  if (deviations.count > 0) state.deviations.emplace_back(std::string(name), deviations);
}

void MatchReport::BeginTheirs(std::string_view name) {
  state_->fileName = name;
  state_->tafelOpen = false;
}

const TafelVisitor& MatchReport::TheirVisitor() { return state_->theirVisitor; }

void MatchReport::EndTheirs(const Deviations& deviations, int tafels, std::size_t surnameLines) {
  State& state = *state_;
  state.EndTafel();
  state.tafels += tafels;
  state.surnameLines += static_cast<std::int64_t>(surnameLines);
  ++state.files;
  if (deviations.count > 0) state.deviations.emplace_back(state.fileName, deviations);
}

// An unreadable file adds only a deviation and counts in none of the totals.
void MatchReport::Unreadable(std::string_view name) {
  Deviations deviations;
  deviations.Add("cannot be read");
  state_->deviations.emplace_back(std::string(name), std::move(deviations));
}

void MatchReport::Finish() {
  State& state = *state_;
  state.Write("");
  state.Write("Read " + Counted(state.tafels, "Tafel", "Tafels") + " with " +
              Counted(state.surnameLines, "surname line", "surname lines") + " in " +
              Counted(state.files, "file", "files") + ": " +
              Counted(state.matchCount, "match", "matches") + " in " +
              Counted(state.tafelsWithMatches, "Tafel", "Tafels"));
  if (!state.best.empty()) {
    state.Write("");
    state.Write("Best matches:");
    for (const BestMatch& match : state.best) {
      state.Write(match.where);
      state.Write(ScoreLine(match.score, state.yours[match.yours].text));
      state.Write(TheirLine(match.theirs));
    }
  }
  for (const auto& [name, deviations] : state.deviations) {
    state.Write("");
    state.Write("Deviations in " + name + ": " + std::to_string(deviations.count));
    for (const std::string& entry : deviations.listed) state.Write("  " + entry);
    // A file's deviation count can exceed its listed entries, and only the difference is reported.
    if (deviations.count > deviations.listed.size()) {
      state.Write("  and " + std::to_string(deviations.count - deviations.listed.size()) +
                  " more");
    }
  }
}

std::int64_t MatchReport::matches() const { return state_->matchCount; }

// When the text has no control it is returned unchanged. Otherwise the text up to the first
// control is copied, and the rest is taken byte by byte.
std::string ReportText(std::string_view utf8) {
  const auto isControl = [&](std::size_t at) { return IsControl(utf8, at); };
  std::size_t at = 0;
  while (at < utf8.size() && !isControl(at)) ++at;
  if (at == utf8.size()) return std::string(utf8);
  std::string text(utf8.substr(0, at));
  for (; at < utf8.size(); ++at) {
    const auto byte = static_cast<unsigned char>(utf8[at]);
    // Both bytes of the C1 control are consumed, because the ++at here and the loop's increment
    // each skip one.
    if (byte == 0xC2 && isControl(at)) {
      AppendUtf8(text, U'\uFFFD');
      ++at;
    } else if (isControl(at)) {
      AppendUtf8(text, Cp437Glyph(byte));
    } else {
      text += static_cast<char>(byte);
    }
  }
  return text;
}

}  // namespace kestro
