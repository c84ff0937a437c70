#include "platform/gedzip.h"

#include <zip.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/file_replacement.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

constexpr std::string_view kGedcomEntry = "gedcom.ged";

// The code of a libzip failure: the system's where it reports one,
// otherwise a refused archive.
[[noreturn]] void Fail(const zip_error_t* error) {
  const int code = zip_error_code_zip(error);
  if (code == ZIP_ER_MEMORY) throw RunTimeError{kErrorOutOfMemory};
  if (zip_error_system_type(error) == ZIP_ET_SYS && zip_error_code_system(error) != 0) {
    throw RunTimeError{ErrorCodeFromErrno(zip_error_code_system(error))};
  }
  throw RunTimeError{kErrorArchiveRefused};
}

[[noreturn]] void FailOf(zip_t* archive) { Fail(zip_get_error(archive)); }

// Opens an archive for reading, fully checked.
zip_t* OpenForReading(const std::filesystem::path& path) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    // libzip gives the system's error of an open that failed in errno.
    if (zip_error_system_type(&error) == ZIP_ET_SYS) {
      const int system = errno;
      zip_error_fini(&error);
      throw RunTimeError{system != 0 ? ErrorCodeFromErrno(system) : kErrorArchiveRefused};
    }
    const bool memory = code == ZIP_ER_MEMORY;
    zip_error_fini(&error);
    throw RunTimeError{memory ? kErrorOutOfMemory : kErrorArchiveRefused};
  }
  return archive;
}

// The index of the first entry named exactly gedcom.ged, which must be
// neither encrypted nor compressed in a way libzip cannot undo.
zip_uint64_t GedcomEntry(zip_t* archive) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    const char* name = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
    if (name == nullptr || kGedcomEntry != name) continue;
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0) FailOf(archive);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
      throw RunTimeError{kErrorArchiveRefused};
    }
    if ((stat.valid & ZIP_STAT_COMP_METHOD) != 0 &&
        !zip_compression_method_supported(stat.comp_method, 0)) {
      throw RunTimeError{kErrorArchiveRefused};
    }
    return index;
  }
  throw RunTimeError{kErrorArchiveRefused};
}

// Closes an archive opened for reading (nothing was changed).
struct ArchiveCloser {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

}  // namespace

bool IsGedzipName(std::string_view dosName) {
  return dosName.size() >= 4 && dosName.substr(dosName.size() - 4) == ".GDZ";
}

struct GedzipInput::Zip {
  Archive archive;
  zip_file_t* file = nullptr;
  ~Zip() {
    if (file != nullptr) zip_fclose(file);
  }
};

GedzipInput::GedzipInput(const DosDisk& disk, std::string_view dosName)
    : zip_(std::make_unique<Zip>()) {
  zip_->archive.reset(OpenForReading(disk.Find(dosName)));
  const zip_uint64_t index = GedcomEntry(zip_->archive.get());
  zip_->file = zip_fopen_index(zip_->archive.get(), index, 0);
  if (zip_->file == nullptr) FailOf(zip_->archive.get());
}

GedzipInput::~GedzipInput() = default;

std::size_t GedzipInput::Read(char* buffer, std::size_t size) {
  if (zip_ == nullptr) throw RunTimeError{kErrorFileNotOpen};
  const zip_int64_t got = zip_fread(zip_->file, buffer, size);
  if (got < 0) Fail(zip_file_get_error(zip_->file));
  return static_cast<std::size_t>(got);
}

void GedzipInput::Close() { zip_.reset(); }

namespace {

// Refuses an archive with an encrypted entry.
void CheckNothingEncrypted(zip_t* archive) {
  const zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) FailOf(archive);
    if ((stat.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && stat.encryption_method != ZIP_EM_NONE) {
      throw RunTimeError{kErrorArchiveRefused};
    }
  }
}

}  // namespace

void GedzipCheckCopy(const DosDisk& disk, std::string_view dosName) {
  const Archive archive(OpenForReading(disk.Find(dosName)));
  GedcomEntry(archive.get());
  CheckNothingEncrypted(archive.get());
}

void GedzipWriteCopy(const DosDisk& disk, std::string_view inputName,
                     const std::filesystem::path& gedcom, std::string_view outputName) {
  const Archive input(OpenForReading(disk.Find(inputName)));
  const zip_uint64_t gedcomIndex = GedcomEntry(input.get());
  CheckNothingEncrypted(input.get());

  // The archive is written in the place of one of KESTRO's own temporaries
  // (libzip's own temporary beside it carries that name too), so that a
  // kill leaves nothing the next run does not remove, and it takes its name
  // only when it is complete and on the disk.
  FileReplacement replacement(disk.PathForWriting(outputName));
  int code = 0;
  zip_t* const opened =
      zip_open(replacement.temporary().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (opened == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const bool system = zip_error_system_type(&error) == ZIP_ET_SYS;
    zip_error_fini(&error);
    throw RunTimeError{system && errno != 0 ? ErrorCodeFromErrno(errno) : kErrorOther};
  }
  // Until it is closed whole, the new archive is discarded on any failure:
  // libzip writes it to a temporary file renamed only at the close.
  Archive output(opened);

  const zip_int64_t count = zip_get_num_entries(input.get(), 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(input.get(), index, 0, &stat) != 0) FailOf(input.get());
    zip_source_t* source = nullptr;
    const char* name = nullptr;
    if (index == gedcomIndex) {
      source = zip_source_file(output.get(), gedcom.c_str(), 0, 0);
      name = kGedcomEntry.data();
    } else {
      // The data as stored, compressed.
      source = zip_source_zip(output.get(), input.get(), index, 0, 0, -1);
      name = zip_get_name(input.get(), index, ZIP_FL_ENC_RAW);
    }
    if (source == nullptr || name == nullptr) {
      if (source != nullptr) zip_source_free(source);
      FailOf(source == nullptr ? output.get() : input.get());
    }
    const zip_int64_t added = zip_file_add(output.get(), name, source, ZIP_FL_ENC_GUESS);
    if (added < 0) {
      zip_source_free(source);
      FailOf(output.get());
    }
    const auto at = static_cast<zip_uint64_t>(added);
    // The same method as the data has, so that libzip copies it as it is.
    const zip_int32_t method = index == gedcomIndex ? ZIP_CM_DEFLATE : stat.comp_method;
    if (zip_set_file_compression(output.get(), at, method, 0) != 0) FailOf(output.get());
    // What else the entry holds: its time, attributes and comment.
    if ((stat.valid & ZIP_STAT_MTIME) != 0 &&
        zip_file_set_mtime(output.get(), at, stat.mtime, 0) != 0) {
      FailOf(output.get());
    }
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(input.get(), index, 0, &system, &attributes) == 0 &&
        zip_file_set_external_attributes(output.get(), at, 0, system, attributes) != 0) {
      FailOf(output.get());
    }
    zip_uint32_t commentLength = 0;
    const char* comment = zip_file_get_comment(input.get(), index, &commentLength, ZIP_FL_ENC_RAW);
    if (comment != nullptr && commentLength > 0 &&
        zip_file_set_comment(output.get(), at, comment, static_cast<zip_uint16_t>(commentLength),
                             0) != 0) {
      FailOf(output.get());
    }
  }
  int commentLength = 0;
  const char* comment = zip_get_archive_comment(input.get(), &commentLength, ZIP_FL_ENC_RAW);
  if (comment != nullptr && commentLength > 0 &&
      zip_set_archive_comment(output.get(), comment, static_cast<zip_uint16_t>(commentLength)) != 0) {
    FailOf(output.get());
  }
  // The data is read and written here: a damaged media entry or a full
  // disk shows now, and the temporary file goes.
  if (zip_close(output.get()) != 0) FailOf(output.get());
  output.release();
  replacement.Commit();
}

}  // namespace kestro
