#pragma once
// The header dialogue run on a GEDCOM file of drive C:, for the tests of the
// submitter header.
#include <optional>
#include <string>
#include <string_view>

#include "gedcom/gedcom_input.h"
#include "support/kestro_test.h"
#include "tafel/header.h"
#include "tafel/name_store.h"
#include "tafel/tafel_state.h"

namespace kestro {

// Keys that take the confirmation with Enter and leave the five optional
// entries empty.
inline constexpr std::string_view kAcceptAndSkip = "\r\r\r\r\r\r";

// A header record in the form PAF 2.0 writes: the submitter inside the header.
inline constexpr std::string_view kHeaderForm =
    "0 HEAD\r\n1 SOUR PAF\r\n1 SUBM\r\n2 NAME John Smith\r\n2 ADDR 12 Main St\r\n"
    "2 CONT Springfield, IL 62701\r\n2 PHON 555-0100\r\n0 @I1@ INDI\r\n0 TRLR\r\n";

class SubmitterHeaderTest : public KestroTest {
 protected:
  SubmitterHeaderTest() { Choose(4, "C:", "C:\\TT\\", "FAMILY.GED"); }

  // Runs the header dialogue on `gedcom` with `keys`; the status of
  // RunDialogue (-1: the dialogue returned, -2: it wanted more keys).
  int Header(std::string_view gedcom, std::string_view keys) {
    WriteFile("FAMILY.GED", gedcom);
    Type(keys);
    input.reset();
    return RunDialogue([&] {
      input = SubmitterHeader(program, tafel);
      accepted = input.has_value();
    });
  }

  bool SomeFrameHas(std::string_view text) const {
    for (const std::string& frame : device.frames) {
      if (frame.find(text) != std::string::npos) return true;
    }
    return false;
  }

  bool accepted = false;
  std::optional<GedcomInput> input;  // what the dialogue gave the collection
  TinyTafelState tafel;
  // The store of the collections that follow a header, in C:.
  NameStore store{program.disk, "C:", program.console, tafel.encoding};
};

}  // namespace kestro
