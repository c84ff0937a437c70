#include "platform/keyed_file.h"

#include <fcntl.h>
#include <lmdb.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/disk_faults.h"
#include "platform/lmdb_map.h"
#include "platform/run_time_error.h"

namespace kestro {
namespace {

// The index transaction is committed after this many key insertions, at
// each deletion and at the close; look-ups and walks read inside it. The
// pages it changes are held in memory until then: a caller that inserts
// its keys in order changes few of them.
constexpr int kCommitEvery = 16384;
// The pages of the index that the look-ups and insertions in between read
// from the map are let go after this many of them (they stay in the page
// cache), so that a run of them spread over a large index holds few pages.
constexpr int kReleaseEvery = 2048;
// Address space reserved for the index map; the file grows only as used.
constexpr std::size_t kIndexMapSize = std::size_t{8} << 30;
// The data file's write-back cache: blocks of records, at most this many.
constexpr std::uint32_t kRecordsPerBlock = 256;
constexpr std::size_t kMaxCachedBlocks = 64;

constexpr unsigned kEnvironmentFlags =
    MDB_NOSUBDIR | MDB_NOLOCK | MDB_NOSYNC | MDB_NOMETASYNC | MDB_NORDAHEAD | MDB_NOMEMINIT;

// Record 1: 4 zero bytes, the signature, record count, free-list head and
// record length, each count a 32-bit little-endian integer.
constexpr char kSignature[8] = {'K', 'E', 'S', 'T', 'R', 'O', 'K', 'F'};
constexpr std::size_t kSignatureAt = 4;
constexpr std::size_t kCountAt = 12;
constexpr std::size_t kFreeHeadAt = 16;
constexpr std::size_t kLengthAt = 20;

constexpr char kKeyLengthName[] = "key length";
constexpr char kDataFileName[] = "data file";
constexpr char kRecordLengthName[] = "record length";

std::uint32_t GetU32(const char* bytes) {
  std::uint32_t value = 0;
  for (int i = 3; i >= 0; --i) value = value << 8 | static_cast<unsigned char>(bytes[i]);
  return value;
}

void PutU32(char* bytes, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(value >> (8 * i) & 0xFF);
}

[[noreturn]] void ThrowErrno(int error, bool creating = false) {
  throw RunTimeError{ErrorCodeFromErrno(error, creating && error == ENOENT)};
}

// LMDB reports a damaged tree or file header with these.
bool IsDamage(int rc) {
  return rc == MDB_CORRUPTED || rc == MDB_PAGE_NOTFOUND || rc == MDB_INVALID ||
         rc == MDB_VERSION_MISMATCH || rc == MDB_INCOMPATIBLE || rc == MDB_BAD_VALSIZE;
}

// Turns an LMDB failure in the middle of work into the error the user sees.
void Check(int rc) {
  if (rc == MDB_SUCCESS) return;
  if (rc > 0) ThrowErrno(rc);
  if (rc == MDB_MAP_FULL || rc == MDB_TXN_FULL) throw RunTimeError{kErrorDiskFull};
  if (IsDamage(rc)) throw RunTimeError{kErrorMediaFailure};
  throw RunTimeError{kErrorOther};
}

MDB_val Val(std::string_view bytes) {
  return MDB_val{bytes.size(), const_cast<char*>(bytes.data())};
}

struct Block {
  std::vector<char> bytes;
  bool dirty = false;
};

}  // namespace

struct KeyedFile::State {
  std::filesystem::path indexPath;
  bool readOnly = false;
  MDB_env* env = nullptr;
  LmdbMap map;  // where LMDB mapped the index
  MDB_txn* txn = nullptr;
  // The insertions' cursor in txn (LMDB closes it with txn): a key that
  // falls within the leaf of the one before is placed without a search from
  // the root, so keys inserted in order cost little.
  MDB_cursor* insertCursor = nullptr;
  MDB_dbi keys = 0;
  MDB_dbi facility = 0;
  int dataFd = -1;
  std::size_t keyLength = 0;
  std::size_t recordLength = 0;
  std::uint32_t recordCount = 1;
  std::uint32_t freeHead = 0;
  int insertsSinceCommit = 0;
  int readsSinceRelease = 0;  // look-ups and insertions

  // Write-back cache of the data file, indexed by block number.
  std::vector<std::unique_ptr<Block>> blocks;
  std::vector<std::size_t> dirtyBlocks;
  std::size_t cachedBlocks = 0;
  std::size_t clockHand = 0;

  // The last key found or inserted, so that the usual find-then-store pair
  // searches the tree once.
  std::string lastKey;
  std::uint32_t lastRecord = 0;
  bool lastValid = false;

  ~State() { CloseHandles(); }

  void CloseHandles() {
    if (txn != nullptr) mdb_txn_abort(txn);
    txn = nullptr;
    insertCursor = nullptr;
    if (env != nullptr) mdb_env_close(env);
    env = nullptr;
    if (dataFd >= 0) ::close(dataFd);
    dataFd = -1;
  }

  void RequireOpen() const {
    if (env == nullptr) throw RunTimeError{kErrorFileNotOpen};
  }

  MDB_txn* Txn() {
    if (txn == nullptr) Check(mdb_txn_begin(env, nullptr, readOnly ? MDB_RDONLY : 0, &txn));
    return txn;
  }

  // The index's pages that look-ups brought into the map stay in the page
  // cache when the map lets them go: the index of a million surnames then
  // costs this process no memory of its own between commits.
  void ReleaseMap() {
    readsSinceRelease = 0;
    ReleaseLmdbMap(env, map);
  }
  // One more look-up or insertion read the map.
  void MapRead() {
    if (++readsSinceRelease >= kReleaseEvery) ReleaseMap();
  }

  void AbortTxn() {
    if (txn != nullptr) mdb_txn_abort(txn);
    txn = nullptr;
    insertCursor = nullptr;
    lastValid = false;
  }

  std::size_t BlockBytes() const { return kRecordsPerBlock * recordLength; }

  // REQUIRES: `bytes` all of code 0, which the bytes beyond the end keep.
  void ReadBlock(std::size_t number, std::vector<char>& bytes) const {
    std::size_t done = 0;
    auto offset = static_cast<off_t>(number * BlockBytes());
    while (done < bytes.size()) {
      const std::size_t got = DiskReadAt(dataFd, bytes.data() + done, bytes.size() - done,
                                         offset + static_cast<off_t>(done));
      if (got == 0) break;  // the rest lies beyond the end
      done += got;
    }
  }

  void WriteBlock(std::size_t number, const Block& block) const {
    // Only records up to the record count belong in the file.
    std::size_t start = number * BlockBytes();
    std::size_t end = std::min(start + BlockBytes(), std::size_t{recordCount} * recordLength);
    if (start < end) {
      DiskWriteAllAt(dataFd, block.bytes.data(), end - start, static_cast<off_t>(start));
    }
  }

  void Evict(std::size_t keep) {
    while (true) {
      clockHand = (clockHand + 1) % blocks.size();
      if (clockHand == keep || blocks[clockHand] == nullptr) continue;
      if (blocks[clockHand]->dirty) WriteBlock(clockHand, *blocks[clockHand]);
      blocks[clockHand].reset();
      --cachedBlocks;
      return;
    }
  }

  // The cached record `number` (1 .. recordCount).
  char* Record(std::uint32_t number, bool forWriting) {
    std::size_t b = (number - 1) / kRecordsPerBlock;
    if (b >= blocks.size()) blocks.resize(b + 1);
    if (blocks[b] == nullptr) {
      if (cachedBlocks >= kMaxCachedBlocks) Evict(b);
      auto block = std::make_unique<Block>();
      block->bytes.resize(BlockBytes());
      ReadBlock(b, block->bytes);
      blocks[b] = std::move(block);
      ++cachedBlocks;
    }
    Block& block = *blocks[b];
    if (forWriting && !block.dirty) {
      block.dirty = true;
      dirtyBlocks.push_back(b);
    }
    return block.bytes.data() + (number - 1) % kRecordsPerBlock * recordLength;
  }

  void WriteHeader() {
    char* header = Record(1, true);
    std::memset(header, 0, recordLength);
    std::memcpy(header + kSignatureAt, kSignature, sizeof kSignature);
    PutU32(header + kCountAt, recordCount);
    PutU32(header + kFreeHeadAt, freeHead);
    PutU32(header + kLengthAt, static_cast<std::uint32_t>(recordLength));
  }

  void FlushData() {
    std::sort(dirtyBlocks.begin(), dirtyBlocks.end());
    for (std::size_t b : dirtyBlocks) {
      if (b < blocks.size() && blocks[b] != nullptr && blocks[b]->dirty) {
        WriteBlock(b, *blocks[b]);
        blocks[b]->dirty = false;
      }
    }
    dirtyBlocks.clear();
  }

  // The data goes out first, so that no committed key points at a record
  // that only this process holds.
  void Commit() {
    FlushData();
    insertsSinceCommit = 0;
    if (txn == nullptr) return;
    // LMDB writes the index's pages at the commit, out of the fault seam's
    // reach; an injected fault fails the commit as a failed write would.
    int rc = TakeDiskFault(DiskOperation::kWrite);
    if (rc >= 0) {
      mdb_txn_abort(txn);
      rc = rc == 0 ? ENOSPC : rc;
    } else {
      rc = mdb_txn_commit(txn);  // frees the transaction, also on failure
    }
    txn = nullptr;
    insertCursor = nullptr;
    if (rc != MDB_SUCCESS) lastValid = false;
    Check(rc);
    ReleaseMap();
  }

  int GetU32Value(MDB_txn* t, MDB_dbi dbi, std::string_view name, std::uint32_t& value) {
    MDB_val key = Val(name);
    MDB_val data;
    int rc = mdb_get(t, dbi, &key, &data);
    if (rc != MDB_SUCCESS) return rc;
    if (data.mv_size != 4) return MDB_CORRUPTED;
    value = GetU32(static_cast<const char*>(data.mv_data));
    return MDB_SUCCESS;
  }

  // The record number stored for a key, checked against the data file.
  int RecordOf(const MDB_val& data, std::uint32_t& number) const {
    if (data.mv_size != 4) return MDB_CORRUPTED;
    number = GetU32(static_cast<const char*>(data.mv_data));
    return number >= 2 && number <= recordCount ? MDB_SUCCESS : MDB_CORRUPTED;
  }
};

namespace {

// Opens the index environment of an existing pair: kKeyedDone, kKeyedDamaged,
// or a thrown error for a failure of the file system itself.
int OpenEnvironment(KeyedFile::State& s) {
  Check(mdb_env_create(&s.env));
  Check(mdb_env_set_maxdbs(s.env, 2));
  Check(mdb_env_set_mapsize(s.env, kIndexMapSize));
  unsigned flags = kEnvironmentFlags | (s.readOnly ? MDB_RDONLY : 0);
  if (int error = DiskOpenByLibrary(); error >= 0) ThrowErrno(error);
  int rc = mdb_env_open(s.env, s.indexPath.c_str(), flags, 0666);
  if (rc == EACCES || rc == EPERM || rc == EROFS || rc == EIO || rc == EMFILE || rc == ENFILE)
    ThrowErrno(rc);
  if (rc != MDB_SUCCESS) return kKeyedDamaged;
  // A header naming pages beyond the end of the file would make the map
  // fault on them.
  MDB_envinfo info;
  MDB_stat stat;
  struct stat file;
  Check(mdb_env_info(s.env, &info));
  Check(mdb_env_stat(s.env, &stat));
  if (::stat(s.indexPath.c_str(), &file) != 0) ThrowErrno(errno);
  auto needed = (static_cast<std::uint64_t>(info.me_last_pgno) + 1) * stat.ms_psize;
  if (static_cast<std::uint64_t>(file.st_size) < needed) return kKeyedDamaged;
  s.map = FindLmdbMap(s.env);
  return kKeyedDone;
}

// Everything of Open but the free-list repair: the environment, the
// facility's data, the data file's header and a walk of every key.
// `live` gets a mark for each record a key points at.
int OpenState(KeyedFile::State& s, std::vector<bool>& live) {
  if (int rc = OpenEnvironment(s); rc != kKeyedDone) return rc;
  MDB_txn* txn = s.Txn();
  int rc = mdb_dbi_open(txn, "facility", 0, &s.facility);
  if (rc == MDB_SUCCESS) rc = mdb_dbi_open(txn, "keys", 0, &s.keys);
  if (rc == MDB_NOTFOUND || IsDamage(rc)) return kKeyedDamaged;
  Check(rc);

  std::uint32_t keyLength = 0;
  std::uint32_t recordLength = 0;
  rc = s.GetU32Value(txn, s.facility, kKeyLengthName, keyLength);
  if (rc == MDB_SUCCESS) rc = s.GetU32Value(txn, s.facility, kRecordLengthName, recordLength);
  MDB_val name = Val(kDataFileName);
  MDB_val dataName;
  if (rc == MDB_SUCCESS) rc = mdb_get(txn, s.facility, &name, &dataName);
  if (rc == MDB_NOTFOUND || IsDamage(rc)) return kKeyedDamaged;
  Check(rc);
  if (keyLength < 1 || keyLength > 255 || recordLength < 24 || recordLength > 65536 ||
      dataName.mv_size == 0 || dataName.mv_size > 4096)
    return kKeyedDamaged;
  s.keyLength = keyLength;
  s.recordLength = recordLength;

  // The data file, by the name the index keeps (relative to its folder).
  std::filesystem::path dataPath(
      std::string(static_cast<const char*>(dataName.mv_data), dataName.mv_size));
  if (dataPath.is_relative()) dataPath = s.indexPath.parent_path() / dataPath;
  s.dataFd = DiskOpenOrErrno(dataPath, s.readOnly ? O_RDONLY : O_RDWR);
  if (s.dataFd < 0 && (errno == ENOENT || errno == ENOTDIR || errno == EISDIR))
    return kKeyedDamaged;
  if (s.dataFd < 0) ThrowErrno(errno);

  std::vector<char> header(recordLength);
  const std::size_t got = DiskReadAt(s.dataFd, header.data(), header.size(), 0);
  if (got != header.size() ||
      std::memcmp(header.data() + kSignatureAt, kSignature, sizeof kSignature) != 0 ||
      GetU32(header.data() + kLengthAt) != recordLength)
    return kKeyedDamaged;
  s.recordCount = GetU32(header.data() + kCountAt);
  s.freeHead = GetU32(header.data() + kFreeHeadAt);
  // After a crash the header may count records that never reached the file,
  // but no more than one transaction's worth.
  struct stat dataInfo;
  if (::fstat(s.dataFd, &dataInfo) != 0) ThrowErrno(errno);
  auto fileRecords = static_cast<std::uint64_t>(dataInfo.st_size) / recordLength;
  if (s.recordCount < 1 || s.recordCount > fileRecords + kCommitEvery + kRecordsPerBlock)
    return kKeyedDamaged;

  // Every key must hold 1 to keyLength bytes and point at its own record.
  live.assign(std::size_t{s.recordCount} + 1, false);
  MDB_cursor* cursor = nullptr;
  Check(mdb_cursor_open(txn, s.keys, &cursor));
  MDB_val key;
  MDB_val data;
  int result = kKeyedDone;
  for (rc = mdb_cursor_get(cursor, &key, &data, MDB_FIRST); rc == MDB_SUCCESS;
       rc = mdb_cursor_get(cursor, &key, &data, MDB_NEXT)) {
    std::uint32_t number = 0;
    if (key.mv_size < 1 || key.mv_size > keyLength || s.RecordOf(data, number) != MDB_SUCCESS || live[number]) {
      result = kKeyedDamaged;
      break;
    }
    live[number] = true;
  }
  mdb_cursor_close(cursor);
  if (rc != MDB_SUCCESS && rc != MDB_NOTFOUND) {
    if (IsDamage(rc)) return kKeyedDamaged;
    Check(rc);
  }
  return result;
}

// Runs OpenState in a child process: true when it found the pair sound or
// failed for a reason other than damage (which the real open then reports).
bool SoundInChild(const std::filesystem::path& indexPath) {
  pid_t child = ::fork();
  if (child < 0) return true;  // no child to spare: the open itself checks
  if (child == 0) {
    // A damaged tree may bring the child down: without a core file and
    // without a word on the program's screen or error stream.
    struct rlimit noCore = {0, 0};
    ::setrlimit(RLIMIT_CORE, &noCore);
    int quiet = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (quiet >= 0) {
      ::dup2(quiet, STDOUT_FILENO);
      ::dup2(quiet, STDERR_FILENO);
    }
    int status = 0;
    try {
      KeyedFile::State s;
      s.indexPath = indexPath;
      s.readOnly = true;
      std::vector<bool> live;
      status = OpenState(s, live) == kKeyedDamaged ? 1 : 0;
    } catch (...) {
      status = 0;
    }
    ::_exit(status);
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return true;
  }
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

KeyedFile::KeyedFile(std::unique_ptr<State> state) : state_(std::move(state)) {}

KeyedFile::~KeyedFile() {
  try {
    Close();
  } catch (const RunTimeError&) {
    // Swallowed: the handles are closed all the same.
  }
}

int KeyedFile::Create(const std::filesystem::path& indexPath,
                      const std::filesystem::path& dataPath, std::size_t keyLength,
                      std::size_t recordLength, std::unique_ptr<KeyedFile>& file) {
  // The index is created exclusively: an existing one is refused untouched.
  int fd = DiskOpenOrErrno(indexPath, O_RDWR | O_CREAT | O_EXCL);
  if (fd < 0 && errno == EEXIST) return kKeyedExists;
  if (fd < 0) ThrowErrno(errno, true);
  ::close(fd);

  auto state = std::make_unique<State>();
  State& s = *state;
  s.indexPath = indexPath;
  s.keyLength = keyLength;
  s.recordLength = recordLength;
  try {
    s.dataFd = DiskOpenOrErrno(dataPath, O_RDWR | O_CREAT | O_TRUNC);
    if (s.dataFd < 0) ThrowErrno(errno, true);
    // An empty file is a new environment to LMDB.
    Check(mdb_env_create(&s.env));
    Check(mdb_env_set_maxdbs(s.env, 2));
    Check(mdb_env_set_mapsize(s.env, kIndexMapSize));
    if (int error = DiskOpenByLibrary(); error >= 0) ThrowErrno(error, true);
    Check(mdb_env_open(s.env, indexPath.c_str(), kEnvironmentFlags, 0666));
    s.map = FindLmdbMap(s.env);
    MDB_txn* txn = s.Txn();
    Check(mdb_dbi_open(txn, "keys", MDB_CREATE, &s.keys));
    Check(mdb_dbi_open(txn, "facility", MDB_CREATE, &s.facility));

    char value[4];
    PutU32(value, static_cast<std::uint32_t>(keyLength));
    MDB_val key = Val(kKeyLengthName);
    MDB_val data = Val(std::string_view(value, 4));
    Check(mdb_put(txn, s.facility, &key, &data, 0));
    PutU32(value, static_cast<std::uint32_t>(recordLength));
    key = Val(kRecordLengthName);
    Check(mdb_put(txn, s.facility, &key, &data, 0));
    auto stored = dataPath.lexically_relative(indexPath.parent_path());
    if (stored.empty()) stored = std::filesystem::absolute(dataPath);
    std::string storedName = stored.string();
    key = Val(kDataFileName);
    data = Val(storedName);
    Check(mdb_put(txn, s.facility, &key, &data, 0));

    s.WriteHeader();
    s.Commit();
  } catch (const RunTimeError&) {
    // A half-made pair would be taken for a leftover by the next open.
    s.CloseHandles();
    std::error_code ignored;
    std::filesystem::remove(indexPath, ignored);
    throw;
  }
  file.reset(new KeyedFile(std::move(state)));
  return kKeyedDone;
}

int KeyedFile::Open(const std::filesystem::path& indexPath, std::unique_ptr<KeyedFile>& file) {
  struct stat info;
  if (::stat(indexPath.c_str(), &info) != 0) {
    if (errno == ENOENT || errno == ENOTDIR) return kKeyedDamaged;
    ThrowErrno(errno);
  }
  if (!S_ISREG(info.st_mode)) return kKeyedDamaged;
  if (!SoundInChild(indexPath)) return kKeyedDamaged;

  auto state = std::make_unique<State>();
  State& s = *state;
  s.indexPath = indexPath;
  std::vector<bool> live;
  if (int rc = OpenState(s, live); rc != kKeyedDone) return rc;

  // Cut the free list where it leads out of the file, into a live record or
  // round in a circle; the records after the cut stay unused.
  std::vector<bool> seen(live.size(), false);
  std::uint32_t previous = 0;
  std::uint32_t next = s.freeHead;
  while (next != 0) {
    if (next < 2 || next > s.recordCount || live[next] || seen[next]) {
      if (previous == 0) {
        s.freeHead = 0;
        s.WriteHeader();
      } else {
        PutU32(s.Record(previous, true), 0);
      }
      break;
    }
    seen[next] = true;
    previous = next;
    next = GetU32(s.Record(next, false));
  }
  s.Commit();
  file.reset(new KeyedFile(std::move(state)));
  return kKeyedDone;
}

void KeyedFile::RemovePair(const std::filesystem::path& indexPath,
                           const std::filesystem::path& dataPath) {
  for (const auto* path : {&indexPath, &dataPath}) {
    if (::unlink(path->c_str()) != 0 && errno != ENOENT) ThrowErrno(errno);
  }
}

void KeyedFile::Close() {
  State& s = *state_;
  if (s.env == nullptr) return;
  try {
    s.Commit();
  } catch (const RunTimeError&) {
    s.CloseHandles();
    throw;
  }
  s.CloseHandles();
}

std::size_t KeyedFile::keyLength() const { return state_->keyLength; }
std::size_t KeyedFile::recordLength() const { return state_->recordLength; }
std::uint32_t KeyedFile::recordCount() const { return state_->recordCount; }

int KeyedFile::Find(std::string_view key, std::uint32_t& recordNumber) {
  State& s = *state_;
  s.RequireOpen();
  if (s.lastValid && key == s.lastKey) {
    recordNumber = s.lastRecord;
    return kKeyedDone;
  }
  MDB_val k = Val(key);
  MDB_val data;
  int rc = mdb_get(s.Txn(), s.keys, &k, &data);
  s.MapRead();
  if (rc == MDB_NOTFOUND) return kKeyedNotFound;
  if (rc == MDB_SUCCESS) rc = s.RecordOf(data, recordNumber);
  Check(rc);
  s.lastKey.assign(key);
  s.lastRecord = recordNumber;
  s.lastValid = true;
  return kKeyedDone;
}

int KeyedFile::Insert(std::string_view key, std::uint32_t recordNumber) {
  State& s = *state_;
  s.RequireOpen();
  char value[4];
  PutU32(value, recordNumber);
  MDB_val k = Val(key);
  MDB_val data = Val(std::string_view(value, 4));
  MDB_txn* txn = s.Txn();
  if (s.insertCursor == nullptr) Check(mdb_cursor_open(txn, s.keys, &s.insertCursor));
  int rc = mdb_cursor_put(s.insertCursor, &k, &data, MDB_NOOVERWRITE);
  if (rc == MDB_KEYEXIST) return kKeyedDuplicateKey;
  if (rc != MDB_SUCCESS) s.AbortTxn();  // a failed put leaves the transaction unusable
  Check(rc);
  s.lastKey.assign(key);
  s.lastRecord = recordNumber;
  s.lastValid = true;
  if (++s.insertsSinceCommit >= kCommitEvery) {
    s.Commit();
  } else {
    s.MapRead();
  }
  return kKeyedDone;
}

int KeyedFile::Delete(std::string_view key) {
  State& s = *state_;
  s.RequireOpen();
  // Pending work is committed first, so that a damaged tree loses none of it.
  s.Commit();
  s.lastValid = false;
  MDB_val k = Val(key);
  MDB_val data;
  std::uint32_t number = 0;
  int rc = mdb_get(s.Txn(), s.keys, &k, &data);
  if (rc == MDB_NOTFOUND) return kKeyedNotFound;
  if (rc == MDB_SUCCESS) rc = s.RecordOf(data, number);
  if (rc == MDB_SUCCESS) rc = mdb_del(s.txn, s.keys, &k, nullptr);
  if (IsDamage(rc)) {
    s.AbortTxn();
    return kKeyedIndexCorruption;
  }
  if (rc != MDB_SUCCESS) s.AbortTxn();
  Check(rc);
  // The removal is committed before the record joins the free list.
  s.Commit();
  PutU32(s.Record(number, true), s.freeHead);
  s.freeHead = number;
  s.WriteHeader();
  return kKeyedDone;
}

std::uint32_t KeyedFile::NewRecord() {
  State& s = *state_;
  s.RequireOpen();
  std::uint32_t number = s.freeHead;
  if (number != 0) {
    std::uint32_t next = GetU32(s.Record(number, false));
    s.freeHead = next <= s.recordCount && next != number ? next : 0;
  } else {
    if (s.recordCount >= UINT32_MAX - 1) throw RunTimeError{kErrorDiskFull};
    number = ++s.recordCount;
  }
  s.WriteHeader();
  return number;
}

int KeyedFile::WriteRecord(std::uint32_t recordNumber, std::string_view bytes) {
  State& s = *state_;
  s.RequireOpen();
  if (recordNumber < 2 || recordNumber > s.recordCount) return kKeyedBadRecord;
  char* record = s.Record(recordNumber, true);
  std::memcpy(record, bytes.data(), s.recordLength);
  std::memset(record, 0, 4);
  return kKeyedDone;
}

void KeyedFile::ReadRecord(long recordNumber, char* bytes) {
  State& s = *state_;
  s.RequireOpen();
  if (recordNumber < 1 || recordNumber > static_cast<long>(s.recordCount)) {
    std::memset(bytes, 0, s.recordLength);
    return;
  }
  std::memcpy(bytes, s.Record(static_cast<std::uint32_t>(recordNumber), false),
              s.recordLength);
}

int KeyedFile::Next(std::string_view after, std::string& key, std::uint32_t& recordNumber) {
  State& s = *state_;
  s.RequireOpen();
  MDB_cursor* cursor = nullptr;
  Check(mdb_cursor_open(s.Txn(), s.keys, &cursor));
  MDB_val k = Val(after);
  MDB_val data;
  int rc = after.empty() ? mdb_cursor_get(cursor, &k, &data, MDB_FIRST)
                         : mdb_cursor_get(cursor, &k, &data, MDB_SET_RANGE);
  if (rc == MDB_SUCCESS && !after.empty() &&
      std::string_view(static_cast<const char*>(k.mv_data), k.mv_size) == after)
    rc = mdb_cursor_get(cursor, &k, &data, MDB_NEXT);
  if (rc == MDB_SUCCESS) rc = s.RecordOf(data, recordNumber);
  if (rc == MDB_SUCCESS) key.assign(static_cast<const char*>(k.mv_data), k.mv_size);
  mdb_cursor_close(cursor);
  if (rc == MDB_NOTFOUND) return kKeyedEnd;
  Check(rc);
  return kKeyedDone;
}

void KeyedFile::Commit() {
  state_->RequireOpen();
  state_->Commit();
}

}  // namespace kestro
