#include "tafel/output_places.h"

#include "common/number_forms.h"
#include "common/prompts.h"
#include "gedcom/state_table.h"
#include "tafel/name_store.h"
#include "tafel/output_place_field.h"

namespace kestro {

void AbbreviateStorePlaces(Program& program, NameStore& store) {
  Console& console = program.console;
  console.Clear();
  console.Write("PLEASE WAIT...while I find and abbreviate State names (3rd & 4th PAF fields)");
  console.LineBreak();
  ProgressRuler(program);
  program.abbreviationCount = 0;

  RewindNames(store);
  for (std::int64_t n = 0; n < program.SurnameTotal; ++n) {
    // SurnameTotal should match the store; a walk that ends early ends here.
    if (NextEntry(store).result == kStoreEndOfWalk) break;
    console.Write(".");
    NameEntry& entry = CurrentEntry(store);

    // A place that fills its field to the last byte may have been cut there.
    struct Place {
      std::array<char, kPlaceSize>* field;
      std::string text;
      bool pending;
      bool cutShort;
    };
    Place places[2] = {{&entry.ancestorPlace, PlaceFieldText(entry.ancestorPlace), false,
                        entry.ancestorPlace.back() != ' '},
                       {&entry.descendantPlace, PlaceFieldText(entry.descendantPlace), false,
                        entry.descendantPlace.back() != ' '}};
    int pending = 0;
    for (Place& place : places) {
      place.pending = !place.text.empty();
      pending += place.pending ? 1 : 0;
    }
    if (pending == 0) continue;

    // Row by row, the ancestor place before the descendant place, until
    // every place has had its one change.
    bool changed = false;
    for (std::size_t row = 0; row < kStateTableSize && pending > 0; ++row) {
      for (Place& place : places) {
        if (!place.pending || !StateRowTest(program, place.text, row, place.cutShort)) continue;
        SetField(*place.field, place.text);
        place.pending = false;
        --pending;
        changed = true;
      }
    }
    if (changed) StoreEntry(store, entry.personCount);
  }

  console.LineBreak();
  WriteNumber(program, program.abbreviationCount);
  console.Write("state names were abbreviated.");
  console.LineBreak();
  console.LineBreak();
}

}  // namespace kestro
