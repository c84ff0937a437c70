#pragma once
// A fresh surname store on drive C: and GEDCOM lines collected into it, for
// the tests of the collection and the merge.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gedcom/gedcom_input.h"
#include "support/kestro_test.h"
#include "tafel/collection.h"
#include "tafel/name_store.h"
#include "tafel/tafel_state.h"

namespace kestro {

inline std::string Trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// What the store holds for one surname.
struct Stored {
  std::string ancestorYear, descendantYear, ancestorPlace, descendantPlace;
  std::uint32_t count = 0;
};

class CollectionTest : public KestroTest {
 protected:
  CollectionTest() { Choose(4, "C:", "C:", "FAM.GED"); }

  // Collects the lines of `body` (CR LF endings added) from a fresh store.
  void Collect(const std::vector<std::string>& body) {
    std::string gedcom;
    for (const std::string& line : body) gedcom += line + "\r\n";
    WriteFile("FAM.GED", gedcom + "0 TRLR\r\n");
    GedcomInput input(program, program.selectedGedcomFile);
    StartCollection(program, tafel, store, input);
    EXPECT_FALSE(input.IsOpen());
  }

  // The lines of individuals' records: "0 @In@ INDI" before each one's lines.
  static std::vector<std::string> People(const std::vector<std::vector<std::string>>& people) {
    std::vector<std::string> lines;
    int number = 0;
    for (const std::vector<std::string>& person : people) {
      lines.push_back("0 @I" + std::to_string(++number) + "@ INDI");
      lines.insert(lines.end(), person.begin(), person.end());
    }
    return lines;
  }

  bool Has(std::string_view surname) { return FindEntry(store, surname) == kStoreDone; }

  Stored Entry(std::string_view surname) {
    EXPECT_TRUE(Has(surname)) << surname;
    const NameEntry& entry = CurrentEntry(store);
    return {FieldText(entry.ancestorYear), FieldText(entry.descendantYear),
            Trimmed(FieldText(entry.ancestorPlace)), Trimmed(FieldText(entry.descendantPlace)),
            entry.personCount};
  }

  // The stored surnames as shown, in the store's order.
  std::vector<std::string> ListedSurnames() {
    std::vector<std::string> list;
    RewindNames(store);
    while (NextEntry(store).result == kStoreDone) list.push_back(SurnameText(CurrentEntry(store)));
    return list;
  }

  TinyTafelState tafel;
  NameStore store{program.disk, "C:", program.console, tafel.encoding};
};

}  // namespace kestro
