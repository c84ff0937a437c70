#include "platform/dos_disk.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <map>
#include <optional>
#include <utility>

#include "platform/cp437.h"
#include "platform/run_time_error.h"
#include "platform/short_names.h"

namespace kestro {
namespace {

namespace fs = std::filesystem;

// OutputFile writes its buffer out once it holds this much.
constexpr std::size_t kOutputBufferSize = std::size_t{1} << 20;

[[noreturn]] void Fail(int code) { throw RunTimeError{code}; }
[[noreturn]] void FailErrno(int error, bool missingFolder = false) {
  Fail(ErrorCodeFromErrno(error, missingFolder));
}

// ---- Test faults --------------------------------------------------------

struct Fault {
  int countdown = 0;  // 0: none armed
  int error = 0;
};
std::array<Fault, 3> gFaults;

// The errno the armed fault of `operation` injects now, or -1 for none.
int TakeFault(DiskOperation operation) {
  Fault& fault = gFaults[static_cast<std::size_t>(operation)];
  if (fault.countdown == 0) return -1;
  if (--fault.countdown > 0) return -1;
  return fault.error;
}

// ---- Files open in this program -----------------------------------------

using FileId = std::pair<std::uint64_t, std::uint64_t>;  // device, inode

std::map<FileId, int>& OpenFiles() {
  static std::map<FileId, int> files;
  return files;
}

FileId IdOf(const struct stat& status) {
  return {static_cast<std::uint64_t>(status.st_dev), static_cast<std::uint64_t>(status.st_ino)};
}

bool IsOpenId(FileId id) { return OpenFiles().count(id) > 0; }

void Register(FileId id) { ++OpenFiles()[id]; }

void Unregister(FileId id) {
  auto found = OpenFiles().find(id);
  if (found != OpenFiles().end() && --found->second <= 0) OpenFiles().erase(found);
}

// Checks a freshly opened descriptor: a folder cannot be opened as a file
// (75), nor a file this program already holds open (55). Closes `fd` when
// it fails.
FileId AdmitOpened(int fd) {
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    int error = errno;
    ::close(fd);
    FailErrno(error);
  }
  if (S_ISDIR(status.st_mode)) {
    ::close(fd);
    Fail(kErrorAccessDenied);
  }
  FileId id = IdOf(status);
  if (IsOpenId(id)) {
    ::close(fd);
    Fail(kErrorFileAlreadyOpen);
  }
  return id;
}

int OpenHost(const fs::path& path, int flags) {
  if (int error = TakeFault(DiskOperation::kOpen); error >= 0) FailErrno(error);
  for (;;) {
    int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
    if (fd >= 0) return fd;
    if (errno != EINTR) FailErrno(errno);
  }
}

// Writes all of `size` bytes; a write that takes no bytes means a full disk.
void WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t written;
    if (int error = TakeFault(DiskOperation::kWrite); error >= 0) {
      errno = error;
      written = error == 0 ? 0 : -1;
    } else {
      written = ::write(fd, data, size);
    }
    if (written < 0) {
      if (errno == EINTR) continue;
      FailErrno(errno);
    }
    if (written == 0) Fail(kErrorDiskFull);
    data += written;
    size -= static_cast<std::size_t>(written);
  }
}

// ---- Names --------------------------------------------------------------

char DosUpper(char c) { return kCp437Upper[static_cast<unsigned char>(c)]; }

std::string DosUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = DosUpper(c);
  return out;
}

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
    std::optional<Utf8Decoded> decoded = DecodeUtf8(host);
    if (!decoded) return std::nullopt;
    host.remove_prefix(decoded->length);
    if (decoded->length == 1) {
      out.push_back(static_cast<char>(decoded->codePoint));
      continue;
    }
    int byte = Cp437FromCodePoint(decoded->codePoint);
    if (byte < 0x80) return std::nullopt;  // lacking, or an overlong ASCII form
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
    char drive = DosUpper(dosName[0]);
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
  std::string wanted = DosUpper(component);
  std::optional<std::string> best;
  while (struct dirent* entry = ::readdir(dir)) {
    std::string_view name = entry->d_name;
    if (name == "." || name == "..") continue;
    std::optional<std::string> dos = DosSpelling(name);
    if (!dos || DosUpper(*dos) != wanted) continue;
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
// is missing or is no folder.
fs::path ResolveFolders(const fs::path& start, const DosPath& path) {
  fs::path folder = start;
  for (const std::string& component : path.folders) {
    std::optional<std::string> host = MatchInFolder(folder, component);
    if (!host || !IsFolder(folder / *host)) Fail(kErrorPathNotFound);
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

// The aliases of the long GEDCOM file names in `folder`; none when it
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
      std::string upper = DosUpper(*dos);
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
      form[from + i] = DosUpper(part[i]);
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

// Whether the file behind `path` is one this program holds open.
bool HostIsOpen(const fs::path& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && IsOpenId(IdOf(status));
}

}  // namespace

void InjectDiskFault(DiskOperation operation, int nth, int error) {
  gFaults[static_cast<std::size_t>(operation)] = Fault{nth, error};
}

void ClearDiskFaults() { gFaults = {}; }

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
    std::string upper = DosUpper(*dos);
    std::optional<std::string> form = EightThreeForm(upper);
    if (!form || !WildcardMatches(wildcard, *form)) continue;
    struct stat status {};
    if (::stat((folder / std::string(hostName)).c_str(), &status) != 0) continue;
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
  if (HostIsOpen(host)) Fail(kErrorFileAlreadyOpen);
  if (::unlink(host.c_str()) != 0) FailErrno(errno);
}

bool DosDisk::Exists(std::string_view dosName) const {
  try {
    fs::path host = Find(dosName);
    struct stat status {};
    return ::stat(host.c_str(), &status) == 0 && !S_ISDIR(status.st_mode);
  } catch (const RunTimeError&) {
    return false;
  }
}

bool DosDisk::SameFile(std::string_view dosName, std::string_view otherDosName) const {
  try {
    struct stat one {}, other {};
    if (::stat(Find(dosName).c_str(), &one) != 0) return false;
    if (::stat(Find(otherDosName).c_str(), &other) != 0) return false;
    return IdOf(one) == IdOf(other);
  } catch (const RunTimeError&) {
    return false;
  }
}

bool DosDisk::IsOpen(std::string_view dosName) const {
  try {
    return HostIsOpen(Find(dosName));
  } catch (const RunTimeError&) {
    return false;
  }
}

// ---- InputFile ----------------------------------------------------------

InputFile::InputFile(const DosDisk& disk, std::string_view dosName) : path_(disk.Find(dosName)) {
  fd_ = OpenHost(path_, O_RDONLY);
  FileId id = AdmitOpened(fd_);
  device_ = id.first;
  inode_ = id.second;
  Register(id);
}

InputFile::~InputFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  Unregister({device_, inode_});
}

std::size_t InputFile::Read(char* buffer, std::size_t size) {
  for (;;) {
    ssize_t got;
    if (int error = TakeFault(DiskOperation::kRead); error >= 0) {
      errno = error;
      got = -1;
    } else {
      got = ::read(fd_, buffer, size);
    }
    if (got >= 0) return static_cast<std::size_t>(got);
    if (errno != EINTR) FailErrno(errno);
  }
}

// ---- OutputFile ---------------------------------------------------------

OutputFile::OutputFile(const DosDisk& disk, std::string_view dosName, Mode mode)
    : path_(disk.PathForWriting(dosName)) {
  // Opened without truncation first, so that a file this program holds open
  // (the input being copied, say) is refused before it is emptied.
  fd_ = OpenHost(path_, O_WRONLY | O_CREAT | (mode == Mode::kAppend ? O_APPEND : 0));
  FileId id = AdmitOpened(fd_);
  struct stat status {};
  const bool empty = ::fstat(fd_, &status) == 0 && status.st_size == 0;
  // A new file is not truncated: on ext4 a truncation to zero makes the
  // close wait until the whole copy has its blocks on the disk.
  if (mode == Mode::kReplace && !empty && ::ftruncate(fd_, 0) != 0) {
    int error = errno;
    ::close(fd_);
    fd_ = -1;
    FailErrno(error);
  }
  // What an append adds is taken back when it cannot all be written.
  appending_ = mode == Mode::kAppend;
  if (appending_) startSize_ = status.st_size;
  device_ = id.first;
  inode_ = id.second;
  Register(id);
  buffer_.reset(new char[kOutputBufferSize]);
  limit_ = kOutputBufferSize;
}

OutputFile::~OutputFile() {
  try {
    Close();
  } catch (const RunTimeError&) {
    // Reported only to those who call Close.
  }
}

void OutputFile::Append(std::string_view bytes, bool lineEnd) {
  if (fd_ < 0) Fail(kErrorFileNotOpen);
  const auto add = [this](const char* from, std::size_t size) {
    while (size > 0) {
      const std::size_t now = std::min(size, limit_ - used_);
      std::memcpy(buffer_.get() + used_, from, now);
      used_ += now;
      from += now;
      size -= now;
      if (used_ == limit_) Flush();
    }
  };
  add(bytes.data(), bytes.size());
  if (lineEnd) add("\r\n", 2);
}

void OutputFile::Flush() {
  if (used_ == 0) return;
  // What could not be written is dropped, so that closing after a failure
  // does not write the same bytes again.
  const std::size_t size = used_;
  used_ = 0;
  if (!writer_) {
    spare_.reset(new char[kOutputBufferSize]);
    writer_ = std::make_unique<WorkerThread>();
  }
  writer_->Wait();
  std::swap(buffer_, spare_);
  writer_->Start([this, bytes = spare_.get(), size] { WriteOut(bytes, size); });
}

void OutputFile::FlushAll() {
  const std::size_t size = used_;
  used_ = 0;
  if (writer_) writer_->Wait();
  if (size > 0) WriteOut(buffer_.get(), size);
}

void OutputFile::WriteOut(const char* bytes, std::size_t size) {
  try {
    WriteAll(fd_, bytes, size);
  } catch (const RunTimeError&) {
    // No half-written output stays: the file is cut back to its length at
    // the opening (an appended-to Tiny Tafel is as it was, a copy is empty).
    if (::ftruncate(fd_, startSize_) != 0) {
      // The failure already being reported is the one that matters.
    }
    throw;
  }
}

void OutputFile::Close() {
  if (fd_ < 0) return;
  int fd = fd_;
  limit_ = 0;  // Write and WriteLine take the way that fails from now on
  try {
    FlushAll();
  } catch (const RunTimeError&) {
    writer_.reset();
    fd_ = -1;
    ::close(fd);
    Unregister({device_, inode_});
    throw;
  }
  writer_.reset();
  fd_ = -1;
  int closed = ::close(fd);
  int error = errno;
  Unregister({device_, inode_});
  if (closed != 0 && error != EINTR) FailErrno(error);
}

void OutputFile::Discard() {
  if (fd_ < 0) return;
  limit_ = 0;
  if (appending_) {
    used_ = 0;
    writer_.reset();
    if (::ftruncate(fd_, startSize_) != 0) {
      // Nothing more can be done for a file that cannot be cut back.
    }
  } else {
    try {
      FlushAll();
    } catch (const RunTimeError&) {
      // The failure already being reported is the one that matters.
    }
    writer_.reset();
  }
  ::close(fd_);
  fd_ = -1;
  Unregister({device_, inode_});
}

// ---- RecordFile ---------------------------------------------------------

RecordFile::RecordFile(const DosDisk& disk, std::string_view dosName, std::size_t recordLength)
    : length_(recordLength) {
  fd_ = OpenHost(disk.PathForWriting(dosName), O_RDWR | O_CREAT);
  FileId id = AdmitOpened(fd_);
  device_ = id.first;
  inode_ = id.second;
  Register(id);
}

RecordFile::~RecordFile() {
  if (fd_ < 0) return;
  ::close(fd_);
  Unregister({device_, inode_});
}

std::string RecordFile::Read(long recordNumber) {
  if (recordNumber < 1) Fail(kErrorIllegalArgument);
  std::string record(length_, '\0');
  auto offset = static_cast<off_t>(static_cast<std::size_t>(recordNumber - 1) * length_);
  std::size_t got = 0;
  while (got < length_) {
    ssize_t n;
    if (int error = TakeFault(DiskOperation::kRead); error >= 0) {
      errno = error;
      n = -1;
    } else {
      n = ::pread(fd_, record.data() + got, length_ - got, offset + static_cast<off_t>(got));
    }
    if (n < 0) {
      if (errno == EINTR) continue;
      FailErrno(errno);
    }
    if (n == 0) break;  // the rest lies beyond the end: code 0
    got += static_cast<std::size_t>(n);
  }
  return record;
}

void RecordFile::Write(long recordNumber, std::string_view bytes) {
  if (recordNumber < 1) Fail(kErrorIllegalArgument);
  auto offset = static_cast<off_t>(static_cast<std::size_t>(recordNumber - 1) * length_);
  if (::lseek(fd_, offset, SEEK_SET) < 0) FailErrno(errno);
  WriteAll(fd_, bytes.data(), bytes.size());
}

}  // namespace kestro
