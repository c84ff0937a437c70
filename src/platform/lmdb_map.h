#pragma once
// Where LMDB mapped an environment's file into this process, so that the
// pages that reads brought in can be let go (they stay in the page cache and
// no longer count as this process's memory). LMDB names the address only
// for a fixed map, so it is found in the process's map list.
#include <lmdb.h>

#include <cstddef>

namespace kestro {

struct LmdbMap {
  void* address = nullptr;  // null where it was not found
  std::size_t size = 0;
};

// The map of `env`'s file: the largest mapping of that file. Never fails.
LmdbMap FindLmdbMap(MDB_env* env);

// Lets go of the pages of the map that the environment's committed data
// uses; nothing where the map was not found. The map is read-only (LMDB
// writes through the file), so the pages come back from the file as they
// were when next read.
void ReleaseLmdbMap(MDB_env* env, const LmdbMap& map);

}  // namespace kestro
