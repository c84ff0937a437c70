#pragma once
// The prefix test of GEDCOM lines and tags.
#include <string_view>

namespace kestro {

// Whether `text` begins with `prefix`. Inline, so that a test against a
// literal becomes a few compares (the collection runs it several times a
// line).
inline bool StartsWith(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}

}  // namespace kestro
