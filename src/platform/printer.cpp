#include "platform/printer.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/cp437.h"
#include "platform/utf8.h"
#include "platform/run_time_error.h"
#include "platform/signals.h"

extern char** environ;

namespace kestro {

Printer::Printer(std::vector<std::string> command) : command_(std::move(command)) {}

Printer::~Printer() { Finish(); }

void Printer::Start() {
  // A socket rather than a pipe, so that a spooler that quits early gives an
  // error on send (MSG_NOSIGNAL) instead of a SIGPIPE for the whole program.
  int ends[2];
  if (command_.empty() || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) {
    throw RunTimeError{kErrorDeviceIo};
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDIN_FILENO);
  // The spooler's own messages ("request id is ...") must not reach the screen.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& part : command_) argv.push_back(part.data());
  argv.push_back(nullptr);
  pid_t child = -1;
  int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (spawned != 0) {
    close(ends[0]);
    throw RunTimeError{kErrorDeviceIo};
  }
  socket_ = ends[0];
  child_ = child;
}

void Printer::PrintLine(std::string_view cp437) {
  if (child_ < 0) Start();
  std::string text;
  for (char c : cp437) AppendUtf8(text, Cp437Glyph(static_cast<std::uint8_t>(c)));
  text += '\n';
  std::size_t sent = 0;
  while (sent < text.size()) {
    ssize_t n = send(socket_, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (n < 0 && errno == EINTR) {
      // A spooler that stopped reading holds no program past a signal.
      if (SignalArrived()) {
        Finish(false);
        ActOnSignal();
      }
      continue;
    }
    if (n <= 0) {
      Finish();
      throw RunTimeError{kErrorDeviceIo};
    }
    sent += static_cast<std::size_t>(n);
  }
}

bool Printer::Finish(bool wait) {
  if (child_ < 0) return true;
  close(socket_);
  socket_ = -1;
  int status = 0;
  pid_t waited = -1;
  // Once a signal asks the program to end, a spooler still at work is not
  // waited for.
  while (wait && (waited = waitpid(child_, &status, 0)) < 0 && errno == EINTR) {
    if (SignalArrived()) break;
  }
  child_ = -1;
  return waited >= 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Printer::Close() {
  const bool finished = Finish();
  ActOnSignal();
  if (!finished) throw RunTimeError{kErrorDeviceIo};
}

}  // namespace kestro
