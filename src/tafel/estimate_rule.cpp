#include "tafel/estimate_rule.h"

#include <climits>
#include <cstdio>

namespace kestro {
namespace {

constexpr int kNone = INT_MIN;

// A row of the evidence table: the guess and the two bounds as offsets from
// the evidence's year (kNone: the kind gives none). A sibling's guess moves
// by perPlace years for each place it stands later in the CHIL list. The
// constants were fitted on real files, each dated person's own year hidden.
struct Row {
  EvidenceKind kind;
  int guess;
  int perPlace;
  int earliest;
  int latest;
};

constexpr Row kTable[kEvidenceKinds] = {
    {EvidenceKind::kBaptism, 0, 0, kNone, 0},
    {EvidenceKind::kSibling, 0, -2, kNone, kNone},
    {EvidenceKind::kMother, 23, 0, 14, 50},
    {EvidenceKind::kFather, 30, 0, 14, 80},
    {EvidenceKind::kMarriage, -23, 0, -60, -10},
    {EvidenceKind::kFirstChild, -25, 0, kNone, -14},
    {EvidenceKind::kLastChild, kNone, 0, -80, kNone},
    {EvidenceKind::kSpouse, 0, 0, -30, 30},
    {EvidenceKind::kDeath, -65, 0, -110, 0},
};

std::string Label(EvidenceKind kind, const EvidenceFact& fact) {
  switch (kind) {
    case EvidenceKind::kBaptism:
      return "baptism";
    case EvidenceKind::kSibling:
      return "sibling " + fact.relative + " born";
    case EvidenceKind::kMother:
      return "mother " + fact.relative + " born";
    case EvidenceKind::kFather:
      return "father " + fact.relative + " born";
    case EvidenceKind::kMarriage:
      return "marriage";
    case EvidenceKind::kFirstChild:
    case EvidenceKind::kLastChild:
      return "child " + fact.relative + " born";
    case EvidenceKind::kSpouse:
      return "spouse " + fact.relative + " born";
    case EvidenceKind::kDeath:
      return fact.burial ? "burial" : "death";
  }
  return "";
}

// "mother @I7@ born 1800 + 23": the evidence, its year and the offset.
std::string EvidenceText(EvidenceKind kind, const EvidenceFact& fact, int offset) {
  std::string text = Label(kind, fact) + " " + FourDigitYear(fact.year);
  if (offset > 0) text += " + " + std::to_string(offset);
  if (offset < 0) text += " - " + std::to_string(-offset);
  return text;
}

// A bound or the guess: its year and the evidence that gives it.
struct Figure {
  int year = 0;
  std::string text;
};

}  // namespace

std::string FourDigitYear(int year) {
  char text[16];
  std::snprintf(text, sizeof text, "%04d", year);
  return text;
}

std::optional<BirthEstimate> EstimateBirthYear(const Evidence& evidence) {
  std::optional<Figure> guess, earliest, latest;
  for (const Row& row : kTable) {
    const std::optional<EvidenceFact>& fact = evidence[row.kind];
    if (!fact || fact->year < kLeastKnownYear) continue;
    if (!guess && row.guess != kNone) {
      const int offset = row.guess + row.perPlace * fact->places;
      guess = Figure{fact->year + offset, EvidenceText(row.kind, *fact, offset)};
    }
    // Strict comparisons: among equal bounds the first in the table counts.
    if (row.earliest != kNone && (!earliest || fact->year + row.earliest > earliest->year)) {
      earliest = Figure{fact->year + row.earliest, EvidenceText(row.kind, *fact, row.earliest)};
    }
    if (row.latest != kNone && (!latest || fact->year + row.latest < latest->year)) {
      latest = Figure{fact->year + row.latest, EvidenceText(row.kind, *fact, row.latest)};
    }
  }
  if (!guess) return std::nullopt;
  if (earliest && latest && earliest->year > latest->year) return std::nullopt;

  BirthEstimate estimate{guess->year, guess->text};
  const Figure* move = nullptr;
  if (earliest && estimate.year < earliest->year) move = &*earliest;
  if (latest && estimate.year > latest->year) move = &*latest;
  if (move != nullptr) {
    estimate.year = move->year;
    estimate.evidence += ", moved to " + FourDigitYear(move->year) + " by " + move->text;
  }
  if (estimate.year < kLeastKnownYear) return std::nullopt;
  return estimate;
}

}  // namespace kestro
