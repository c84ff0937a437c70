// The five optional entries of the Tiny Tafel header.
#include "tafel/header_optional.h"

#include <string>
#include <string_view>

#include "common/prompts.h"
#include "common/unicode_line.h"
#include "tafel/tafel_text.h"

namespace kestro {
namespace {

// The answer is compared whole, so only a lone "P" or "p" means go back.
bool IsPrevious(std::string_view answer) { return answer == "P" || answer == "p"; }

}  // namespace

void OptionalEntries(Program& program, TinyTafelState& tafel) {
  Console& console = program.console;
  console.LineBreak();
  program.console.WriteLine(
            "If you do not wish to enter an OPTIONAL entry just press <Enter> at the prompt");
  program.console.WriteLine("        or P <Enter> to back to Previous prompt");
  console.LineBreak();
  // Walks the entries by number from 1 to 5 and ends when step passes 5.
  int step = 1;
  while (step <= 5) {
    std::string answer;
    switch (step) {
      case 1:
        program.console.WriteLine("OPTIONAL Communications Service/Telephone numbers");
        answer = LinePromptUtf8(program, "(MCI,ITT,CIS,SOU,etc., e.g., CIS/72557,1234) ? ");
        // An answer of "P" is stored in the field before stepping back. To pass 5, every entry
        // must be answered again with something other than P, so no field keeps "P" at the end.
        tafel.CommService = TafelTextTyped(tafel.encoding, answer);
        break;
      case 2:
        program.console.WriteLine("OPTIONAL Bulletin Board/Telephone number");
        answer = LinePromptUtf8(program, "(e.g. Roots Cellar BBS FidoNet 1:2613/108) ? ");
        tafel.BulletinBoard = TafelTextTyped(tafel.encoding, answer);
        break;
      case 3:
        program.console.WriteLine("OPTIONAL Communications nnnn/X/P");
        program.console.WriteLine("nnnn = maximum baud rate");
        program.console.WriteLine("X = O(riginate) only, A(nswer), B(oth)");
        answer = LinePromptUtf8(program, "P = Protocol (Xmodem,Kermit,etc.) ? ");
        tafel.CommSettings = TafelTextTyped(tafel.encoding, answer);
        break;
      case 4:
        program.console.WriteLine("OPTIONAL Diskette format d/f/c");
        program.console.WriteLine("d = diameter (3,5,8)");
        program.console.WriteLine("f = format  MS-DOS, APPLE II,etc.");
        answer = LinePromptUtf8(program, "c = capacity, kb ? ");
        tafel.DisketteFormat = TafelTextTyped(tafel.encoding, answer);
        break;
      default:
        program.console.WriteLine("OPTIONAL File Format");
        answer = LinePromptUtf8(program, "PAF v2.1, ROOTS II, BRIO, etc. ? ");
        tafel.FileFormat = TafelTextTyped(tafel.encoding, answer);
        break;
    }
    // Separates the prompts, with no blank line after the last one.
    if (step < 5) console.LineBreak();
    if (IsPrevious(answer)) {
      // P at the first entry has nowhere to go back to, so that entry is asked again.
      if (step > 1) --step;
    } else {
      ++step;
    }
  }
}

}  // namespace kestro
