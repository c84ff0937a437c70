#pragma once
// What one run of option 4 owns: the surname store on its scratch pair. It
// lives from the header dialogue to the end of the option, and the ways out
// of the program reach the store through the cleanups it puts on the
// program's lists: every way out closes the store's files, and the shutdown
// sequence removes the pair once a file has named a submitter.
#include <memory>

#include "common/program.h"
#include "tafel/name_store.h"

namespace kestro {

class TinyTafelRun {
 public:
  // Locks the scratch pair of the output folder: fails with 70 when another
  // run holds it (and with the file system's codes).
  explicit TinyTafelRun(Program& program);
  // Left normally (Esc at the header), the run takes its cleanups back. Left
  // by a way out (an error, a signal, the restart, the program's end), it
  // leaves them to the program, which runs them and keeps the store until
  // it ends.
  ~TinyTafelRun();
  TinyTafelRun(const TinyTafelRun&) = delete;
  TinyTafelRun& operator=(const TinyTafelRun&) = delete;

  NameStore& store() { return *store_; }

 private:
  std::shared_ptr<NameStore> store_;
  CleanupList::Registration closer_;
  CleanupList::Registration remover_;
  int exceptionsBefore_;
};

}  // namespace kestro
