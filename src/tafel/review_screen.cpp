#include "tafel/review_screen.h"

#include <string>

#include "common/number_forms.h"
#include "common/prompts.h"
#include "platform/screen.h"
#include "tafel/name_store.h"
#include "tafel/tafel_text.h"
#include "tafel/undated_surnames.h"

namespace kestro {
namespace {

constexpr int kColumnStarts[] = {1, 17, 33, 49, 65};

// Shown right after a surname whose years are estimates.
constexpr std::string_view kEstimatedMark = "~";

// Lines of names a page may take: with the status line, the blank line and
// the lines of the longest dialogue below it the screen is full, and one
// more line would scroll the status line away.
constexpr int kPageLines = 16;

// Where a page's entries fall, worked out on a screen of its own before the
// console is touched: whole surnames can push entries to further lines.
class PageLayout {
 public:
  explicit PageLayout(int startColumn) { lines_.column = startColumn; }

  // Places an entry as the page would show it; false when it would reach a
  // line past the page's last, the page's first entry excepted.
  bool Place(TafelEncoding encoding, int column, const NameEntry& entry) {
    if (lines_.column > column) ScreenLineBreak(lines_);
    if (lines_.column < column) ScreenWrite(lines_, std::string(column - lines_.column, ' '));
    if (firstRow_ == 0) firstRow_ = lines_.row;
    ScreenWrite(lines_, std::string_view(&entry.ancestorInterest, 1));
    const std::string surname = SurnameText(entry);
    if (encoding == TafelEncoding::kUtf8) {
      ScreenWriteUtf8(lines_, TafelLine(encoding, surname));
    } else {
      ScreenWrite(lines_, surname);
    }
    if (entry.estimated) ScreenWrite(lines_, kEstimatedMark);
    ScreenWrite(lines_, std::string_view(&entry.descendantInterest, 1));
    // The row stops at the screen's last; a line past it is past the page too.
    return ++placed_ == 1 || lines_.row - firstRow_ < kPageLines;
  }

 private:
  Screen lines_;
  int firstRow_ = 0;
  int placed_ = 0;
};

}  // namespace

void ShowReviewScreen(Program& program, const TinyTafelState& tafel, NameStore& store,
                      ReviewState& review) {
  Console& console = program.console;
  console.Clear();
  WriteNumber(program, tafel.SurnameTotal);
  console.Write(" SURNAMES from ");
  console.Write(program.selectedGedcomFile);
  if (tafel.Merged) {
    console.Write(" + ");
    console.Write(tafel.MergedFile);
  }
  console.Write(" which contains ");
  WriteNumber(program, tafel.IndividualTotal);
  console.Write(" Individuals");
  if (store.undated != nullptr && store.undated->estimated > 0) {
    console.Write(" (" + std::to_string(store.undated->estimated) + " estimated)");
  }
  console.LineBreak();
  if (tafel.Merged) {
    WriteNumber(program, tafel.SurnameTotalBeforeMerge);
    console.Write(" SURNAMES from the ");
    WriteNumber(program, tafel.IndividualTotalBeforeMerge);
    console.Write(" individuals in ");
    console.Write(program.selectedGedcomFile);
    console.LineBreak();
  }
  RewindNames(store);
  review.heldEntry.reset();
  ShowNextPage(program, tafel, store, review);
}

void ShowNextPage(Program& program, const TinyTafelState& tafel, NameStore& store,
                  ReviewState& review) {
  Console& console = program.console;
  PageLayout layout(console.Column());
  review.pageCount = 0;
  for (;;) {
    NameEntry entry;
    if (review.heldEntry) {
      entry = *review.heldEntry;
      review.heldEntry.reset();
    } else if (NextEntry(store).result == kStoreEndOfWalk) {
      console.LineBreak();
      return;
    } else {
      entry = CurrentEntry(store);
    }
    const int column = kColumnStarts[review.pageCount % 5];
    if (!layout.Place(tafel.encoding, column, entry)) {
      review.heldEntry = entry;
      console.LineBreak();
      return;
    }
    TextAtColumn(program, column);
    console.Write(std::string_view(&entry.ancestorInterest, 1));
    TafelWrite(program.console, tafel.encoding, SurnameText(entry));
    if (entry.estimated) console.Write(kEstimatedMark);
    console.Write(std::string_view(&entry.descendantInterest, 1));
    if (++review.pageCount == kReviewPageSize) {
      console.LineBreak();
      return;
    }
  }
}

}  // namespace kestro
