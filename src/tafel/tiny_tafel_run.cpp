#include "tafel/tiny_tafel_run.h"

#include <exception>

namespace kestro {

TinyTafelRun::TinyTafelRun(Program& program)
    : program_(program),
      state_(std::make_shared<TinyTafelState>()),
      store_(std::make_shared<NameStore>(program.disk, program.outputDirectory, program.console,
                                         state_->encoding)),
      exceptionsBefore_(std::uncaught_exceptions()) {
  TakePair();
}

TinyTafelRun::~TinyTafelRun() {
  if (std::uncaught_exceptions() > exceptionsBefore_) {
    closer_.Release();
    remover_.Release();
    return;
  }
  LetGoOfPair();
}

void TinyTafelRun::TakePair() {
  if (holdsPair_) return;
  // The output folder may have changed since the run let go of the pair.
  store_->folder = program_.outputDirectory;
  LockNameStoreFiles(*store_);
  closer_ = program_.filesToClose.Add([store = store_] { CloseNameStore(*store); });
  remover_ = program_.atShutdown.Add([state = state_, store = store_] {
    // Until a file has named a submitter, the run has made no pair of its
    // own: only the lock it took at its start goes.
    if (state->SubmitterMention) {
      RemoveNameStoreFiles(*store);
    } else {
      ReleaseUnusedNameStoreLock(*store);
    }
  });
  holdsPair_ = true;
}

void TinyTafelRun::LetGoOfPair() {
  closer_.Cancel();
  remover_.Cancel();
  ReleaseUnusedNameStoreLock(*store_);
  holdsPair_ = false;
}

}  // namespace kestro
