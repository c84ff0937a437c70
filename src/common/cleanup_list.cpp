/*
 * Entries sit in a vector in the order added, each tagged with an id from a counter that does not
 * repeat. A Registration holds the list pointer and id, and removes its entry when cancelled,
 * destroyed or overwritten by a move. RunAll walks a snapshot of the ids from newest to oldest.
 */
#include "common/cleanup_list.h"

#include <algorithm>

namespace kestro {

CleanupList::Registration& CleanupList::Registration::operator=(Registration&& other) noexcept {
  if (this != &other) {
    Cancel();
    list_ = std::exchange(other.list_, nullptr);
    id_ = other.id_;
  }
  return *this;
}

void CleanupList::Registration::Cancel() {
  if (list_ != nullptr) std::exchange(list_, nullptr)->Remove(id_);
}

CleanupList::Registration CleanupList::Add(std::function<void()> work) {
  const std::uint64_t id = nextId_++;
  entries_.push_back({id, std::move(work)});
  return Registration(this, id);
}

void CleanupList::RunAll() {
  // An entry may cancel itself or others while it runs, so the list is
  // walked by id, not by position.
  std::vector<std::uint64_t> ids;
  for (const Entry& entry : entries_) ids.push_back(entry.id);
  for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
    auto found = std::find_if(entries_.begin(), entries_.end(),
                              [&](const Entry& entry) { return entry.id == *id; });
    if (found == entries_.end()) continue;
    // The function is copied before it runs, so an entry that cancels itself does not destroy the
    // work still executing.
    std::function<void()> work = found->work;
    work();
  }
}

void CleanupList::Remove(std::uint64_t id) {
  std::erase_if(entries_, [id](const Entry& entry) { return entry.id == id; });
}

}  // namespace kestro
