/*
 * Notes an interrupt, hang-up or terminate signal in one sig_atomic_t flag from the handler.
 * SignalArrived peeks at the flag, PendingSignal takes and clears it, and ActOnSignal turns a
 * taken signal into SignalReceived.
 */
#include "platform/signals.h"

#include <csignal>
#include <initializer_list>

#include "platform/run_time_error.h"

namespace kestro {
namespace {

volatile std::sig_atomic_t pendingSignal = 0;

// A later signal overwrites one not yet taken.
void NoteSignal(int signal) { pendingSignal = signal; }

}  // namespace

void InstallSignalHandlers() {
  struct sigaction action {};
  action.sa_handler = NoteSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  for (int signal : {SIGINT, SIGHUP, SIGTERM}) sigaction(signal, &action, nullptr);
}

bool SignalArrived() { return pendingSignal != 0; }

int PendingSignal() {
  int signal = pendingSignal;
  pendingSignal = 0;
  return signal;
}

}  // namespace kestro

namespace kestro {

void ActOnSignal() {
  if (int signal = PendingSignal(); signal != 0) throw SignalReceived{signal};
}

}  // namespace kestro
