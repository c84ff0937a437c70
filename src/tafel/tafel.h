#pragma once
// The doorway of tafel/: option 4, from the GEDCOM file to the Tiny Tafel.
//
// The folder is flat; each file's name begins with the room of option 4 it
// belongs to, in the order a run passes through them:
//   header_*      the submitter header (header.h is the dialogue; reading the
//                 submitter, the edit screens, the optional entries, the help
//                 for a file without a submitter)
//   collection_*  the scan of GEDCOM files into the surname store, the merge
//   review_*      the review screen, its dialogues, menu and deletion passes
//   output_*      the output options, the state-name pass, the writer
// What every room uses keeps a name of its own: the run (tiny_tafel_run.h)
// and the option's state it owns (tafel_state.h), the surname store
// (name_store.h) and the Tiny Tafel's text (tafel_text.h).
#include "common/common.h"
#include "tafel/tiny_tafel_run.h"

namespace kestro {

// Runs option 4 on the selected GEDCOM file, within `run`, the option's run
// (made by the caller when option 4 begins). Returns false when the user
// declines the header (Esc at its confirmation), so the file selection runs
// again and the next file continues the same run; otherwise never returns
// (shutdown sequence or restart).
bool RunTinyTafel(Program& program, TinyTafelRun& run);

}  // namespace kestro
