#pragma once
// The estimate's reading of one GEDCOM file: the individuals of the surnames
// that the collection could not date, each with a birth year estimated from
// the dated events of its own record and of its relatives in the same file.
// The links between records (births, families, the individuals asked about)
// go to a scratch table on disk, so a file of any size needs little memory.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "gedcom/gedcom_input.h"
#include "tafel/estimate_rule.h"
#include "tafel/tafel_text.h"

namespace kestro {

// An individual whose surname was asked about, as the Tiny Tafel keeps its
// texts.
struct UndatedBearer {
  std::string id;       // its record's id, "@I3@"
  std::string name;     // the value of the name line that gives its surname
  std::string surname;  // as the collection keeps it (quotes removed, cut)
  std::string place;    // the place of its first BIRT or CHR event, or empty
  std::optional<BirthEstimate> estimate;
};

// The year a date value gives, or 0 when it gives none of at least 100.
int EventYear(std::string_view dateValue);

// Reads `input` from its first line to its end line. Hands `bearer` each
// individual whose surname `asked` accepts, in the order of the file, after
// the whole file is read. The scratch table lives at `scratch` while the
// file is read and is deleted at the end. Fails with 62 when the file ends
// without its end line, and with the file system's codes for the table.
void ReadUndatedBearers(TafelEncoding encoding, GedcomInput& input,
                        const std::filesystem::path& scratch,
                        const std::function<bool(std::string_view surname)>& asked,
                        const std::function<void(const UndatedBearer&)>& bearer);

}  // namespace kestro
