#include "tafel/review_screen.h"

#include "common/number_forms.h"
#include "common/prompts.h"
#include "tafel/name_store.h"
#include "tafel/tafel_text.h"

namespace kestro {
namespace {

constexpr int kColumnStarts[] = {1, 17, 33, 49, 65};

}  // namespace

void ShowReviewScreen(Program& program, NameStore& store, ReviewState& review) {
  Console& console = program.console;
  console.Clear();
  WriteNumber(program, program.SurnameTotal);
  console.Write(" SURNAMES from ");
  console.Write(program.selectedGedcomFile);
  if (program.Merged) {
    console.Write(" + ");
    console.Write(program.MergedFile);
  }
  console.Write(" which contains ");
  WriteNumber(program, program.IndividualTotal);
  console.Write(" Individuals");
  console.LineBreak();
  if (program.Merged) {
    WriteNumber(program, program.SurnameTotalBeforeMerge);
    console.Write(" SURNAMES from the ");
    WriteNumber(program, program.IndividualTotalBeforeMerge);
    console.Write(" individuals in ");
    console.Write(program.selectedGedcomFile);
    console.LineBreak();
  }
  RewindNames(store);
  ShowNextPage(program, store, review);
}

void ShowNextPage(Program& program, NameStore& store, ReviewState& review) {
  Console& console = program.console;
  review.pageCount = 0;
  for (;;) {
    if (NextEntry(store).result == kStoreEndOfWalk) {
      console.LineBreak();
      return;
    }
    TextAtColumn(program, kColumnStarts[review.pageCount % 5]);
    const NameEntry& entry = CurrentEntry(store);
    const std::string surname = SurnameText(entry);
    console.Write(std::string_view(&entry.ancestorInterest, 1));
    TafelWrite(program, surname);
    console.Write(std::string_view(&entry.descendantInterest, 1));
    if (++review.pageCount == kReviewPageSize) {
      console.LineBreak();
      return;
    }
  }
}

}  // namespace kestro
