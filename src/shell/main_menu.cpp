/*
 * StartUp puts the error handling in force, shows the banner and enters the main menu. Each pass
 * of the menu reads one key, clears the screen and runs the chosen option, then shows the menu
 * again. Escape and 0 hand over to FinalExit, and the loop has no exit of its own.
 */
#include "shell/main_menu.h"

#include "common/prompts.h"
#include "common/ways_out.h"
#include "match/match_dialogue.h"
#include "shell/colour_setting.h"
#include "shell/configuration.h"
#include "shell/converter.h"

namespace kestro {
namespace {

void Banner(Program& program) {
  Console& console = program.console;
  // The title is drawn with foreground 28, a blinking value at or above the colour setting's limit
  // of 16. Program keeps 14, 0 and 1 as the colours that later screens and the colour example use.
  console.SetColours(28, 0, 1);
  program.foreground = 14;
  program.background = 0;
  program.border = 1;
  TextAtColumn(program, 25);
  console.Write("WELCOME TO KESTRO");
  console.LineBreak();
  console.LineBreak();

  console.SetColours(10, 0, 1);
  console.WriteLine("KESTRO: Tiny Tafel files and GEDCOM modifications for genealogists");
  console.WriteLine("Revision of 12 December 2026");
  console.WriteLine("Please refer inquiries to:");
  console.WriteLine("   The KESTRO team");
  console.WriteLine("   Tafel House, 1 Lineage Lane, Springfield, IL 62701, USA");
  console.WriteLine("   Phone (217) 555-0142");
  console.WriteLine("   kestro@example.org");
  console.LineBreak();

  console.SetColours(10, 9, 1);
  console.WriteLine("KESTRO can be used to modify gedcom files or");
  console.WriteLine("generate Tiny Tafel files from gedcom files.");
  console.LineBreak();

  console.SetColours(14, 0, 1);
  console.WriteLine("KESTRO may be copied and given to others free of charge,");
  console.WriteLine("but only complete and unchanged, with this notice.");
  console.WriteLine("No fee may be asked for copying or passing it on.");
  console.LineBreak();
  console.WriteLine("If you find KESTRO useful, a contribution to its upkeep is");
  console.WriteLine("welcome. It helps the team to keep improving the program,");
  console.WriteLine("to answer questions from users, and to follow the Tiny");
  console.WriteLine("Tafel standard as it grows. Thank you!");
  PausePrompt(program);
}

}  // namespace

void StartUp(Program& program) {
  program.console.Clear();
  // This is set before the banner, so a failure from here on gets the error screen rather than the
  // platform's report.
  program.errorHandling = ErrorHandling::kInForce;
  Banner(program);
  MainMenu(program);
}

void MainMenu(Program& program) {
  Console& console = program.console;
  for (;;) {
    console.Clear();
    TextAtColumn(program, 15);
    console.Write("KESTRO  MENU");
    console.LineBreak();
    console.LineBreak();
    for (const char* item : {"1 BRIO data file to GEDCOM", "2 GEDCOM file to BRIO data file",
                             "3 GEDCOM file modifications", "4 TINY TAFEL", "5 COLOR set",
                             "6 MATCH Tiny Tafels", "0 exit KESTRO PROGRAM"}) {
      TextAtColumn(program, 10);
      console.WriteLine(item);
    }
    console.LineBreak();
    TextAtColumn(program, 10);
    console.Write("SELECT 1 2 3 4 5 6 or 0 ");
    char answer = SingleKeyInput(program);

    console.Clear();
    console.WriteLine("PLEASE WAIT");

    if (answer == kKeyEscape || answer == '0') FinalExit(program);
    // Enter alone picks option 4, the Tiny Tafel.
    if (answer == kKeyEnter) answer = '4';
    // Keys that are not digits map to 0, which can only mean a non-digit here because '0' already
    // exited, and fall to the beep. For example, '7' gives 7, which also beeps.
    int value = answer >= '0' && answer <= '9' ? answer - '0' : 0;
    switch (value) {
      case 3:
      case 4:
        // mainMenuChoice tells the shared file selection whether to run the modification (3) or
        // the Tiny Tafel (4).
        program.mainMenuChoice = value;
        ConfigureAndSelect(program);
        break;
      case 1:
      case 2:
        ConverterNotice(program);
        break;
      case 5:
        ColourSetting(program);
        break;
      case 6:
        // Option 6 asks for the directories without requiring GEDCOM files in the folder, then
        // starts the matching.
        Configure(program);
        RunMatchDialogue(program);
        break;
      default:
        console.Beep();
        break;
    }
  }
}

}  // namespace kestro
