#pragma once
// GEDCOM archives for tests, made and read with libzip.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace kestro {

struct ZipFixtureEntry {
  std::string name;
  std::string data;
  bool deflated = true;
  std::string password = {};  // encrypted with it where not empty
  std::uint64_t zeros = 0;     // that many zero bytes after the data
};

// Writes a zip archive holding the entries in their order.
void WriteZipFixture(const std::filesystem::path& path, const std::vector<ZipFixtureEntry>& entries);

// One entry of an archive as stored.
struct ZipStoredEntry {
  std::string name;
  std::uint16_t method = 0;  // 0 stored, 8 deflated
  bool encrypted = false;
  std::uint32_t crc = 0;
  std::string stored;  // the data as the archive holds it (compressed, encrypted)
  std::string data;    // inflated; empty for an encrypted entry
};
std::vector<ZipStoredEntry> ReadZipFixture(const std::filesystem::path& path);

}  // namespace kestro
