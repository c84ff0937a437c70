/*
 * Looks at host paths through stat, which follows links: what kind of thing a path names, the
 * device and inode that identify a file, and the regular files of one folder whose names end in a
 * given ending, compared without ASCII case and sorted by byte. HostFolderFiles asks
 * HostPathKindOf about each entry, so a link to a file is listed and a link to a folder is not.
 */
#include "platform/host_files.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/run_time_error.h"

namespace kestro {
namespace {

// Only a to z change, by 32 ('a' 97 to 'A' 65); every other byte, UTF-8 included, stays as it is.
char AsciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

bool EndsInCaseBlind(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  // Compares the last ending.size() bytes of the name: "x.ged" against ".GED" looks at ".ged". An
  // empty ending matches every name.
  return std::equal(ending.begin(), ending.end(), name.end() - static_cast<long>(ending.size()),
                    [](char a, char b) { return AsciiUpper(a) == AsciiUpper(b); });
}

}  // namespace

HostPathKind HostPathKindOf(const std::filesystem::path& path) {
  struct stat status {};
  // Every failed stat, whether the file is missing, a folder is denied or a link is broken, counts
  // as missing.
  if (::stat(path.c_str(), &status) != 0) return HostPathKind::kMissing;
  if (S_ISREG(status.st_mode)) return HostPathKind::kFile;
  if (S_ISDIR(status.st_mode)) return HostPathKind::kFolder;
  return HostPathKind::kOther;
}

std::optional<HostFileId> HostFileIdOf(const std::filesystem::path& path) {
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0) return std::nullopt;
  return HostFileId{status.st_dev, status.st_ino};
}

std::vector<std::string> HostFolderFiles(const std::filesystem::path& folder,
                                         std::string_view ending) {
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) throw RunTimeError{ErrorCodeFromErrno(errno, true)};
  std::vector<std::string> names;
  while (struct dirent* entry = ::readdir(dir)) {
    const std::string_view name = entry->d_name;
    // The dot entries are skipped before the ending test, because an empty ending would match
    // them.
    if (name == "." || name == ".." || !EndsInCaseBlind(name, ending)) continue;
    if (HostPathKindOf(folder / name) == HostPathKind::kFile) names.emplace_back(name);
  }
  ::closedir(dir);
  // readdir returns the entries in no set order.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace kestro
