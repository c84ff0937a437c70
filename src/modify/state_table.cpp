#include "modify/state_table.h"

namespace kestro {

// Placeholder until the state table lands.
bool AbbreviatePlace(Program&, std::string&) { return false; }

}  // namespace kestro
