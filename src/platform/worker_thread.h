#pragma once
// One job at a time on a thread of its own: an output file's full buffer
// written out while the program fills the next one.
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace kestro {

class WorkerThread {
 public:
  // The thread blocks every signal, so that signals reach the program's own
  // thread.
  WorkerThread();
  // Waits for the job in flight and ends the thread; a failure is dropped.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Starts `job` on the thread; a RunTimeError it throws is kept for Wait.
  // REQUIRES: Wait has returned since the last Start.
  void Start(std::function<void()> job);
  // Waits until the last job started has ended, and throws its failure.
  void Wait();

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::function<void()> job_;
  bool busy_ = false;
  bool ending_ = false;
  int failure_ = 0;  // error code of a failed job, 0 for none
  std::thread thread_;
};

}  // namespace kestro
