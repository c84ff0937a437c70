/*
 * Collects up to six surname capitalisations in a dialogue and writes them over the start of
 * surnames in name lines. Each reply fills one slot in three forms: CP437 text, its lower-case
 * fold and UTF-8 text. ApplySurnameCapitalization matches CP437 name lines against the lower-case
 * forms in slot order. CapitalizationsIn re-encodes the slots in force for files in other
 * character sets, keeping the same order.
 */
#include "modify/capitalisations.h"

#include <string_view>

#include "charset/letter_case.h"
#include "common/prompts.h"
#include "common/unicode_line.h"
#include "platform/cp437.h"
#include "platform/unicode_text.h"

namespace kestro {
SurnameCapitalizations AskSurnameCapitalizations(Program& program) {
  Console& console = program.console;
  SurnameCapitalizations capitalizations;
  for (;;) {
    console.LineBreak();
    console.LineBreak();
    console.WriteLine("Do you want to include any unique surname capitalizations, such as:");
    std::string list;
    // All six slots are listed: those in force as typed, in UTF-8, and the rest as their CP437
    // examples converted, so the examples drop out as entries fill their slots.
    for (int slot = 0; slot < SurnameCapitalizations::kSlots; ++slot) {
      if (!list.empty()) list += ", ";
      list += slot < capitalizations.entryCount
                  ? capitalizations.utf8Text[slot]
                  : CharSetToUtf8(CharSet::kCp437, capitalizations.text[slot]);
    }
    console.WriteLineUtf8(list);
    const char* promptWord = capitalizations.entryCount == 0 ? "NONE" : "NO MORE";
    console.WriteLine(std::string("If ") + promptWord +
                           " just press <Enter>, else input surname exactly as desired.");
    std::string reply = FieldPromptTextUtf8(program);
    // The field prompt skips leading blanks, so a reply of blanks alone is
    // empty here.
    if (reply.empty()) break;
    AddTypedSurnameCapitalization(capitalizations, reply);
  }
  // Every slot is refolded, examples included, so lowerText matches text throughout; only slots
  // below entryCount are matched later.
  for (int slot = 0; slot < SurnameCapitalizations::kSlots; ++slot) {
    capitalizations.lowerText[slot] = FoldLower(capitalizations.text[slot]);
  }
  console.Clear();
  return capitalizations;
}

namespace {

void AddCapitalization(SurnameCapitalizations& capitalizations, std::string cp437,
                       std::string utf8) {
  // The first five entries fill slots 1 to 5; every later one replaces slot 6.
  int slot = capitalizations.entryCount < SurnameCapitalizations::kSlots
                 ? capitalizations.entryCount
                 : SurnameCapitalizations::kSlots - 1;
  capitalizations.lowerText[slot] = FoldLower(cp437);
  capitalizations.text[slot] = std::move(cp437);
  capitalizations.utf8Text[slot] = std::move(utf8);
  // entryCount never exceeds kSlots: with six entries the slot is index 5 and the count is set
  // back to 6.
  capitalizations.entryCount = slot + 1;
}

}  // namespace

void AddSurnameCapitalization(SurnameCapitalizations& capitalizations, const std::string& reply) {
  AddCapitalization(capitalizations, reply, CharSetToUtf8(CharSet::kCp437, reply));
}

void AddTypedSurnameCapitalization(SurnameCapitalizations& capitalizations,
                                   std::string_view utf8Reply) {
  std::string utf8 = Utf8Composed(utf8Reply);
  // The CP437 form drives matching on CP437 lines; the composed UTF-8 form is kept for files in
  // other sets.
  std::string cp437 = CharSetFromUtf8(CharSet::kCp437, utf8);
  AddCapitalization(capitalizations, std::move(cp437), std::move(utf8));
}

bool ApplySurnameCapitalization(const SurnameCapitalizations& capitalizations,
                                std::span<char> line, std::size_t delimiter) {
  // A line without a surname delimiter has no surname to match.
  if (delimiter == 0 || delimiter > line.size()) return false;
  // The delimiter is 1-based, so this offset is the byte after the "/": in "1 NAME John
  // /mcdonald/" the delimiter is 13 and the view starts at "mcdonald/".
  const std::string_view surname(line.data() + delimiter, line.size() - delimiter);
  // The first matching slot wins, so an earlier entry beats a later one that shares its prefix.
  for (int slot = 0; slot < capitalizations.entryCount; ++slot) {
    const std::string& lower = capitalizations.lowerText[slot];
    if (surname.starts_with(lower)) {
      // The lower-case form has the length of the text as typed.
      capitalizations.text[slot].copy(line.data() + delimiter, lower.size());
      return true;
    }
  }
  return false;
}

CapitalizationsInSet CapitalizationsIn(CharSet set, const SurnameCapitalizations& capitalizations) {
  CapitalizationsInSet inSet;
  // Only slots in force are converted, so each index in inSet.slots equals its slot index.
  for (int slot = 0; slot < capitalizations.entryCount; ++slot) {
    CapitalizationsInSet::Slot converted;
    converted.typed = CharSetFromUtf8(set, capitalizations.utf8Text[slot]);
    CharSetChangeCase(set, converted.typed, LetterCase::kLower, converted.lower);
    inSet.slots.push_back(std::move(converted));
  }
  return inSet;
}

}  // namespace kestro
