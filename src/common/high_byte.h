#pragma once
// Whether a text holds a byte above 127: the test every fast path for
// ASCII text starts with.
#include <string_view>

#include "common/vector_bytes.h"

namespace kestro {

// Inline for the once-per-line and once-per-field callers.
inline bool HasHighByte(std::string_view text) { return AnyHighByte(text.data(), text.size()); }

}  // namespace kestro
