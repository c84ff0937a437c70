#pragma once
// The printer: the system's print spooler. The lines of a run go to one job,
// opened at the first printed line and submitted when the printer is closed.
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace kestro {

class Printer {
 public:
  // `command` is the spooler program and its arguments, found on PATH; it
  // reads the job's text from its standard input.
  explicit Printer(std::vector<std::string> command = {"lp"});
  // Submits an open job; a failure then is swallowed (call Close to see it).
  ~Printer();
  Printer(const Printer&) = delete;
  Printer& operator=(const Printer&) = delete;

  // Sends one line of CP437 text (as UTF-8, ending in a line feed), starting
  // the job first when none is open. Fails with 57 when the spooler cannot
  // start or stops taking the text.
  void PrintLine(std::string_view cp437);

  // Submits the open job, if any, and waits for the spooler. Fails with 57
  // when the spooler reports a failure; a signal ends the wait
  // (SignalReceived).
  void Close();

 private:
  void Start();
  // Ends the job; whether the spooler took it. Without `wait`, or once a
  // termination signal arrived, the spooler is not waited for.
  bool Finish(bool wait = true);

  std::vector<std::string> command_;
  int socket_ = -1;
  pid_t child_ = -1;
};

}  // namespace kestro
