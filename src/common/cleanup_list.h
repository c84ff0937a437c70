#pragma once
// Work that the code above common leaves to the ways out of the program:
// files of its own that CloseAllFiles closes with the program's, and scratch
// files that the shutdown sequence removes. The program's common code runs
// the list without knowing what is on it.
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace kestro {

class CleanupList {
 public:
  // Keeps an entry on the list for as long as it lives; moving it moves the
  // entry's ownership.
  class Registration {
   public:
    Registration() = default;
    Registration(Registration&& other) noexcept
        : list_(std::exchange(other.list_, nullptr)), id_(other.id_) {}
    Registration& operator=(Registration&& other) noexcept;
    Registration(const Registration&) = delete;
    Registration& operator=(const Registration&) = delete;
    ~Registration() { Cancel(); }

    // Takes the entry off the list now.
    void Cancel();
    // Leaves the entry on the list for as long as the list lives.
    void Release() { list_ = nullptr; }

   private:
    friend class CleanupList;
    Registration(CleanupList* list, std::uint64_t id) : list_(list), id_(id) {}

    CleanupList* list_ = nullptr;
    std::uint64_t id_ = 0;
  };

  CleanupList() = default;
  CleanupList(const CleanupList&) = delete;
  CleanupList& operator=(const CleanupList&) = delete;

  // Puts `work` on the list. It may run more than once (every way out runs
  // the list, and a failure on the way can lead to a second one), so it must
  // do nothing when there is nothing left to do.
  [[nodiscard]] Registration Add(std::function<void()> work);

  // Runs every entry, the latest first. A failure travels on to the caller.
  void RunAll();

  bool empty() const { return entries_.empty(); }

 private:
  struct Entry {
    std::uint64_t id;
    std::function<void()> work;
  };

  void Remove(std::uint64_t id);

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 1;
};

}  // namespace kestro
