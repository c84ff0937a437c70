#include "shell/colour_setting.h"

#include <memory>

#include "common/number_forms.h"
#include "common/prompts.h"
#include "shell/configuration.h"

namespace kestro {
namespace {

// Foreground values from here on blink; the single-key input adds 16 to the
// foreground for its marker, which the console refuses above 31.
constexpr int kFirstBlinkingColour = 16;

void ColourScreen(Program& program) {
  Console& console = program.console;
  console.Clear();
  console.WriteLine("  If you have a color monitor you may change colors.");
  console.LineBreak();
  console.WriteLine(" *** <foreground colors> ***");
  console.WriteLine(" 0  black        1  blue        2  green       3  cyan       4  red");
  console.WriteLine(" 5  magenta      6  brown       7  white");
  console.WriteLine(" 8  gray                  9  high-intensity blue      10 high-intensity green");
  console.WriteLine(" 11 high-intensity cyan  12 high-intensity red        13 high-intensity magenta");
  console.WriteLine(" 14 yellow               15 high intensity white");
  console.LineBreak();
  console.WriteLine(" *** <background colors> ***  0 through 7 above");
  console.LineBreak();
  console.WriteLine(" Type three numbers, separated by commas: foreground, background, border");
  console.LineBreak();
  console.Write(" e.g. " + NumberOnScreen(program.foreground) + "," +
                NumberOnScreen(program.background) + "," + NumberOnScreen(program.border) +
                "  ");
}

}  // namespace

void ColourSetting(Program& program) {
  int foreground, background, border;
  for (;;) {
    ColourScreen(program);
    std::vector<Field> fields =
        FieldPrompt(program, {FieldKind::kNumber, FieldKind::kNumber, FieldKind::kNumber});
    foreground = FieldToInteger(fields[0].number);
    background = FieldToInteger(fields[1].number);
    border = FieldToInteger(fields[2].number);
    bool blinking = foreground >= kFirstBlinkingColour && foreground < kFirstBlinkingColour + 16;
    if (background != foreground && !blinking) break;
    program.console.Beep();
  }
  // The console first: values it refuses fail here with 5 and change
  // nothing, neither the colours in force nor the file.
  program.console.SetColours(foreground, background, border);
  program.foreground = foreground;
  program.background = background;
  program.border = border;

  program.configFile =
      std::make_unique<RecordFile>(program.disk, kConfigurationFile, kConfigurationRecordLength);
  program.configFile->Write(3, ConfigurationRecord(ColourText(program)));
  program.configFile->Commit();
  program.configFile.reset();
}

}  // namespace kestro
