#include "modify/capitalisations.h"

#include <string_view>

#include "common/case_fold.h"
#include "common/prompts.h"

namespace kestro {
SurnameCapitalizations AskSurnameCapitalizations(Program& program) {
  Console& console = program.console;
  SurnameCapitalizations capitalizations;
  for (;;) {
    console.LineBreak();
    console.LineBreak();
    console.WriteLine("Do you want to include any unique surname capitalizations, such as:");
    std::string list;
    for (const std::string& text : capitalizations.text) {
      if (!list.empty()) list += ", ";
      list += text;
    }
    console.WriteLine(list);
    const char* promptWord = capitalizations.entryCount == 0 ? "NONE" : "NO MORE";
    console.WriteLine(std::string("If ") + promptWord +
                           " just press <Enter>, else input surname exactly as desired.");
    std::string reply = FieldPromptText(program);
    // The field prompt skips leading blanks, so a reply of blanks alone is
    // empty here.
    if (reply.empty()) break;
    AddSurnameCapitalization(capitalizations, reply);
  }
  for (int slot = 0; slot < SurnameCapitalizations::kSlots; ++slot) {
    capitalizations.lowerText[slot] = FoldLower(capitalizations.text[slot]);
  }
  console.Clear();
  return capitalizations;
}

void AddSurnameCapitalization(SurnameCapitalizations& capitalizations, const std::string& reply) {
  // The first five entries fill slots 1 to 5; every later one replaces slot 6.
  int slot = capitalizations.entryCount < SurnameCapitalizations::kSlots
                 ? capitalizations.entryCount
                 : SurnameCapitalizations::kSlots - 1;
  capitalizations.text[slot] = reply;
  capitalizations.lowerText[slot] = FoldLower(reply);
  capitalizations.entryCount = slot + 1;
}

bool ApplySurnameCapitalization(const SurnameCapitalizations& capitalizations,
                                std::span<char> line, std::size_t delimiter) {
  // A line without a surname delimiter has no surname to match.
  if (delimiter == 0 || delimiter > line.size()) return false;
  const std::string_view surname(line.data() + delimiter, line.size() - delimiter);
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
  for (int slot = 0; slot < capitalizations.entryCount; ++slot) {
    CapitalizationsInSet::Slot converted;
    converted.typed =
        CharSetFromUtf8(set, CharSetToUtf8(CharSet::kCp437, capitalizations.text[slot]));
    CharSetChangeCase(set, converted.typed, LetterCase::kLower, converted.lower);
    inSet.slots.push_back(std::move(converted));
  }
  return inSet;
}

}  // namespace kestro
