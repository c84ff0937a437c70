/*
 * Option 5's dialogue shows the colour list with the colours in force as its example, reads three
 * numbers through the field prompt and rounds them. It repeats until they pass the range and blink
 * checks and the foreground differs from the background. Then the console, the colours kept in
 * program and record 3 of the configuration file are set, in that order. A refused answer changes
 * none of these.
 */
#include "shell/colour_setting.h"

#include <cmath>
#include <cstdio>
#include <memory>

#include "common/number_forms.h"
#include "common/prompts.h"
#include "common/typing_slip.h"
#include "shell/configuration.h"

namespace kestro {
namespace {

// Foreground values from here on blink; the single-key input adds 16 to the
// foreground for its marker, which the console refuses above 31.
constexpr int kFirstBlinkingColour = 16;

// The example line reads program's colours, which change only after a passing answer, so a
// repeated screen still shows the colours in force.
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
  ShowTypingSlip(program);
  console.Write(" e.g. " + NumberOnScreen(program.foreground) + "," +
                NumberOnScreen(program.background) + "," + NumberOnScreen(program.border) +
                "  ");
}

// The three numbers as typed, rounded as the field prompt rounds them.
struct TypedColours {
  double foreground, background, border;
};

std::string WholeNumberText(double rounded) {
  char text[64];
  std::snprintf(text, sizeof text, "%.0f", rounded);
  return text;
}

// The line for values the console refuses or the questions cannot show,
// or empty when all three serve.
std::string ColourSlip(const TypedColours& typed) {
  // Each value is checked against its own top. The negated test also refuses NaN, for which every
  // comparison is false.
  for (auto [value, last] : {std::pair{typed.foreground, 31.0}, {typed.background, 15.0},
                             {typed.border, 15.0}}) {
    if (!(value >= 0 && value <= last)) {
      return WholeNumberText(value) + " is no colour: foreground 0-31, background 0-15, border 0-15";
    }
  }
  // For example, a typed 20.4 rounds to 20, passes the range 0 to 31, and is refused here with "20
  // blinks, …".
  if (typed.foreground >= kFirstBlinkingColour) {
    return WholeNumberText(typed.foreground) + " blinks, and KESTRO's questions cannot: foreground 0-15";
  }
  return {};
}

}  // namespace

void ColourSetting(Program& program) {
  int foreground, background, border;
  for (;;) {
    ColourScreen(program);
    std::vector<Field> fields =
        FieldPrompt(program, {FieldKind::kNumber, FieldKind::kNumber, FieldKind::kNumber});
    const TypedColours typed{std::round(fields[0].number), std::round(fields[1].number),
                             std::round(fields[2].number)};
    if (std::string slip = ColourSlip(typed); !slip.empty()) {
      TypingSlip(program, std::move(slip));
      continue;
    }
    foreground = FieldToInteger(typed.foreground);
    background = FieldToInteger(typed.background);
    border = FieldToInteger(typed.border);
    // A foreground equal to the background is refused with a beep instead of a slip line, and the
    // screen comes again.
    if (background != foreground) break;
    program.console.Beep();
  }
  program.console.SetColours(foreground, background, border);
  program.foreground = foreground;
  program.background = background;
  program.border = border;

  // The file is opened only for this write, and the reset right after closes it, so configFile is
  // null again when the menu resumes.
  program.configFile =
      std::make_unique<RecordFile>(program.disk, kConfigurationFile, kConfigurationRecordLength);
  program.configFile->Write(3, ConfigurationRecord(ColourText(program)));
  program.configFile.reset();
}

}  // namespace kestro
