#pragma once
// A file's full buffers written out on a thread of their own, one at a time,
// so that the program goes on filling the next buffer meanwhile.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>

namespace kestro {

class WriteBehind {
 public:
  // `write` runs on the writer thread, once for each Start; a RunTimeError
  // it throws is kept for the next Wait. The thread blocks every signal, so
  // that signals reach the program's own thread.
  explicit WriteBehind(std::function<void(const char*, std::size_t)> write);
  // Waits for the write in flight and ends the thread; a failure is dropped.
  ~WriteBehind();
  WriteBehind(const WriteBehind&) = delete;
  WriteBehind& operator=(const WriteBehind&) = delete;

  // Starts writing `size` bytes, which must stay unchanged until Wait returns.
  // REQUIRES: Wait has returned since the last Start.
  void Start(const char* bytes, std::size_t size);
  // Waits until the last write started has ended, and throws its failure.
  void Wait();

 private:
  void Run();

  std::function<void(const char*, std::size_t)> write_;
  std::mutex mutex_;
  std::condition_variable changed_;
  const char* bytes_ = nullptr;  // the write to do; null when none
  std::size_t size_ = 0;
  bool busy_ = false;
  bool ending_ = false;
  int failure_ = 0;  // error code of a failed write, 0 for none
  std::thread thread_;
};

}  // namespace kestro
