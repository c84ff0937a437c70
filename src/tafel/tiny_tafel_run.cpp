#include "tafel/tiny_tafel_run.h"

#include <exception>

namespace kestro {

TinyTafelRun::TinyTafelRun(Program& program)
    : store_(std::make_shared<NameStore>(program)),
      exceptionsBefore_(std::uncaught_exceptions()) {
  closer_ = program.filesToClose.Add([store = store_] { CloseNameStore(*store); });
  remover_ = program.atShutdown.Add([store = store_] {
    // Until a file has named a submitter, the run has made no pair of its
    // own: only the lock it took at its start goes.
    if (store->program.SubmitterMention) {
      RemoveNameStoreFiles(*store);
    } else {
      ReleaseUnusedNameStoreLock(*store);
    }
  });
  // The pair is this run's from its start, so that a second run on the same
  // output folder is refused before its header dialogue, not after it.
  LockNameStoreFiles(*store_);
}

TinyTafelRun::~TinyTafelRun() {
  if (std::uncaught_exceptions() > exceptionsBefore_) {
    closer_.Release();
    remover_.Release();
    return;
  }
  // Left at the header: the lock goes, and the file it made.
  ReleaseUnusedNameStoreLock(*store_);
}

}  // namespace kestro
