#pragma once
// UTF-16 ("1 CHAR UNICODE") to UTF-8 and back, in either byte order.
#include <string>
#include <string_view>

namespace kestro {

// The UTF-8 form of UTF-16 bytes (an odd last byte is left out: the caller
// keeps it). With `replace`, an unpaired surrogate becomes U+FFFD and the
// result is valid UTF-8; without, it becomes its own three-byte form (ED A0
// 80 to ED BF BF), which no valid UTF-8 holds, so that Utf8ToUtf16 gives
// every unit back.
std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian, bool replace);

// UTF-8 as UTF-16 bytes. The three-byte forms of surrogates become those
// units again; any other invalid sequence becomes U+FFFD.
std::string Utf8ToUtf16(std::string_view utf8, bool bigEndian);

}  // namespace kestro
