/*
 * Keeps the undated surnames in a scratch table, where each key in kUndatedStates maps to a state
 * letter. While the collection runs, it notes new keys as waiting. A deletion in the review
 * overwrites the state with D, so the estimate never brings the surname back. At the end of a
 * scan, CountWaitingSurnames erases waiting keys the store now holds and counts the rest. The
 * noting, forgetting and counting functions do nothing while the table is null.
 */
#include "tafel/undated_surnames.h"

namespace kestro {

void StartUndatedSurnames(UndatedSurnames& undated, const std::filesystem::path& path,
                          std::string_view selectedFile) {
  // The reset runs first so the old table is destroyed before a new one is built at the path.
  // Without it, the two would exist at once.
  undated.table.reset();
  undated.table = std::make_unique<ScratchTable>(path, kUndatedTables);
  // The file list restarts with the selected file alone, and both counters start again from zero.
  undated.files.assign(1, std::string(selectedFile));
  undated.waiting = 0;
  undated.estimated = 0;
}

void AddUndatedFile(UndatedSurnames& undated, std::string_view file) {
  undated.files.emplace_back(file);
}

std::string UndatedKey(TafelEncoding encoding, std::string_view surname) {
  SurnameKey key;
  // SurnameKeyOf fills the buffer and returns the length it used. A length of zero gives an empty
  // key, which the callers skip.
  return std::string(key.data(), SurnameKeyOf(encoding, surname, key));
}

void NoteUndatedSurname(UndatedSurnames& undated, TafelEncoding encoding,
                        std::string_view surname) {
  NoteUndatedKey(undated, UndatedKey(encoding, surname));
}

bool NoteUndatedKey(UndatedSurnames& undated, std::string_view key, bool mayBeThere) {
  if (undated.table == nullptr || key.empty()) return false;
  std::string state;
  // A surname deleted, or estimated once, keeps its state.
  if (mayBeThere && undated.table->Get(kUndatedStates, key, state)) return false;
  // True means the key is newly waiting.
  undated.table->Put(kUndatedStates, key, std::string(1, kUndatedWaiting));
  return true;
}

void NoteDeletedSurname(UndatedSurnames& undated, TafelEncoding encoding, std::string_view surname,
                        bool estimated) {
  if (undated.table == nullptr) return;
  const std::string key = UndatedKey(encoding, surname);
  // This overwrites any earlier state with D, including W.
  if (!key.empty()) undated.table->Put(kUndatedStates, key, std::string(1, kUndatedDeleted));
  // The counter drops only while it is above zero, so it never goes negative.
  if (estimated && undated.estimated > 0) --undated.estimated;
}

int DeleteRemembered(NameStore& store, std::string_view surname, bool estimated) {
  const int result = DeleteEntry(store, surname);
  // The deletion is noted only when DeleteEntry succeeded and a collection has started.
  if (result == kStoreDone && store.undated != nullptr) {
    NoteDeletedSurname(*store.undated, store.encoding, surname, estimated);
  }
  return result;
}

bool ForgetWaitingKey(UndatedSurnames& undated, std::string_view key) {
  std::string state;
  // Only a W entry is erased. An R or D entry stays, and the result is false.
  if (undated.table == nullptr || !undated.table->Get(kUndatedStates, key, state) ||
      state.empty() || state[0] != kUndatedWaiting) {
    return false;
  }
  undated.table->Erase(kUndatedStates, key);
  return true;
}

void CountWaitingSurnames(UndatedSurnames& undated, NameStore& store) {
  undated.waiting = 0;
  if (undated.table == nullptr) return;
  std::string key;
  std::string state;
  std::string after;
  // The walk goes on from the last key seen. `after` is set before the entry may be erased, so the
  // next call still starts past it.
  while (undated.table->Next(kUndatedStates, "", after, key, state)) {
    after = key;
    if (state.empty() || state[0] != kUndatedWaiting) continue;
    // A waiting key that the store now finds was stored after all, so it is erased rather than
    // counted.
    if (FindKey(store, key) == kStoreDone) {
      undated.table->Erase(kUndatedStates, key);
    } else {
      ++undated.waiting;
    }
  }
}

}  // namespace kestro
