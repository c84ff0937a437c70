#include "common/directory_listing.h"

#include "common/number_forms.h"

namespace kestro {
namespace {

// An entry begins on a new row once the cursor has passed this column.
constexpr int kLastEntryColumn = 62;

// "SMITH   .GED      " or "GED     .    <DIR> ": 18 columns.
std::string EntryText(const DosListEntry& entry) {
  std::size_t dot = entry.name.find('.');
  std::string base = entry.name.substr(0, dot);
  base.resize(8, ' ');
  std::string text = base;
  if (dot == std::string::npos) {
    text += "    ";
  } else {
    std::string extension = entry.name.substr(dot + 1);
    extension.resize(3, ' ');
    text += "." + extension;
  }
  text += entry.isDirectory ? "<DIR> " : "      ";
  return text;
}

}  // namespace

void DirectoryListing(Program& program, std::string_view dosPattern) {
  Console& console = program.console;
  DosListing listing = program.disk.List(dosPattern);
  console.LineBreak();
  for (const DosListEntry& entry : listing.entries) {
    if (console.Column() > kLastEntryColumn) console.LineBreak();
    console.Write(EntryText(entry));
  }
  console.LineBreak();
  WriteNumber(program, static_cast<std::int64_t>(listing.freeBytes));
  console.Write("Bytes free");
  console.LineBreak();
}

void ShowLongName(Program& program, std::string_view dosName) {
  const std::string longName = program.disk.LongNameOf(dosName);
  if (longName.empty()) return;
  const std::size_t folderEnd = dosName.find_last_of(":\\");
  program.console.Write(folderEnd == std::string_view::npos ? dosName : dosName.substr(folderEnd + 1));
  program.console.WriteLineUtf8(" is " + longName);
}

}  // namespace kestro
