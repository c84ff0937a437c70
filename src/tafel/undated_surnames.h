#pragma once
// The surnames the collection could not store because no bearer had a dated
// birth or christening, kept so that the estimate (control menu E) can offer
// them, and what the estimate found for them. The table lies in a scratch
// file beside the surname store (TEMP.DBE), keyed as the store keys.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scratch_table.h"
#include "tafel/name_store.h"

namespace kestro {

struct UndatedSurnames {
  // Empty until the collection starts.
  std::unique_ptr<ScratchTable> table;
  // The files read so far, the selected one first (full DOS names).
  std::vector<std::string> files;
  // Undated surnames the estimate has not run for: E's count.
  std::int64_t waiting = 0;
  // Entries of the store marked estimated.
  std::int64_t estimated = 0;
  // Estimated lines the last Tiny Tafel written gave NAME.EST.
  std::int64_t estimatedLinesWritten = 0;
};

// The tables of the scratch file.
inline constexpr int kUndatedStates = 0;    // key -> state letter (below) and findings
inline constexpr int kUndatedGathered = 1;  // key -> the estimate's gathering of one run
inline constexpr int kUndatedTables = 2;

// The states of a surname in kUndatedStates.
inline constexpr char kUndatedWaiting = 'W';  // met without a date, not yet estimated
inline constexpr char kUndatedDone = 'R';     // the estimate ran for it (and its findings)
inline constexpr char kUndatedDeleted = 'D';  // deleted in the review: never brought back

// The scratch file's name in the output folder.
inline constexpr char kUndatedFileName[] = "TEMP.DBE";
// The scratch file of the estimate's family links, while one file is read.
inline constexpr char kLinksFileName[] = "TEMP.DBL";

// Starts anew for a collection of `selectedFile`, on a new table at `path`.
// Fails with the file system's codes.
void StartUndatedSurnames(UndatedSurnames& undated, const std::filesystem::path& path,
                          std::string_view selectedFile);

// A merged file, read from now on with the others.
void AddUndatedFile(UndatedSurnames& undated, std::string_view file);

// The collection met a bearer of `surname` (as it keeps it) without a year
// while the surname was not stored.
void NoteUndatedSurname(UndatedSurnames& undated, TafelEncoding encoding, std::string_view surname);

// The same for the key of such a surname (UndatedKey); `mayBeThere` false
// where the table is known not to hold the key. Whether the key is new and
// waits now.
bool NoteUndatedKey(UndatedSurnames& undated, std::string_view key, bool mayBeThere = true);

// A surname given as waiting has been stored since: it waits no more.
// Whether it was waiting.
bool ForgetWaitingKey(UndatedSurnames& undated, std::string_view key);

// The review deleted `surname` (its entry was marked estimated or not).
void NoteDeletedSurname(UndatedSurnames& undated, TafelEncoding encoding, std::string_view surname,
                        bool estimated);

// DeleteEntry of `surname`, remembered (where a collection started) when it
// deleted an entry, so that the estimate never brings the surname back.
// `estimated`: the entry was marked estimated.
int DeleteRemembered(NameStore& store, std::string_view surname, bool estimated);

// At the end of a scan: surnames stored since they were met undated are
// undated no more, and the rest waiting are counted.
void CountWaitingSurnames(UndatedSurnames& undated, NameStore& store);

// The key of a surname in the table: the store's key (SurnameKeyOf), so that
// ADAMS and Adams are one surname here as in the store.
std::string UndatedKey(TafelEncoding encoding, std::string_view surname);

}  // namespace kestro
