/*
 * Runs the delete and interest dialogues of the review. Each one loops: it reads a $-separated
 * list of names, looks each one up in the case-folding store and acts on the matches. The entry
 * step sets how much is redrawn: FromTop shows the screen, AtQuestion skips the screen, and
 * AtPrompt also skips the question. An empty answer pages on while a page is pending; otherwise it
 * moves on, from delete to interest and from interest to the control menu. The first name not
 * found abandons the rest of its list.
 */
#include "tafel/review_names.h"

#include "common/prompts.h"
#include "common/unicode_line.h"
#include "platform/cp437.h"
#include "tafel/name_store.h"
#include "tafel/review_passes.h"
#include "tafel/tafel_text.h"
#include "tafel/undated_surnames.h"

namespace kestro {
namespace {

constexpr int kInstructionColour = 10;  // bright green
constexpr int kAlertColour = 28;        // blinking bright red

void InColour(Program& program, int colour, std::string_view text) {
  program.console.SetColours(colour);
  program.console.Write(text);
}

// InColour leaves its colour set, so each prompt ends by restoring the program's foreground colour
// here.
void ForegroundBack(Program& program) { program.console.SetColours(program.foreground); }

// Deletes a found surname and a separate all-capitals entry of it.
void DeleteName(TinyTafelState& tafel, NameStore& store, const std::string& stored) {
  // The estimated flag is read before each delete and passed to it, and each delete reporting
  // kStoreDone lowers SurnameTotal by one, keeping the total in step with the store.
  for (const std::string& surname : {stored, TafelFoldUpper(tafel.encoding, stored)}) {
    const bool estimated =
        FindEntry(store, surname) == kStoreDone && CurrentEntry(store).estimated;
    if (DeleteRemembered(store, surname, estimated) == kStoreDone) --tafel.SurnameTotal;
  }
}

// The surname of an entry as the interest question shows it: cut before its
// first two consecutive blanks and followed by a blank, or all 16 characters.
std::string QuestionSurname(const NameEntry& entry) {
  // Example: "VAN DER BERG  ..." gives "VAN DER BERG " because single blanks are kept, while a
  // field with no double blank is returned whole.
  std::string surname = FieldText(entry.surname);
  std::size_t end = surname.find("  ");
  if (end == std::string::npos) return surname;
  return surname.substr(0, end) + " ";
}

// Writes the prompt and reads the typed names, in any script, as the Tiny
// Tafel's text.
std::string NamesPrompt(Program& program, const TinyTafelState& tafel, std::string_view prompt) {
  return TafelTextTyped(tafel.encoding, LinePromptUtf8(program, prompt));
}

// Shows a key as typed; Enter and keys without a character show nothing.
void ShowKey(Program& program, char key) {
  if (static_cast<unsigned char>(key) >= ' ') program.console.Write(std::string(1, key));
}

void SetInterestLevel(Program& program, const TinyTafelState& tafel, NameStore& store,
                      const std::string& stored) {
  Console& console = program.console;
  // Positions the current entry on the name; callers pass only names LookUpTafelName has found.
  FindEntry(store, stored);
  console.Clear();
  console.Locate(3, 1);
  for (const char* line : {"<Enter> for No interest level", "  .     for Low interest level",
                           "  :     for Moderate interest level",
                           "  *     for Highest interest level"}) {
    console.Write(line);
    console.LineBreak();
  }
  console.LineBreak();
  console.Write("ENTER INTEREST LEVEL for ");
  console.SetColours(kAlertColour);
  TafelWrite(program.console, tafel.encoding, QuestionSurname(CurrentEntry(store)));
  ForegroundBack(program);
  console.Write(" (Enter   .   :   or  * )  ");

  // A key without a character would put a NUL into the Tiny Tafel: ask again.
  char key = SingleKeyInput(program);
  while (key == kKeyNone) {
    console.Beep();
    key = SingleKeyInput(program);
  }
  // Enter stores a blank, which means no interest level.
  const char level = key == kKeyEnter ? ' ' : key;
  ShowKey(program, level);
  console.LineBreak();

  console.LineBreak();
  console.Write("Is this for (A)ncestors only, (D)escendants only or (B)oth?  ");
  // A key other than A, D or B changes neither interest field, but the entry is still written back
  // below.
  const char which = SingleKeyInput(program);
  ShowKey(program, which);
  console.LineBreak();
  console.LineBreak();
  // The entry is fetched again after the prompts, and UpdateEntry writes it back under its own
  // surname key.
  NameEntry& entry = CurrentEntry(store);
  if (which == 'A' || which == 'B') entry.ancestorInterest = level;
  if (which == 'D' || which == 'B') entry.descendantInterest = level;
  UpdateEntry(store, FieldText(entry.surname));
}

}  // namespace

std::vector<std::string> SplitNameList(std::string_view typed) {
  std::string text(typed);
  // The appended separators make sure every name ends in a '$'. Example: "SMITH$JONES" yields
  // SMITH and JONES, and then the first empty piece stops the loop. An empty answer yields one
  // empty name, and "A$$B" yields only A.
  text += "$$$$";
  std::vector<std::string> names;
  std::size_t start = 0;
  for (;;) {
    std::size_t end = text.find('$', start);
    if (end == std::string::npos) break;
    std::string name = text.substr(start, end - start);
    if (name.empty() && !names.empty()) break;
    names.push_back(std::move(name));
    start = end + 1;
  }
  return names;
}

std::optional<std::string> LookUpName(Program& program, const TinyTafelState& tafel,
                                      NameStore& store, std::string_view typed) {
  // Typed text is CP437; the stored names are the Tiny Tafel's text.
  return LookUpTafelName(program, store,
                         tafel.encoding == TafelEncoding::kUtf8
                             ? CharSetToUtf8(CharSet::kCp437, typed)
                             : std::string(typed));
}

std::optional<std::string> LookUpTafelName(Program& program, NameStore& store,
                                           std::string_view name) {
  // The store's key folds case: a name is found typed in any case, in full
  // or as the review shows it (its first 16 characters).
  if (FindEntry(store, name) == kStoreDone) return SurnameText(CurrentEntry(store));
  // A miss explains the matching rule, beeps and pauses, and returns no name so the caller can
  // stop its list.
  Console& console = program.console;
  console.Write("NAME NOT FOUND");
  console.LineBreak();
  console.LineBreak();
  console.Write("NAME MUST BE SPELLED EXACTLY AS DISPLAYED.");
  console.LineBreak();
  console.Write("Not uppercase/lowercase sensitive.");
  console.LineBreak();
  console.Beep();
  console.Wait(1);
  return std::nullopt;
}

ReviewStep DeleteDialogue(Program& program, TinyTafelState& tafel, NameStore& store,
                          ReviewState& review, ReviewStep entry) {
  Console& console = program.console;
  for (;;) {
    if (entry == ReviewStep::kDeleteFromTop) ShowReviewScreen(program, tafel, store, review);
    if (entry != ReviewStep::kDeleteAtPrompt) {
      console.LineBreak();
      console.Write("Do you want to delete any of these names from the TINY TAFEL?");
      console.LineBreak();
    }
    InColour(program, kInstructionColour,
             "Enter the name(s) you want to delete, (separated by $) or ");
    console.LineBreak();
    console.Write("Enter ");
    InColour(program, kAlertColour, "ONCE ");
    InColour(program, kInstructionColour, "to delete all names found only once in list, or");
    console.LineBreak();
    // The prompt tells the user what Enter will do: page on while a page is pending, otherwise
    // delete none.
    const std::string answer = NamesPrompt(program, tafel,
                                           PagePending(review) ? "PRESS <Enter> to see more names. "
                                                               : "PRESS <Enter> to delete none? ");
    ForegroundBack(program);

    // Paging is handled before any deletion; after it the question is shown again without
    // redrawing the screen.
    if (answer.empty() && PagePending(review)) {
      ShowNextPage(program, tafel, store, review);
      entry = ReviewStep::kDeleteAtQuestion;
      continue;
    }
    // Only the exact spellings ONCE and once trigger the single-entry pass; after it the screen is
    // redrawn from the top.
    if (answer == "ONCE" || answer == "once") {
      DeleteSingleEntryNames(program, tafel, store);
      entry = ReviewStep::kDeleteFromTop;
      continue;
    }
    // An empty answer with no page pending ends deleting and starts the interest dialogue from the
    // top.
    if (answer.empty()) return ReviewStep::kInterestFromTop;

    // Names before an unknown one are already deleted when the list stops; in every case the
    // screen is redrawn from the top.
    for (const std::string& name : SplitNameList(answer)) {
      std::optional<std::string> stored = LookUpTafelName(program, store, name);
      if (!stored) {
        console.LineBreak();
        break;
      }
      DeleteName(tafel, store, *stored);
    }
    entry = ReviewStep::kDeleteFromTop;
  }
}

ReviewStep InterestDialogue(Program& program, TinyTafelState& tafel, NameStore& store,
                            ReviewState& review, ReviewStep entry) {
  Console& console = program.console;
  for (;;) {
    if (entry == ReviewStep::kInterestFromTop) {
      ShowReviewScreen(program, tafel, store, review);
      console.LineBreak();
      console.Write("TINY TAFEL allows you to indicate your interest level of Ancestors");
      console.LineBreak();
      TextAtColumn(program, 50);
      console.Write(" and/or Descendants");
      console.LineBreak();
    }
    InColour(program, kInstructionColour, "ENTER a Name   or   Names(separated by $)");
    console.LineBreak();
    console.Write("for which you want to indicate an interest level, or");
    console.LineBreak();
    const std::string answer =
        NamesPrompt(program, tafel,
                    PagePending(review) ? "PRESS <Enter> to see more names. "
                                        : "IF NO MORE INTEREST LEVEL CHANGES PRESS <Enter> ");
    ForegroundBack(program);

    // Here a line break follows the new page before the prompt is written again.
    if (answer.empty() && PagePending(review)) {
      ShowNextPage(program, tafel, store, review);
      console.LineBreak();
      entry = ReviewStep::kInterestAtPrompt;
      continue;
    }
    // An empty answer with no page pending hands control to the control menu.
    if (answer.empty()) return ReviewStep::kControlMenu;

    for (const std::string& name : SplitNameList(answer)) {
      std::optional<std::string> stored = LookUpTafelName(program, store, name);
      if (!stored) {
        console.LineBreak();
        break;
      }
      // Each found name gets its own full interest screen, and the review screen is redrawn once
      // the list is done.
      SetInterestLevel(program, tafel, store, *stored);
    }
    entry = ReviewStep::kInterestFromTop;
  }
}

}  // namespace kestro
