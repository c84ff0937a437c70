/*
 * Shows the review's control menu and turns one key into the next ReviewStep for the review loop.
 * Paging with R stays inside the menu without redrawing the screen. S leaves by throwing Restart,
 * and Q leaves through the shutdown sequence. E is offered and accepted only while the undated
 * store has surnames waiting.
 */
#include "tafel/review_menu.h"

#include "common/prompts.h"
#include "common/ways_out.h"
#include "tafel/undated_surnames.h"

namespace kestro {
namespace {

// The count the estimate would run for (0: E is not offered).
std::int64_t UndatedWaiting(const NameStore& store) {
  // A missing undated store counts as 0 waiting, so E is neither shown nor accepted.
  return store.undated == nullptr ? 0 : store.undated->waiting;
}

void ShowChoices(Program& program, std::int64_t undated) {
  Console& console = program.console;
  console.LineBreak();
  console.Write("DO YOU WANT TO: (R)eturn to see more names");
  TextAtColumn(program, 47);
  console.Write("(D)elete more names");
  console.LineBreak();
  TextAtColumn(program, 17);
  console.Write("(I)nterest levels insertion");
  TextAtColumn(program, 47);
  console.Write("(M)erge another GEDCOM file");
  console.LineBreak();
  TextAtColumn(program, 17);
  console.Write("(S)tart over");
  TextAtColumn(program, 47);
  console.Write("(Q)uit");
  console.LineBreak();
  TextAtColumn(program, 17);
  console.Write("(C)ontinue...create TINY TAFEL");
  // The E choice and the E in the prompt line appear together, only when undated is above 0.
  if (undated > 0) {
    TextAtColumn(program, 47);
    console.Write("(E)stimate " + std::to_string(undated) + " undated");
  }
  console.LineBreak();
  console.Write(undated > 0 ? "  ENTER  R D I M S Q E or C: " : "  ENTER  R D I M S Q or C: ");
}

}  // namespace

void StartOver(Program& program, NameStore& store) {
  CloseAllFiles(program);
  RemoveNameStoreFiles(store);
  throw Restart{};
}

ReviewStep ControlMenu(Program& program, TinyTafelState& tafel, NameStore& store,
                       ReviewState& review) {
  Console& console = program.console;
  bool freshScreen = true;
  for (;;) {
    if (freshScreen) {
      ShowReviewScreen(program, tafel, store, review);
      console.LineBreak();
      console.Write("This is list of ANCESTOR INTEREST-NAME-DESCENDANT INTEREST");
      console.LineBreak();
    }
    ShowChoices(program, UndatedWaiting(store));
    char key = SingleKeyInput(program);
    // Enter chooses Continue, the default.
    if (key == kKeyEnter) key = 'C';
    if (static_cast<unsigned char>(key) >= ' ') console.Write(std::string(1, key));
    console.LineBreak();

    // This is reset on every key, so only a successful R skips the redraw; after a beep the whole
    // review screen is shown again.
    freshScreen = true;
    switch (key) {
      case 'D':
        return ReviewStep::kDeleteAtPrompt;
      case 'R':
        // With no page pending, R falls through to the beep.
        if (!PagePending(review)) break;
        ShowNextPage(program, tafel, store, review);
        freshScreen = false;
        continue;
      case 'I':
        return ReviewStep::kInterestAtPrompt;
      case 'M':
        return ReviewStep::kMerge;
      case 'E':
        if (UndatedWaiting(store) == 0) break;
        return ReviewStep::kEstimate;
      case 'S':
        // StartOver throws Restart and never returns, so control never reaches the Q case.
        StartOver(program, store);
      case 'Q':
        ShutdownSequence(program);
      case 'C':
        console.LineBreak();
        return ReviewStep::kOutput;
      default:
        break;
    }
    console.Beep();
  }
}

}  // namespace kestro
