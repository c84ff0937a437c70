#include "tafel/tiny_tafel_run.h"

#include <exception>

namespace kestro {

TinyTafelRun::TinyTafelRun(Program& program)
    : store_(std::make_shared<NameStore>(program)),
      exceptionsBefore_(std::uncaught_exceptions()) {
  closer_ = program.filesToClose.Add([store = store_] { CloseNameStore(*store); });
  remover_ = program.atShutdown.Add([store = store_] {
    // Until a file has named a submitter, the run has made no pair of its own.
    if (store->program.SubmitterMention) RemoveNameStoreFiles(*store);
  });
}

TinyTafelRun::~TinyTafelRun() {
  if (std::uncaught_exceptions() > exceptionsBefore_) {
    closer_.Release();
    remover_.Release();
  }
}

}  // namespace kestro
