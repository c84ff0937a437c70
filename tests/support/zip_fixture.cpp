/*
 * Builds zip archives for tests with libzip and reads them back entry by entry. Writing adds each
 * entry in order with its compression, an optional AES-256 password and optional trailing zeros.
 * Reading returns each entry's bytes as stored and, for unencrypted entries, its inflated data.
 */
#include "support/zip_fixture.h"

#include <zip.h>

#include <fstream>
#include <stdexcept>

namespace kestro {
namespace {

// Reads in 64 KiB chunks until zip_fread gives zero or less. With ZIP_FL_ENCRYPTED the bytes come
// as the archive holds them.
std::string ReadAll(zip_t* archive, zip_uint64_t index, zip_flags_t flags) {
  zip_file_t* file = zip_fopen_index(archive, index, flags);
  if (file == nullptr) throw std::runtime_error(zip_strerror(archive));
  std::string data;
  char buffer[65536];
  for (zip_int64_t got; (got = zip_fread(file, buffer, sizeof buffer)) > 0;) {
    data.append(buffer, static_cast<std::size_t>(got));
  }
  zip_fclose(file);
  return data;
}

}  // namespace

void WriteZipFixture(const std::filesystem::path& path, const std::vector<ZipFixtureEntry>& entries) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr) throw std::runtime_error("cannot create " + path.string());
  std::vector<std::filesystem::path> sparse;
  for (const ZipFixtureEntry& entry : entries) {
    zip_source_t* source = nullptr;
    // Trailing zeros go into a side file grown with resize_file, so they are never held in memory.
    // libzip reads that file when zip_close writes the archive.
    if (entry.zeros > 0) {
      // The data and the zeros from a sparse file, which costs no memory.
      sparse.push_back(path.string() + "." + std::to_string(sparse.size()) + ".zeros");
      {
        std::ofstream file(sparse.back(), std::ios::binary);
        file << entry.data;
      }
      std::filesystem::resize_file(sparse.back(), entry.data.size() + entry.zeros);
      source = zip_source_file(archive, sparse.back().c_str(), 0, 0);
    } else {
      // With freep 0 libzip does not free the data. The entries stay alive in the caller's vector
      // until zip_close.
      source = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
    }
    const zip_int64_t index = zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8);
    if (index < 0) throw std::runtime_error(zip_strerror(archive));
    const auto at = static_cast<zip_uint64_t>(index);
    zip_set_file_compression(archive, at, entry.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    if (!entry.password.empty() &&
        zip_file_set_encryption(archive, at, ZIP_EM_AES_256, entry.password.c_str()) != 0) {
      throw std::runtime_error(zip_strerror(archive));
    }
  }
  if (zip_close(archive) != 0) throw std::runtime_error(zip_strerror(archive));
  // Side files are removed only after zip_close, because the archive is written then.
  for (const std::filesystem::path& file : sparse) std::filesystem::remove(file);
}

std::vector<ZipStoredEntry> ReadZipFixture(const std::filesystem::path& path) {
  int code = 0;
  zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) throw std::runtime_error("cannot open " + path.string());
  std::vector<ZipStoredEntry> entries;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_index(archive, index, 0, &stat);
    ZipStoredEntry entry;
    entry.name = stat.name;
    entry.method = stat.comp_method;
    entry.encrypted = stat.encryption_method != ZIP_EM_NONE;
    entry.crc = stat.crc;
    entry.stored = ReadAll(archive, index, ZIP_FL_ENCRYPTED);
    // No password is given to libzip here, so encrypted entries get only their stored bytes.
    if (!entry.encrypted) entry.data = ReadAll(archive, index, 0);
    entries.push_back(entry);
  }
  zip_discard(archive);
  return entries;
}

}  // namespace kestro
