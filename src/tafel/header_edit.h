#pragma once
// The edit screens of the submitter header: the prompts that change the
// submitter's name, address, phone and comment, and the confirmation that
// shows the header until the user takes it.
#include "common/program.h"
#include "tafel/tafel_state.h"

namespace kestro {

// The prompts of the header edit, in the order they are asked.
enum class EditFrom { kName, kStreet, kCity, kPhone, kComment };

// Asks the prompts from `from` to the end; an empty answer keeps a value.
// The comment is asked again until it fits its 37 characters.
void HeaderEdit(Program& program, TinyTafelState& tafel, EditFrom from);

// The whole edit, after a note on how to keep a shown value.
void FullHeaderEdit(Program& program, TinyTafelState& tafel);

// Shows the header until the user takes it (Y or Enter; another answer edits
// it again); false on Esc.
bool HeaderConfirmation(Program& program, TinyTafelState& tafel);

}  // namespace kestro
