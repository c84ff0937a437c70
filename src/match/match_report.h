#pragma once
// The match report: your Tafel's surname lines against every Tafel of the
// other files, written line by line as the files are read. Yours are indexed
// by code; theirs stream through, and nothing of theirs is kept but the
// current Tafel's header and matches, the 20 best matches and each file's
// deviations.
//
//   MINE.TT, 3 surname lines
//
//   OTHER.TT, Tafel 2
//   N ... (its N A T S B C D F R lines as written)
//    7  your line
//       their line
//
//   Read 4 Tafels with 10 surname lines in 2 files: 5 matches in 2 Tafels
//
//   Best matches:
//   OTHER.TT, Tafel 2
//    7  your line
//       their line
//
//   Deviations in MINE.TT: 2
//     line 4: bad code
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "match/match_rules.h"
#include "match/tafel_reader.h"

namespace kestro {

// Receives the report a line at a time (UTF-8, without a line end).
using ReportSink = std::function<void(std::string_view line)>;

class MatchReport {
 public:
  explicit MatchReport(ReportSink sink);
  ~MatchReport();
  MatchReport(const MatchReport&) = delete;
  MatchReport& operator=(const MatchReport&) = delete;

  // Your file: what a reader of it is handed (the surname lines of its last
  // Tafel are yours), then its end, which writes the head line.
  const TafelVisitor& YourVisitor();
  void EndYours(std::string_view name, const Deviations& deviations);

  // Each other file once it is open: its beginning, what a reader of it is
  // handed, and its end with what the reader counted (a Tafel that a
  // failure left open ends there too).
  void BeginTheirs(std::string_view name);
  const TafelVisitor& TheirVisitor();
  void EndTheirs(const Deviations& deviations, int tafels, std::size_t surnameLines);
  // A file that cannot be opened: its deviation "cannot be read".
  void Unreadable(std::string_view name);

  // The totals, the best matches and the deviations.
  void Finish();

  // The matches listed so far.
  std::int64_t matches() const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

// A line of the report as shown and written: control characters become
// their visible CP437 glyphs, so nothing read from a file reaches a
// terminal as a control sequence.
std::string ReportText(std::string_view utf8);

}  // namespace kestro
