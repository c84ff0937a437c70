#pragma once
// The state of option 4: the submitter header's values and flags, the Tiny
// Tafel's encoding and the totals of the surname collection. Option 4's run
// (TinyTafelRun) owns it from the first file chosen for the option to the
// option's end, so a file chosen again after Esc at the header starts from
// the values as they were left. Fields are named as KESTRO's documentation
// names the values.
#include <cstdint>
#include <string>
#include <vector>

#include "tafel/tafel_text.h"

namespace kestro {

struct TinyTafelState {
  // Submitter header.
  // A file named a submitter: the shutdown sequence removes the scratch pair.
  bool SubmitterMention = false;
  bool YearAtEnd = false;
  std::string TinyTafelFile;
  // R at "NAME.TT exists": the Tiny Tafel replaces the file rather than
  // being appended to it.
  bool tinyTafelReplacesFile = false;
  // Header fields typed (in UTF-8) while the submitter is still being read
  // from the file: they become the Tiny Tafel's text, as typed text, once
  // the file's set has decided it (headerTextKept); from then on typed
  // fields are kept at once.
  std::vector<std::string*> typedHeaderFields;
  bool headerTextKept = false;
  std::string SubmitterName, SubmitterStreet, SubmitterCity, SubmitterState, SubmitterZip,
      SubmitterPhone, SubmitterComment;
  std::string CommService, BulletinBoard, CommSettings, DisketteFormat, FileFormat;

  // The Tiny Tafel's text: UTF-8 when the selected file is in a set other
  // than CP437 and ASCII.
  TafelEncoding encoding = TafelEncoding::kCp437;

  // Surname collection.
  std::int64_t SurnameTotal = 0;
  std::int64_t IndividualTotal = 0;
  bool Merged = false;
  std::string MergedFile;
  std::int64_t SurnameTotalBeforeMerge = 0;
  std::int64_t IndividualTotalBeforeMerge = 0;
};

}  // namespace kestro
