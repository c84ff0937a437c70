#include "tafel/output_places.h"

#include "common/number_forms.h"
#include "common/prompts.h"
#include "gedcom/state_table.h"
#include "tafel/name_store.h"
#include "tafel/output_place_field.h"

namespace kestro {

std::int64_t AbbreviateStorePlaces(Program& program, const TinyTafelState& tafel,
                                   NameStore& store) {
  Console& console = program.console;
  console.Clear();
  console.Write("PLEASE WAIT...while I find and abbreviate State names (3rd & 4th PAF fields)");
  console.LineBreak();
  ProgressRuler(program);
  std::int64_t abbreviations = 0;

  RewindNames(store);
  for (std::int64_t n = 0; n < tafel.SurnameTotal; ++n) {
    // SurnameTotal should match the store; a walk that ends early ends here.
    if (NextEntry(store).result == kStoreEndOfWalk) break;
    console.Write(".");
    NameEntry& entry = CurrentEntry(store);

    // A place that fills its field to the last byte may have been cut there.
    struct Place {
      std::array<char, kPlaceSize>* field;
      PlaceAbbreviation change;
      std::string changed;
    };
    Place places[2] = {{&entry.ancestorPlace, {}, {}}, {&entry.descendantPlace, {}, {}}};
    for (Place& place : places) {
      const std::string text = PlaceFieldText(*place.field);
      if (text.empty()) continue;
      place.change = AbbreviatePlace(
          text, place.changed,
          place.field->back() != ' ' ? PlaceEnd::kMaybeCut : PlaceEnd::kAsWritten);
    }

    // The marks in table order of the rows that changed them, the ancestor
    // place first where one row changed both.
    const bool descendantFirst = places[1].change.row < places[0].change.row;
    bool changed = false;
    for (Place* place : {&places[descendantFirst ? 1 : 0], &places[descendantFirst ? 0 : 1]}) {
      if (!place->change.Changed()) continue;
      SetField(*place->field, place->changed);
      console.Write("+");
      console.Write(place->change.abbreviation);
      ++abbreviations;
      changed = true;
    }
    if (changed) StoreEntry(store, entry.personCount);
  }

  console.LineBreak();
  WriteNumber(program, abbreviations);
  console.Write("state names were abbreviated.");
  console.LineBreak();
  console.LineBreak();
  return abbreviations;
}

}  // namespace kestro
