#pragma once
// The doorway of charset/: the character sets of GEDCOM files, their
// detection, their case rules, and (from the platform, where ICU answers)
// the Unicode rules KESTRO applies to names: case, composition,
// transliteration to ASCII.
#include "charset/char_set.h"
#include "charset/char_set_detection.h"
#include "charset/letter_case.h"
#include "charset/utf16.h"
#include "platform/unicode_text.h"
