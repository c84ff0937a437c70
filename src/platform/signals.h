#pragma once
// Interrupt, hang-up and terminate signals: noted when they arrive and acted
// on by the console at its next write or key read, so the program ends
// through its shutdown sequence rather than in the middle of a write.

namespace kestro {

// Installs handlers for SIGINT, SIGHUP and SIGTERM (without SA_RESTART, so a
// blocked key read returns).
void InstallSignalHandlers();

// Whether a signal arrived that is not yet acted on.
bool SignalArrived();

// The signal that arrived and is not yet acted on, or 0. Taking it clears it.
int PendingSignal();

// Acts on a signal that arrived: throws SignalReceived with it (taking it),
// so that the program ends through its shutdown sequence. Called wherever
// the program would otherwise wait on a system call again after a signal
// interrupted it, and before long work that writes nothing to the screen.
void ActOnSignal();

}  // namespace kestro
