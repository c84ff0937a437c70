#pragma once
// Files and folders named by host paths, as the command line gives them
// (the program's own files are named in DOS form: dos_disk.h).
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace kestro {

enum class HostPathKind { kMissing, kFile, kFolder, kOther };

// What a host path names, links followed; never fails.
HostPathKind HostPathKindOf(const std::filesystem::path& path);

// The one identity of a file however it is named (device and inode, links
// followed), or nothing when it cannot be looked at; never fails.
struct HostFileId {
  dev_t device = 0;
  ino_t inode = 0;
  friend bool operator==(const HostFileId&, const HostFileId&) = default;
};
std::optional<HostFileId> HostFileIdOf(const std::filesystem::path& path);

// The names of the entries of a folder that are regular files (links
// followed) and whose names end in `ending` without regard to ASCII case,
// in byte order of the names; sub-folders are not entered. Fails with 76
// when the folder is missing, 75 when it cannot be read.
std::vector<std::string> HostFolderFiles(const std::filesystem::path& folder,
                                         std::string_view ending);

}  // namespace kestro
