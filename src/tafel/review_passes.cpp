/*
 * Two passes that delete stored surnames matching a test. Each clears the console, shows its
 * message and a progress ruler, and rewinds the store's walk; DeleteWhere then walks from there to
 * the end, showing a "." for each match and lowering the surname total only when the store reports
 * the deletion done.
 */
#include "tafel/review_passes.h"

#include <functional>

#include "common/prompts.h"
#include "tafel/name_store.h"
#include "tafel/undated_surnames.h"

namespace kestro {
namespace {

// Walks the whole store and deletes the entries `doomed` picks. Deleting the
// current entry does not disturb the walk.
void DeleteWhere(Program& program, TinyTafelState& tafel, NameStore& store,
                 const std::function<bool(const NameEntry&)>& doomed) {
  while (NextEntry(store).result != kStoreEndOfWalk) {
    const NameEntry& entry = CurrentEntry(store);
    if (!doomed(entry)) continue;
    program.console.Write(".");
    // The dot is already shown, so a deletion that fails still shows one but leaves the total
    // unchanged.
    if (DeleteRemembered(store, FieldText(entry.surname), entry.estimated) == kStoreDone) {
      --tafel.SurnameTotal;
    }
  }
}

}  // namespace

void DeleteSingleEntryNames(Program& program, TinyTafelState& tafel, NameStore& store) {
  RewindNames(store);
  program.console.Clear();
  program.console.Write("PLEASE WAIT...while I find and delete single entry names");
  program.console.LineBreak();
  ProgressRuler(program);
  // Example: a surname of five persons whose ancestor and descendant years are both 1850 is
  // deleted too.
  DeleteWhere(program, tafel, store, [](const NameEntry& entry) {
    return entry.personCount == 1 || entry.ancestorYear == entry.descendantYear;
  });
}

void DeleteNamesOfNoInterest(Program& program, TinyTafelState& tafel, NameStore& store) {
  program.console.Clear();
  program.console.Write("PLEASE WAIT ...while I delete names of no interest");
  program.console.LineBreak();
  ProgressRuler(program);
  RewindNames(store);
  DeleteWhere(program, tafel, store, [](const NameEntry& entry) {
    // A surname stays if either mark is set.
    return entry.ancestorInterest == ' ' && entry.descendantInterest == ' ';
  });
}

}  // namespace kestro
