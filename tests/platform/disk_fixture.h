#pragma once
// A DOS disk whose drive C: is a fresh temporary folder, for the tests of the
// DOS file layer and its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/disk_faults.h"
#include "platform/disk_files.h"
#include "platform/dos_disk.h"
#include "platform/run_time_error.h"

namespace kestro {

namespace fs = std::filesystem;

class DosDiskTest : public ::testing::Test {
 protected:
  DosDiskTest() : root(MakeFolder()), disk(root) {}
  ~DosDiskTest() override {
    ClearDiskFaults();
    std::error_code ignored;
    fs::permissions(root, fs::perms::owner_all, ignored);
    fs::remove_all(root, ignored);
  }

  static fs::path MakeFolder() {
    std::random_device random;
    auto path = fs::temp_directory_path() /
                ("kestro-disk-" + std::to_string(random()) + std::to_string(random()));
    fs::create_directories(path);
    return path;
  }

  void Put(const std::string& relative, std::string_view bytes) {
    auto path = root / relative;
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::string Get(const std::string& relative) {
    std::ifstream in(root / relative, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // The error code `body` fails with, or 0 when it succeeds.
  static int CodeOf(const std::function<void()>& body) {
    try {
      body();
    } catch (const RunTimeError& error) {
      return error.code;
    }
    return 0;
  }

  // Whether this program holds the file open: opening it again fails with 55.
  bool HeldOpen(std::string_view dosName) {
    return CodeOf([&] { InputFile(disk, dosName); }) == kErrorFileAlreadyOpen;
  }

  std::string ReadAll(InputFile& file) {
    std::string text;
    char buffer[7];
    while (std::size_t got = file.Read(buffer, sizeof buffer)) text.append(buffer, got);
    return text;
  }

  fs::path root;
  DosDisk disk;
};

}  // namespace kestro
