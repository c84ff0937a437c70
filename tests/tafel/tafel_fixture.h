#pragma once
// A Program with an open surname store on drive C:, filled entry by entry,
// for the tests of the review and the Tiny Tafel.
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock.h"
#include "support/kestro_test.h"
#include "tafel/name_store.h"
#include "tafel/output_place_field.h"
#include "tafel/tiny_tafel_run.h"

namespace kestro {

struct StoredName {
  std::string surname = "";
  std::string ancestorYear = "1800";
  std::string descendantYear = "1900";
  char ancestorInterest = ' ';
  char descendantInterest = ' ';
  std::string ancestorPlace = "";
  std::string descendantPlace = "";
  std::uint32_t count = 2;
};

class TafelTest : public KestroTest {
 protected:
  TafelTest() {
    Choose(4, "C:", "C:", "SMITH.GED");
    tafel.SubmitterMention = true;
    tafel.TinyTafelFile = "C:SMITH.TT";
    program.clock = &clock;
    PrepareNameStore(store);
    OpenNameStore(store);
  }

  // Stores an entry and counts it as the collection does.
  void Store(const StoredName& name) {
    NameEntry& entry = CurrentEntry(store);
    entry = NameEntry{};
    SetField(entry.surname, name.surname);
    SetField(entry.ancestorYear, name.ancestorYear);
    SetField(entry.descendantYear, name.descendantYear);
    entry.ancestorInterest = name.ancestorInterest;
    entry.descendantInterest = name.descendantInterest;
    SetField(entry.ancestorPlace, name.ancestorPlace);
    SetField(entry.descendantPlace, name.descendantPlace);
    StoreEntry(store, name.count);
    ++tafel.SurnameTotal;
    tafel.IndividualTotal += name.count;
  }

  // Stores `n` surnames AA0001, AA0002, ... (in key order).
  void StoreNumbered(int n) {
    for (int i = 1; i <= n; ++i) {
      char surname[17];
      std::snprintf(surname, sizeof surname, "AA%04d", i);
      Store({.surname = surname});
    }
  }

  // The entry stored under `surname`, or nothing when it is gone.
  std::optional<NameEntry> Stored(std::string_view surname) {
    if (FindEntry(store, surname) != kStoreDone) return std::nullopt;
    return CurrentEntry(store);
  }

  // Whether any screen row reads exactly `text`.
  bool ScreenHasRow(std::string_view text) const {
    for (int row = 1; row <= kScreenRows; ++row) {
      if (Row(row) == text) return true;
    }
    return false;
  }

  FixedClock clock{"07-05-1990"};
  // Option 4's run: the shutdown sequence removes its scratch pair.
  TinyTafelRun run{program};
  TinyTafelState& tafel = run.state();
  NameStore& store = run.store();
};

}  // namespace kestro
