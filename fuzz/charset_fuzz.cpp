// Arbitrary bytes through the character sets: detection never fails; every
// set's text decodes to valid UTF-8; what a single-byte set holds and every
// UTF-16 text come back byte for byte; and the name rules of option 3 change
// only letters, each into its own capital or small letter, in UTF-8, ANSEL
// and Windows-1252 alike.
#include <cstdlib>
#include <string>
#include <string_view>

#include "charset/char_set.h"
#include "charset/char_set_detection.h"
#include "charset/utf16.h"
#include "modify/name_case.h"
#include "platform/unicode_text.h"
#include "platform/utf8.h"

using namespace kestro;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// Each character of `changed` is the one of `text` at its place or its other
// case; a sequence the set does not hold stays as it is.
void CheckOnlyLettersChanged(CharSet set, std::string_view text, std::string_view changed) {
  while (!text.empty()) {
    Check(!changed.empty());
    const CharSetChar before = CharSetNext(set, text);
    const CharSetChar after = CharSetNext(set, changed);
    if (!before.valid) {
      Check(changed.substr(0, after.size) == text.substr(0, before.size));
    } else {
      Check(after.codePoint == before.codePoint ||
            after.codePoint == UnicodeUpper(before.codePoint) ||
            after.codePoint == UnicodeLower(before.codePoint));
    }
    text.remove_prefix(before.size);
    changed.remove_prefix(after.size);
  }
  Check(changed.empty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const CharSetDetection whole = CharSetDetect(bytes, true);
  Check(whole.decided && whole.bomSize <= size);
  const CharSetDetection head = CharSetDetect(bytes, false);
  if (!head.decided) CharSetDecide(head, bytes);

  for (const CharSet set : {CharSet::kCp437, CharSet::kUtf8, CharSet::kAnsel,
                            CharSet::kWindows1252, CharSet::kMacRoman, CharSet::kUtf16Le,
                            CharSet::kUtf16Be}) {
    Check(Utf8IsValid(CharSetToUtf8(set, bytes)));
  }
  for (const CharSet set : {CharSet::kCp437, CharSet::kWindows1252, CharSet::kMacRoman}) {
    bool held = true;
    for (std::string_view rest = bytes; !rest.empty(); rest.remove_prefix(1)) {
      held = held && CharSetNext(set, rest).valid;
    }
    if (held) Check(CharSetFromUtf8(set, CharSetToUtf8(set, bytes)) == bytes);
  }
  const std::string_view units = bytes.substr(0, size & ~std::size_t{1});
  for (const bool bigEndian : {false, true}) {
    Check(Utf8ToUtf16(Utf16ToUtf8(units, bigEndian, false), bigEndian) == units);
  }

  const std::string line = "1 NAME " + std::string(bytes);
  std::string changed;
  for (const CharSet set : {CharSet::kUtf8, CharSet::kAnsel, CharSet::kWindows1252}) {
    NameCaseAllCapsInSet(set, line, changed);
    CheckOnlyLettersChanged(set, line, changed);
    NameCaseFirstLetterCapsInSet(set, line, {}, changed);
    CheckOnlyLettersChanged(set, line, changed);
  }
  return 0;
}
