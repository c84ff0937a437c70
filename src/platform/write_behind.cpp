/*
 * Writes full buffers through the function given to the constructor, on a thread blocked against
 * every signal. Start records the bytes and size under mutex_ and sets busy_. Run takes them,
 * calls write_ with the lock released, and stores the resulting error code. Wait blocks until
 * busy_ clears and throws that code once. The destructor waits the same way before ending and
 * joining the thread.
 */
#include "platform/write_behind.h"

#include <signal.h>

#include <utility>

#include "platform/run_time_error.h"

namespace kestro {

WriteBehind::WriteBehind(std::function<void(const char*, std::size_t)> write)
    : write_(std::move(write)) {
  // A new thread starts with the signal mask of the thread that makes it.
  sigset_t all, before;
  sigfillset(&all);
  pthread_sigmask(SIG_BLOCK, &all, &before);
  try {
    thread_ = std::thread([this] { Run(); });
  } catch (...) {
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    throw;
  }
  pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

WriteBehind::~WriteBehind() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void WriteBehind::Start(const char* bytes, std::size_t size) {
  {
    std::lock_guard lock(mutex_);
    bytes_ = bytes;
    size_ = size;
    busy_ = true;
  }
  changed_.notify_all();
}

void WriteBehind::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
  if (failure_ != 0) throw RunTimeError{std::exchange(failure_, 0)};
}

void WriteBehind::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || ending_; });
    if (!busy_) return;
    // Taking bytes_ leaves it null again, as its field comment requires. The caller's buffer is
    // read here only until busy_ is cleared below.
    const char* bytes = std::exchange(bytes_, nullptr);
    const std::size_t size = size_;
    lock.unlock();
    int failure = 0;
    try {
      write_(bytes, size);
    } catch (const RunTimeError& error) {
      failure = error.code;
    } catch (...) {
      failure = kErrorOther;
    }
    // failure_ and busy_ change together under the lock before the notify, so Wait sees the
    // failure whenever it sees busy_ false.
    lock.lock();
    failure_ = failure;
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace kestro
