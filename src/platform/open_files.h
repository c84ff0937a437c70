#pragma once
// The files this program holds open, known by device and inode, so that a
// file is never opened twice (once for reading and once for replacing, say)
// whatever names or links lead to it.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <utility>

namespace kestro {

using OpenFileId = std::pair<std::uint64_t, std::uint64_t>;  // device, inode

OpenFileId OpenFileIdOf(const struct stat& status);

// Checks a freshly opened descriptor and gives its id: only a regular file
// is opened as a file (a folder, FIFO, device or socket fails with 54), and
// not one this program already holds open (55). Closes `fd` when it fails.
OpenFileId AdmitOpenFile(int fd);

// Counts an opening of the file (after AdmitOpenFile), and its closing.
void RegisterOpenFile(OpenFileId id);
void UnregisterOpenFile(OpenFileId id);

// Whether the file behind `path` is one this program holds open; never fails.
bool IsOpenFile(const std::filesystem::path& path);

}  // namespace kestro
