#include "platform/dos_disk.h"

#include <dirent.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <utility>

#include "platform/cp437.h"
#include "platform/open_files.h"
#include "platform/run_time_error.h"
#include "platform/short_names.h"
#include "platform/utf8.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Fail(int code) { throw RunTimeError{code}; }
[[noreturn]] void FailErrno(int error, bool missingFolder = false) {
  Fail(ErrorCodeFromErrno(error, missingFolder));
}

// ---- Names --------------------------------------------------------------

// The host (UTF-8) spelling of a DOS name component of CP437 bytes.
std::string HostSpelling(std::string_view dosComponent) {
  std::string out;
  for (char c : dosComponent) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80) {
      out.push_back(c);
    } else {
      AppendUtf8(out, Cp437Glyph(byte));
    }
  }
  return out;
}

// The CP437 spelling of a host name, or nothing when it holds invalid UTF-8
// or a character that CP437 lacks.
std::optional<std::string> DosSpelling(std::string_view host) {
  std::string out;
  while (!host.empty()) {
    const Utf8Char c = Utf8Next(host);
    if (!c.valid) return std::nullopt;
    host.remove_prefix(c.size);
    if (c.size == 1) {
      out.push_back(static_cast<char>(c.codePoint));
      continue;
    }
    int byte = Cp437FromCodePoint(c.codePoint);
    if (byte < 0x80) return std::nullopt;  // lacking, or the glyph of a control byte
    out.push_back(static_cast<char>(byte));
  }
  return out;
}

// A DOS name split into its drive, folders and last component.
struct DosPath {
  std::vector<std::string> folders;  // ".." already applied, held at the root
  std::string leaf;                  // may be empty: the folder itself
};

DosPath ParseDosName(std::string_view dosName) {
  if (dosName.size() >= 2 && dosName[1] == ':') {
    // Drive C: is the start folder; A, B, D and E hold no medium, and no
    // other drive exists.
    char drive = FoldUpper(dosName[0]);
    if (drive == 'A' || drive == 'B' || drive == 'D' || drive == 'E') Fail(kErrorDriveNotReady);
    if (drive != 'C') Fail(kErrorDeviceIo);
    dosName.remove_prefix(2);
  }
  std::vector<std::string> parts;
  std::string current;
  for (char c : dosName) {
    if (c == '\\' || c == '/') {
      parts.push_back(std::move(current));
      current.clear();
    } else if (static_cast<unsigned char>(c) < 0x20) {
      Fail(kErrorOther);  // DOS names hold no control codes
    } else {
      current.push_back(c);
    }
  }
  DosPath path;
  bool leafIsFolder = current == "." || current == "..";
  if (leafIsFolder) parts.push_back(std::move(current));
  else path.leaf = std::move(current);
  for (std::string& part : parts) {
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      if (!path.folders.empty()) path.folders.pop_back();
      continue;
    }
    path.folders.push_back(std::move(part));
  }
  return path;
}

std::vector<ShortAlias> FolderAliases(const fs::path& folder);

// The host name in `folder` that the DOS component names: the exact
// spelling when it exists, otherwise the first (by host name) of those that
// match without regard to case, otherwise the long name of that alias.
std::optional<std::string> MatchInFolder(const fs::path& folder, const std::string& component) {
  std::string exact = HostSpelling(component);
  struct stat status {};
  if (::lstat((folder / exact).c_str(), &status) == 0) return exact;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return std::nullopt;
  std::string wanted = FoldUpper(component);
  std::optional<std::string> best;
  while (struct dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::optional<std::string> dos = DosSpelling(name);
    if (!dos || FoldUpper(*dos) != wanted) continue;
    if (!best || name < *best) best = std::string(name);
  }
  ::closedir(dir);
  if (!best && MayBeShortAlias(wanted)) {
    for (ShortAlias& alias : FolderAliases(folder)) {
      if (alias.alias == wanted) return std::move(alias.hostName);
    }
  }
  return best;
}

bool IsFolder(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The host folder of a parsed name; fails with 76 when a folder on the way
// is missing or is no folder, and with 64 when it is a loop of links.
fs::path ResolveFolders(const fs::path& start, const DosPath& path) {
  fs::path folder = start;
  for (const std::string& component : path.folders) {
    std::optional<std::string> host = MatchInFolder(folder, component);
    if (!host) Fail(kErrorPathNotFound);
    struct stat status {};
    if (::stat((folder / *host).c_str(), &status) != 0 && errno == ELOOP) Fail(kErrorBadFileName);
    if (!IsFolder(folder / *host)) Fail(kErrorPathNotFound);
    folder /= *host;
  }
  return folder;
}

// ---- Listing ------------------------------------------------------------

bool IsDosNameCharacter(unsigned char c) {
  if (c >= 0x80) return true;
  if (c <= 0x20) return false;
  static constexpr std::string_view kRefused = "\"*+,./:;<=>?[\\]|";
  return kRefused.find(static_cast<char>(c)) == std::string_view::npos && c != 0x7F;
}

// The 11 bytes of an 8.3 name as DOS keeps them (name and extension padded
// with blanks), or nothing when `name` is no valid 8.3 name.
std::optional<std::string> EightThreeForm(const std::string& name) {
  std::size_t dot = name.find('.');
  std::string_view base = std::string_view(name).substr(0, dot);
  std::string_view extension =
      dot == std::string::npos ? std::string_view() : std::string_view(name).substr(dot + 1);
  if (base.empty() || base.size() > 8 || extension.size() > 3) return std::nullopt;
  if (dot != std::string::npos && extension.empty()) return std::nullopt;
  for (std::string_view part : {base, extension}) {
    for (char c : part) {
      if (!IsDosNameCharacter(static_cast<unsigned char>(c))) return std::nullopt;
    }
  }
  std::string form(11, ' ');
  std::copy(base.begin(), base.end(), form.begin());
  std::copy(extension.begin(), extension.end(), form.begin() + 8);
  return form;
}

// The aliases of the long GEDCOM and Tafel file names in `folder`; none when it
// cannot be read.
std::vector<ShortAlias> FolderAliases(const fs::path& folder) {
  std::vector<FolderName> names;
  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) return {};
  while (struct dirent* entry = ::readdir(dir)) {
    std::string_view hostName = entry->d_name;
    if (hostName == "." || hostName == "..") continue;
    FolderName name{.hostName = std::string(hostName), .shortName = {}, .isFile = false};
    if (std::optional<std::string> dos = DosSpelling(hostName)) {
      std::string upper = FoldUpper(*dos);
      if (EightThreeForm(upper)) name.shortName = std::move(upper);
    }
    struct stat status {};
    name.isFile = ::stat((folder / name.hostName).c_str(), &status) == 0 && S_ISREG(status.st_mode);
    names.push_back(std::move(name));
  }
  ::closedir(dir);
  return ShortAliases(std::move(names));
}

// A wildcard in the 11-byte form: "*" fills the rest of its part with "?".
std::string WildcardForm(std::string_view pattern) {
  if (pattern.empty()) pattern = "*.*";
  std::size_t dot = pattern.find('.');
  std::string_view base = pattern.substr(0, dot);
  std::string_view extension =
      dot == std::string_view::npos ? std::string_view() : pattern.substr(dot + 1);
  std::string form(11, ' ');
  auto fill = [&form](std::string_view part, std::size_t from, std::size_t width) {
    for (std::size_t i = 0; i < width && i < part.size(); ++i) {
      if (part[i] == '*') {
        std::fill(form.begin() + static_cast<long>(from + i),
                  form.begin() + static_cast<long>(from + width), '?');
        return;
      }
      form[from + i] = FoldUpper(part[i]);
    }
  };
  fill(base, 0, 8);
  fill(extension, 8, 3);
  return form;
}

bool WildcardMatches(const std::string& wildcard, const std::string& form) {
  for (std::size_t i = 0; i < 11; ++i) {
    if (wildcard[i] != '?' && wildcard[i] != form[i]) return false;
  }
  return true;
}

}  // namespace

// ---- DosDisk ------------------------------------------------------------

DosDisk::DosDisk(std::filesystem::path startDirectory) : start_(std::move(startDirectory)) {}

std::filesystem::path DosDisk::Find(std::string_view dosName) const {
  DosPath path = ParseDosName(dosName);
  fs::path folder = ResolveFolders(start_, path);
  if (path.leaf.empty()) return folder;
  std::optional<std::string> host = MatchInFolder(folder, path.leaf);
  if (!host) Fail(kErrorFileNotFound);
  return folder / *host;
}

std::filesystem::path DosDisk::PathForWriting(std::string_view dosName) const {
  DosPath path = ParseDosName(dosName);
  fs::path folder = ResolveFolders(start_, path);
  if (path.leaf.empty()) return folder;
  std::optional<std::string> host = MatchInFolder(folder, path.leaf);
  return folder / (host ? *host : HostSpelling(path.leaf));
}

DosListing DosDisk::List(std::string_view dosPattern) const {
  DosPath path = ParseDosName(dosPattern);
  fs::path folder = ResolveFolders(start_, path);
  std::string wildcard = WildcardForm(path.leaf);

  DIR* dir = ::opendir(folder.c_str());
  if (dir == nullptr) FailErrno(errno, true);
  DosListing listing;
  while (struct dirent* entry = ::readdir(dir)) {
    std::string_view hostName = entry->d_name;
    if (hostName == "." || hostName == "..") continue;
    std::optional<std::string> dos = DosSpelling(hostName);
    if (!dos) continue;
    std::string upper = FoldUpper(*dos);
    std::optional<std::string> form = EightThreeForm(upper);
    if (!form || !WildcardMatches(wildcard, *form)) continue;
    // Only files and folders: a FIFO, device or socket is no GEDCOM file,
    // and neither is a link that leads nowhere or round in a loop.
    struct stat status {};
    if (::stat((folder / std::string(hostName)).c_str(), &status) != 0) continue;
    if (!S_ISREG(status.st_mode) && !S_ISDIR(status.st_mode)) continue;
    listing.entries.push_back({std::move(upper), S_ISDIR(status.st_mode)});
  }
  ::closedir(dir);
  for (ShortAlias& alias : FolderAliases(folder)) {
    if (WildcardMatches(wildcard, *EightThreeForm(alias.alias))) {
      listing.entries.push_back({std::move(alias.alias), false});
    }
  }
  if (listing.entries.empty()) Fail(kErrorFileNotFound);

  // A stable order; two host names that differ only in case list once.
  std::sort(listing.entries.begin(), listing.entries.end(),
            [](const DosListEntry& a, const DosListEntry& b) { return a.name < b.name; });
  listing.entries.erase(
      std::unique(listing.entries.begin(), listing.entries.end(),
                  [](const DosListEntry& a, const DosListEntry& b) { return a.name == b.name; }),
      listing.entries.end());

  struct statvfs volume {};
  if (::statvfs(folder.c_str(), &volume) == 0) {
    listing.freeBytes = static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
  }
  return listing;
}

void DosDisk::Delete(std::string_view dosName) const {
  fs::path host = Find(dosName);
  if (IsFolder(host)) Fail(kErrorFileNotFound);  // a folder is no file to delete
  if (IsOpenFile(host)) Fail(kErrorFileAlreadyOpen);
  if (::unlink(host.c_str()) != 0) FailErrno(errno);
}

DosEntryKind DosDisk::KindOf(std::string_view dosName) const {
  fs::path host;
  try {
    host = Find(dosName);
  } catch (const RunTimeError& error) {
    return error.code == kErrorBadFileName ? DosEntryKind::kLinkLoop : DosEntryKind::kNothing;
  }
  struct stat status {};
  if (::stat(host.c_str(), &status) != 0) {
    return errno == ELOOP ? DosEntryKind::kLinkLoop : DosEntryKind::kNothing;
  }
  if (S_ISREG(status.st_mode)) return DosEntryKind::kFile;
  if (S_ISDIR(status.st_mode)) return DosEntryKind::kFolder;
  if (S_ISFIFO(status.st_mode)) return DosEntryKind::kFifo;
  if (S_ISSOCK(status.st_mode)) return DosEntryKind::kSocket;
  return DosEntryKind::kDevice;
}

bool DosDisk::Exists(std::string_view dosName) const {
  try {
    fs::path host = Find(dosName);
    struct stat status {};
    return ::stat(host.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  } catch (const RunTimeError&) {
    return false;
  }
}

std::string DosDisk::DosNameOf(std::string_view hostName) const {
  if (std::optional<std::string> dos = DosSpelling(hostName)) {
    std::string upper = FoldUpper(*dos);
    if (EightThreeForm(upper)) return upper;
  }
  for (ShortAlias& alias : FolderAliases(start_)) {
    if (alias.hostName == hostName) return std::move(alias.alias);
  }
  return {};
}

std::string DosDisk::LongNameOf(std::string_view dosName) const {
  if (!MayBeShortAlias(FoldUpper(dosName))) return {};
  try {
    DosPath path = ParseDosName(dosName);
    fs::path folder = ResolveFolders(start_, path);
    const std::string wanted = FoldUpper(path.leaf);
    for (ShortAlias& alias : FolderAliases(folder)) {
      if (alias.alias == wanted) return std::move(alias.hostName);
    }
  } catch (const RunTimeError&) {
  }
  return {};
}

bool DosDisk::SameFile(std::string_view dosName, std::string_view otherDosName) const {
  try {
    struct stat one {}, other {};
    if (::stat(Find(dosName).c_str(), &one) != 0) return false;
    if (::stat(Find(otherDosName).c_str(), &other) != 0) return false;
    return OpenFileIdOf(one) == OpenFileIdOf(other);
  } catch (const RunTimeError&) {
    return false;
  }
}

}  // namespace kestro
