#pragma once
// The place text of a stored place field (ancestorPlace, descendantPlace):
// what stands before the field's first two consecutive blanks. A field that
// holds no two consecutive blanks (a place filling all 55 characters, or
// ending in a single blank) is the whole field less its trailing blanks.
#include <string>
#include <string_view>

#include "tafel/name_store.h"

namespace kestro {

// The place text of a field; empty when the field begins with two blanks.
std::string PlaceFieldText(const std::array<char, kPlaceSize>& field);

}  // namespace kestro
