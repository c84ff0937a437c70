#pragma once
// A file written whole or not at all: the new contents go to a temporary
// file in the same folder, which takes the file's name (rename(2), after
// fsync) only when they are complete. Until then the earlier file stays
// exactly as it was, whatever happens to the program: a failure or a signal
// removes the temporary, and one that a kill leaves behind is removed by the
// next replacement in that folder.
//
// The temporaries are hidden files (".kestro-PID-N.tmp", never listed) that
// their writer holds locked (flock) while it lives; the clean-up removes only
// those whose lock is free and whose writer has ended, so two programs
// writing into one folder never take each other's temporaries.
#include <sys/types.h>

#include <filesystem>

namespace kestro {

class FileReplacement {
 public:
  // Readies the replacement of `target` (a host path; links are followed
  // to the file they name): an existing target must be a regular file (54
  // for a folder, FIFO, device or socket, 64 for a link loop), and the
  // temporary is created beside it, with the earlier file's permissions.
  // Left-over temporaries of that folder are removed first. Fails with the
  // codes of the file system (76, 75, 70, 61, ...).
  explicit FileReplacement(const std::filesystem::path& target);
  // Removes the temporary unless Commit took it.
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // The temporary, open for writing at its start.
  int fd() const { return fd_; }
  // The file that will be replaced, links followed.
  const std::filesystem::path& target() const { return target_; }
  // The temporary's path (empty once committed or discarded). A library
  // that writes a file by its path may write this one; Commit then puts
  // what stands at the path in place.
  const std::filesystem::path& temporary() const { return temporary_; }

  // Forces the temporary to the disk and renames it over the target. Fails
  // with 61 on a full disk (and the codes of the file system), and with
  // SignalReceived when a termination signal is pending; on a failure the
  // temporary is gone and the target as it was.
  void Commit();
  // Removes the temporary; never fails. Nothing after it.
  void Discard();

 private:
  std::filesystem::path target_;
  std::filesystem::path temporary_;
  int fd_ = -1;
};

// Removes the temporaries in `folder` that ended programs left (a kill in
// the middle of a write); never fails.
void RemoveLeftTemporaries(const std::filesystem::path& folder);

// Whether a host file name is one of the temporaries above, or the
// temporary that a library writing one of them by its path makes beside it
// (its name and six more characters).
bool IsReplacementTemporary(const std::string& hostName);

}  // namespace kestro
