#include "platform/scratch_table.h"

#include <lmdb.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/run_time_error.h"

namespace kestro {
namespace {

// Writes are committed after this many changes, so that the pages they
// touch are held in memory only until then.
constexpr int kCommitEvery = 8192;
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
  MDB_dbi dbi = 0;
  int changes = 0;

  ~State() {
    if (txn != nullptr) mdb_txn_abort(txn);
    if (env != nullptr) mdb_env_close(env);
  }

  MDB_txn* Txn() {
    if (txn == nullptr) Check(mdb_txn_begin(env, nullptr, 0, &txn));
    return txn;
  }

  void Changed() {
    if (++changes < kCommitEvery) return;
    changes = 0;
    MDB_txn* done = txn;
    txn = nullptr;
    Check(mdb_txn_commit(done));
  }
};

ScratchTable::ScratchTable(const std::filesystem::path& path) : state_(std::make_unique<State>()) {
  Remove(path);
  State& s = *state_;
  Check(mdb_env_create(&s.env));
  Check(mdb_env_set_mapsize(s.env, kMapSize));
  Check(mdb_env_open(s.env, path.c_str(), kFlags, 0666));
  Check(mdb_dbi_open(s.Txn(), nullptr, 0, &s.dbi));
}

ScratchTable::~ScratchTable() = default;

void ScratchTable::Remove(const std::filesystem::path& path) {
  if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
    throw RunTimeError{ErrorCodeFromErrno(errno)};
  }
}

void ScratchTable::Put(std::string_view key, std::string_view value) {
  MDB_val k = Val(key);
  MDB_val v = Val(value);
  Check(mdb_put(state_->Txn(), state_->dbi, &k, &v, 0));
  state_->Changed();
}

bool ScratchTable::Get(std::string_view key, std::string& value) {
  MDB_val k = Val(key);
  MDB_val v;
  const int rc = mdb_get(state_->Txn(), state_->dbi, &k, &v);
  if (rc == MDB_NOTFOUND) return false;
  Check(rc);
  value.assign(View(v));
  return true;
}

void ScratchTable::Erase(std::string_view key) {
  MDB_val k = Val(key);
  const int rc = mdb_del(state_->Txn(), state_->dbi, &k, nullptr);
  if (rc == MDB_NOTFOUND) return;
  Check(rc);
  state_->Changed();
}

void ScratchTable::ErasePrefix(std::string_view prefix) {
  std::string key;
  std::string value;
  while (Next(prefix, "", key, value)) Erase(key);
}

bool ScratchTable::Next(std::string_view prefix, std::string_view after, std::string& key,
                        std::string& value) {
  MDB_cursor* cursor = nullptr;
  Check(mdb_cursor_open(state_->Txn(), state_->dbi, &cursor));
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
