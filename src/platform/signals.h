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

}  // namespace kestro
