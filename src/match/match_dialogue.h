#pragma once
// Option 6 on the screen: your Tiny Tafel chosen from the output directory,
// the folder of the Tafels to compare with, the report in pages, and
// NAME.MAT beside your Tafel.
#include <string>
#include <string_view>

#include "common/program.h"

namespace kestro {

// After the configuration dialogue: lists the *.TT files of the output
// directory (long names by alias) and asks for yours (Enter alone: back to
// the menu), then for the drive/path of the others (Enter: the output
// directory); asks before replacing an existing NAME.MAT (n: the report is
// shown only); shows the report in pages and writes it to NAME.MAT (CR LF).
// Returns to the main menu. Fails with the disk's errors when your Tafel or
// NAME.MAT cannot be read or written.
void RunMatchDialogue(Program& program);

// The report's file beside your Tafel: "C:\TT\SMITH.TT" gives
// "C:\TT\SMITH.MAT".
std::string MatchReportFileName(std::string_view yourTafel);

}  // namespace kestro
