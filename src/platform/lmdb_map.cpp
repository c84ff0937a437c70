/*
 * Finds where an LMDB environment's file is mapped into this process by matching the inode of the
 * environment's descriptor against the process's map list, and later tells the kernel it may drop
 * the pages of that range that committed data covers. ReleaseLmdbMap takes what FindLmdbMap
 * returned; a not-found map makes it do nothing.
 */
#include "platform/lmdb_map.h"

#include <sys/mman.h>
#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>

namespace kestro {

LmdbMap FindLmdbMap(MDB_env* env) {
  LmdbMap map;
  int fd = -1;
  struct stat file;
  // An environment whose descriptor or status cannot be had gives the empty map.
  if (mdb_env_get_fd(env, &fd) != MDB_SUCCESS || ::fstat(fd, &file) != 0) return map;
  std::ifstream maps("/proc/self/maps");
  std::string line;
  while (std::getline(maps, line)) {
    // "start-end perms offset dev inode path"
    std::istringstream fields(line);
    std::string range, perms, offset, device;
    unsigned long inode = 0;
    if (!(fields >> range >> perms >> offset >> device >> inode) || inode != file.st_ino) continue;
    const std::size_t dash = range.find('-');
    const unsigned long start = std::stoul(range.substr(0, dash), nullptr, 16);
    const unsigned long end = std::stoul(range.substr(dash + 1), nullptr, 16);
    // A smaller range is skipped and an equal one replaces the earlier, so the last of the largest
    // wins.
    if (end - start < map.size) continue;
    map.address = reinterpret_cast<void*>(start);
    map.size = end - start;
  }
  return map;
}

void ReleaseLmdbMap(MDB_env* env, const LmdbMap& map) {
  if (map.address == nullptr) return;
  MDB_envinfo info;
  MDB_stat stat;
  if (mdb_env_info(env, &info) != MDB_SUCCESS || mdb_env_stat(env, &stat) != MDB_SUCCESS) return;
  // Bytes up to the last used page: with me_last_pgno 9 and 4096-byte pages, 10 × 4096 = 40960,
  // capped at the map's size.
  const std::size_t used = (static_cast<std::size_t>(info.me_last_pgno) + 1) * stat.ms_psize;
  ::madvise(map.address, std::min(used, map.size), MADV_DONTNEED);
}

}  // namespace kestro
