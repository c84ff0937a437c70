#pragma once
// What one run of option 4 owns: the option's state (the header values and
// flags, the Tiny Tafel's encoding, the collection's totals) and the surname
// store on its scratch pair. It lives from the first file chosen for option 4
// to the end of the option: a file chosen again after Esc at the header
// (and after the folder questions asked again) continues the same run, with
// the header's values as they were left. The
// ways out of the program reach the store through the cleanups the run puts
// on the program's lists while it holds the pair: every way out closes the
// store's files, and the shutdown sequence removes the pair once a file has
// named a submitter.
#include <memory>

#include "common/program.h"
#include "tafel/name_store.h"
#include "tafel/tafel_state.h"

namespace kestro {

class TinyTafelRun {
 public:
  // Takes the scratch pair of the output folder (TakePair).
  explicit TinyTafelRun(Program& program);
  // Left normally, the run lets go of the pair (LetGoOfPair). Left by a way
  // out (an error, a signal, the restart, the program's end), it leaves its
  // cleanups to the program, which runs them and keeps the state and the
  // store until it ends.
  ~TinyTafelRun();
  TinyTafelRun(const TinyTafelRun&) = delete;
  TinyTafelRun& operator=(const TinyTafelRun&) = delete;

  TinyTafelState& state() { return *state_; }
  NameStore& store() { return *store_; }

  // Locks the scratch pair in the program's output folder and puts the
  // run's cleanups on the program's lists: fails with 70 when another run
  // holds the pair (and with the file system's codes). The pair is the run's
  // from the header on, so that a second run on the same output folder is
  // refused before its header dialogue, not after it. Nothing when the run
  // holds the pair already.
  void TakePair();
  // Esc at the header: the lock goes, and the file it made, and the run
  // takes its cleanups back.
  void LetGoOfPair();

 private:
  Program& program_;
  std::shared_ptr<TinyTafelState> state_;
  std::shared_ptr<NameStore> store_;
  CleanupList::Registration closer_;
  CleanupList::Registration remover_;
  bool holdsPair_ = false;
  int exceptionsBefore_;
};

}  // namespace kestro
