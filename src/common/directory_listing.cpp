/*
 * Builds and shows the DOS-style listings of the file dialogues. DosDisk::List supplies entries
 * and free space, ListGedcomFiles merges the .GED and .GDZ matches, and ShowListing writes
 * 18-column entries through program.console, starting a new row by cursor column. GedcomFileName
 * maps a typed name to the DOS name to look for, and ShowLongName prints the long name behind an
 * alias.
 */
#include "common/directory_listing.h"

#include <algorithm>
#include <string>

#include "common/number_forms.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

// An entry begins on a new row once the cursor has passed this column.
constexpr int kLastEntryColumn = 62;

// "SMITH   .GED      " or "GED     .    <DIR> ": 18 columns.
std::string EntryText(const DosListEntry& entry) {
  // A name without a dot is kept whole as the base, so "GED" gives "GED     " followed by four
  // spaces in place of ".EXT".
  std::size_t dot = entry.name.find('.');
  std::string base = entry.name.substr(0, dot);
  // resize pads a short part with spaces and cuts a longer one, which keeps every entry at 18
  // columns.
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

// Writes a listing below what is on screen.
void ShowListing(Program& program, const DosListing& listing) {
  Console& console = program.console;
  console.LineBreak();
  for (const DosListEntry& entry : listing.entries) {
    // After the entry at column 37 the cursor is at 55, which still fits; after the one at 55 it
    // is at 73, past 62, so the fifth entry starts a new row.
    if (console.Column() > kLastEntryColumn) console.LineBreak();
    console.Write(EntryText(entry));
  }
  console.LineBreak();
  WriteNumber(program, static_cast<std::int64_t>(listing.freeBytes));
  console.Write("Bytes free");
  console.LineBreak();
}

}  // namespace

DosListing ListGedcomFiles(const DosDisk& disk, std::string_view folder) {
  DosListing all;
  bool found = false;
  // A pattern with no match throws 53, which is caught so that the other pattern still counts; any
  // other error leaves at once.
  for (const std::string_view pattern : {"*.GED", "*.GDZ"}) {
    try {
      DosListing listing = disk.List(std::string(folder) + std::string(pattern));
      all.entries.insert(all.entries.end(), listing.entries.begin(), listing.entries.end());
      // The free bytes reported by the later successful listing are kept.
      all.freeBytes = listing.freeBytes;
      found = true;
    } catch (const RunTimeError& error) {
      if (error.code != kErrorFileNotFound) throw;
    }
  }
  // 53 is raised again only when both patterns found nothing.
  if (!found) throw RunTimeError{kErrorFileNotFound};
  std::sort(all.entries.begin(), all.entries.end(),
            [](const DosListEntry& a, const DosListEntry& b) { return a.name < b.name; });
  return all;
}

std::string GedcomFileName(const DosDisk& disk, std::string_view folder, std::string_view name) {
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos) {
    // "SMITH" gives SMITH.GED unless only SMITH.GDZ exists in the folder; an empty name or a
    // nine-letter one gives empty.
    if (name.size() > 8 || name.empty()) return {};
    const std::string ged = std::string(name) + ".GED";
    const std::string gdz = std::string(name) + ".GDZ";
    if (!disk.Exists(std::string(folder) + ged) && disk.Exists(std::string(folder) + gdz)) {
      return gdz;
    }
    return ged;
  }
  const std::string_view extension = name.substr(dot);
  // The comparison is case for case, so "smith.ged" gives empty, and "LONGERNAME.GED", with its
  // dot at offset 10, gives empty too.
  if (dot > 8 || (extension != ".GED" && extension != ".GDZ")) return {};
  return std::string(name);
}

void GedcomFilesListing(Program& program, std::string_view folder) {
  ShowListing(program, ListGedcomFiles(program.disk, folder));
}

void DirectoryListing(Program& program, std::string_view dosPattern) {
  ShowListing(program, program.disk.List(dosPattern));
}

void ShowLongName(Program& program, std::string_view dosName) {
  const std::string longName = program.disk.LongNameOf(dosName);
  if (longName.empty()) return;
  // Drops the drive and folders up to the last ':' or '\', so "C:\GED\SMITHF~1.GED" is written as
  // "SMITHF~1.GED".
  const std::size_t folderEnd = dosName.find_last_of(":\\");
  program.console.Write(folderEnd == std::string_view::npos ? dosName : dosName.substr(folderEnd + 1));
  program.console.WriteLineUtf8(" is " + longName);
}

}  // namespace kestro
