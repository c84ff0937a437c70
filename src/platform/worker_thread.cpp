/*
 * Runs one job at a time on a thread made by the constructor. Start hands a job over under mutex_
 * and sets busy_. Run takes the job, runs it with the lock released, and stores its error code.
 * Wait blocks until busy_ clears and throws that code. One condition variable carries every change
 * of busy_ and ending_, so each waiter wakes on notify_all and rechecks its own predicate.
 */
#include "platform/worker_thread.h"

#include <signal.h>

#include <utility>

#include "platform/run_time_error.h"

namespace kestro {

WorkerThread::WorkerThread() {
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

WorkerThread::~WorkerThread() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !busy_; });
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void WorkerThread::Start(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    job_ = std::move(job);
    busy_ = true;
  }
  changed_.notify_all();
}

void WorkerThread::Wait() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !busy_; });
  // std::exchange resets failure_ to 0, so a failed job is thrown by one Wait only and the next
  // Wait starts clean.
  if (failure_ != 0) throw RunTimeError{std::exchange(failure_, 0)};
}

void WorkerThread::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return busy_ || ending_; });
    // Woken by ending_ alone: the destructor waited for busy_ to clear before setting it, so no
    // started job is skipped.
    if (!busy_) return;
    std::function<void()> job = std::move(job_);
    lock.unlock();
    int failure = 0;
    try {
      job();
    } catch (const RunTimeError& error) {
      failure = error.code;
    } catch (...) {
      failure = kErrorOther;
    }
    lock.lock();
    failure_ = failure;
    busy_ = false;
    changed_.notify_all();
  }
}

}  // namespace kestro
