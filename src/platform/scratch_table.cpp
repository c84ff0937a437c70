#include "platform/scratch_table.h"

#include <lmdb.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/lmdb_map.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

// Writes are committed after this many changes, so that the pages they
// touch are held in memory only until then.
constexpr int kCommitEvery = 8192;
// The pages of the map that reads have brought in are let go after this
// many operations: they stay in the page cache, but no longer count as this
// process's memory, which a table of millions of records would otherwise
// fill.
constexpr int kReleaseEvery = 1024;
// Address space reserved for the map; the file grows only as used.
constexpr std::size_t kMapSize = std::size_t{16} << 30;
constexpr unsigned kFlags =
    MDB_NOSUBDIR | MDB_NOLOCK | MDB_NOSYNC | MDB_NOMETASYNC | MDB_NORDAHEAD | MDB_NOMEMINIT;

void Check(int rc) {
  if (rc == MDB_SUCCESS) return;
  if (rc > 0) throw RunTimeError{ErrorCodeFromErrno(rc)};
  if (rc == MDB_MAP_FULL || rc == MDB_TXN_FULL) throw RunTimeError{kErrorDiskFull};
  throw RunTimeError{kErrorMediaFailure};
}

MDB_val Val(std::string_view bytes) {
  return MDB_val{bytes.size(), const_cast<char*>(bytes.data())};
}

std::string_view View(const MDB_val& val) {
  return {static_cast<const char*>(val.mv_data), val.mv_size};
}

}  // namespace

struct ScratchTable::State {
  MDB_env* env = nullptr;
  MDB_txn* txn = nullptr;
  std::vector<MDB_dbi> dbis;
  // Each table's cursor for its puts in txn (LMDB closes them with txn): a
  // key that falls within the leaf of the one before is placed without a
  // search from the root, so keys put in order cost little.
  std::vector<MDB_cursor*> putCursors;
  // The last key put in each table, while every key put there came in
  // ascending order: a greater one is appended.
  std::vector<std::string> lastKeys;
  std::vector<bool> ascending;
  int changes = 0;
  int operations = 0;
  // Where LMDB mapped the file.
  LmdbMap map;

  ~State() {
    if (txn != nullptr) mdb_txn_abort(txn);
    if (env != nullptr) mdb_env_close(env);
  }

  MDB_txn* Txn() {
    if (txn == nullptr) Check(mdb_txn_begin(env, nullptr, 0, &txn));
    return txn;
  }

  void Operated() {
    if (++operations < kReleaseEvery) return;
    operations = 0;
    ReleaseLmdbMap(env, map);
  }

  void Changed() {
    Operated();
    if (++changes < kCommitEvery) return;
    changes = 0;
    MDB_txn* done = txn;
    txn = nullptr;
    putCursors.assign(putCursors.size(), nullptr);
    Check(mdb_txn_commit(done));
  }
};

ScratchTable::ScratchTable(const std::filesystem::path& path, int tables)
    : state_(std::make_unique<State>()) {
  Remove(path);
  State& s = *state_;
  Check(mdb_env_create(&s.env));
  Check(mdb_env_set_mapsize(s.env, kMapSize));
  Check(mdb_env_set_maxdbs(s.env, static_cast<MDB_dbi>(tables)));
  Check(mdb_env_open(s.env, path.c_str(), kFlags, 0666));
  s.dbis.resize(static_cast<std::size_t>(tables));
  s.putCursors.assign(s.dbis.size(), nullptr);
  s.lastKeys.resize(s.dbis.size());
  s.ascending.assign(s.dbis.size(), true);
  for (std::size_t i = 0; i < s.dbis.size(); ++i) {
    const char name[] = {'t', static_cast<char>('0' + i), '\0'};
    Check(mdb_dbi_open(s.Txn(), name, MDB_CREATE, &s.dbis[i]));
  }
  s.map = FindLmdbMap(s.env);
}

ScratchTable::~ScratchTable() = default;

void ScratchTable::Remove(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    throw RunTimeError{ErrorCodeFromErrno(errno)};
  }
}

void ScratchTable::Put(int table, std::string_view key, std::string_view value) {
  State& s = *state_;
  const auto t = static_cast<std::size_t>(table);
  MDB_val k = Val(key);
  MDB_val v = Val(value);
  // Records of a file mostly come in the order of their keys: appending
  // skips the search and fills the pages.
  const bool append = s.ascending[t] && (s.lastKeys[t].empty() || key > s.lastKeys[t]);
  MDB_txn* txn = s.Txn();
  if (s.putCursors[t] == nullptr) Check(mdb_cursor_open(txn, s.dbis[t], &s.putCursors[t]));
  Check(mdb_cursor_put(s.putCursors[t], &k, &v, append ? MDB_APPEND : 0));
  if (append) {
    s.lastKeys[t].assign(key);
  } else {
    s.ascending[t] = false;
  }
  s.Changed();
}

bool ScratchTable::Get(int table, std::string_view key, std::string& value) {
  MDB_val k = Val(key);
  MDB_val v;
  state_->Operated();
  const int rc = mdb_get(state_->Txn(), state_->dbis[static_cast<std::size_t>(table)], &k, &v);
  if (rc == MDB_NOTFOUND) return false;
  Check(rc);
  value.assign(View(v));
  return true;
}

void ScratchTable::Erase(int table, std::string_view key) {
  MDB_val k = Val(key);
  const int rc = mdb_del(state_->Txn(), state_->dbis[static_cast<std::size_t>(table)], &k, nullptr);
  if (rc == MDB_NOTFOUND) return;
  Check(rc);
  state_->Changed();
}

void ScratchTable::Clear(int table) {
  State& s = *state_;
  const auto t = static_cast<std::size_t>(table);
  if (s.putCursors[t] != nullptr) {
    mdb_cursor_close(s.putCursors[t]);
    s.putCursors[t] = nullptr;
  }
  Check(mdb_drop(s.Txn(), s.dbis[t], 0));
  s.lastKeys[t].clear();
  s.ascending[t] = true;
  s.Changed();
}

void ScratchTable::ErasePrefix(int table, std::string_view prefix) {
  std::string key;
  std::string value;
  while (Next(table, prefix, "", key, value)) Erase(table, key);
}

bool ScratchTable::Next(int table, std::string_view prefix, std::string_view after,
                        std::string& key, std::string& value) {
  state_->Operated();
  MDB_cursor* cursor = nullptr;
  Check(mdb_cursor_open(state_->Txn(), state_->dbis[static_cast<std::size_t>(table)], &cursor));
  MDB_val k = Val(after.empty() ? prefix : after);
  MDB_val v;
  int rc = k.mv_size == 0 ? mdb_cursor_get(cursor, &k, &v, MDB_FIRST)
                          : mdb_cursor_get(cursor, &k, &v, MDB_SET_RANGE);
  if (rc == MDB_SUCCESS && !after.empty() && View(k) == after) {
    rc = mdb_cursor_get(cursor, &k, &v, MDB_NEXT);
  }
  const bool found = rc == MDB_SUCCESS && View(k).starts_with(prefix);
  if (found) {
    key.assign(View(k));
    value.assign(View(v));
  }
  mdb_cursor_close(cursor);
  if (rc != MDB_SUCCESS && rc != MDB_NOTFOUND) Check(rc);
  return found;
}

}  // namespace kestro
