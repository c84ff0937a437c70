#pragma once
// The birth year of an undated individual estimated from the dated events of
// its own record and of its relatives in the same file. The evidence table
// (which events count, the guess and the bounds each gives) lives in
// estimate_rule.cpp and nowhere else.
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "gedcom/date_year.h"

namespace kestro {

// The kinds of evidence, in the order of the table: the guess is that of the
// first kind present, and among equal bounds the first kind names the move.
enum class EvidenceKind : std::size_t {
  kBaptism,     // own first BAPM
  kSibling,     // the nearest dated sibling of the first FAMC family
  kMother,      // WIFE of the first FAMC family
  kFather,      // HUSB of the first FAMC family
  kMarriage,    // the earliest year of the first MARR of each FAMS family
  kFirstChild,  // the earliest born child of the FAMS families
  kLastChild,   // the latest born child of the FAMS families
  kSpouse,      // the other partner of the first FAMS family with one
  kDeath,       // own first DEAT with a year, else own first BURI
};
inline constexpr std::size_t kEvidenceKinds = 9;

// One piece of evidence: a year and, for a relative, its record id.
struct EvidenceFact {
  int year = 0;
  std::string relative;  // "@I7@"; empty for the individual's own events
  int places = 0;        // a sibling: how many places later in the CHIL list (earlier < 0)
  bool burial = false;   // death evidence taken from a burial
};

// What is known of one individual; a missing kind is no evidence.
struct Evidence {
  std::array<std::optional<EvidenceFact>, kEvidenceKinds> facts;

  std::optional<EvidenceFact>& operator[](EvidenceKind kind) {
    return facts[static_cast<std::size_t>(kind)];
  }
  const std::optional<EvidenceFact>& operator[](EvidenceKind kind) const {
    return facts[static_cast<std::size_t>(kind)];
  }
};

// An estimated year and the evidence behind it, as NAME.EST shows it:
// "mother @I2@ born 1815 + 23, moved to 1837 by marriage 1847 - 10".
struct BirthEstimate {
  int year = 0;
  std::string evidence;
};

// The guess of the first kind of evidence present, moved into the range that
// all the evidence allows. Nothing when there is no evidence, when the
// bounds contradict each other or when the estimate falls below
// kLeastKnownYear; evidence below that year is passed over.
std::optional<BirthEstimate> EstimateBirthYear(const Evidence& evidence);

// A year as four digits (0950).
std::string FourDigitYear(int year);

}  // namespace kestro
