/*
 * Wraps ICU for the Unicode work: case mapping and mark tests per code point, and NFC, NFD, ASCII
 * transliteration and upper-casing of UTF-8 text. The NFC normalizer and the transliterator are
 * each made once on first use and shared by later calls. When ICU fails to give one, the functions
 * return the text uncomposed or untransliterated rather than failing. Text with no byte above 127
 * never reaches ICU and comes back as it stands, or upper-cased by the ASCII rule.
 */
#include "charset/unicode_text.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

#include <memory>

#include "common/high_byte.h"
#include "platform/cp437.h"
#include "platform/utf8.h"

namespace kestro {
namespace {

const icu::Normalizer2* Composer() {
  // The result is null when ICU reports failure; Composed and Utf8FullUpper then skip composition.
  static const icu::Normalizer2* composer = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* instance = icu::Normalizer2::getNFCInstance(status);
    return U_SUCCESS(status) ? instance : nullptr;
  }();
  return composer;
}

// Made on first use: the rules of Chinese take a moment to load, and most
// runs never need them.
const icu::Transliterator* ToAscii() {
  // The result is null when the rules fail to load; Utf8ToAscii then skips transliteration and
  // turns every non-ASCII character into "?".
  static const std::unique_ptr<icu::Transliterator> transliterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
        icu::UnicodeString::fromUTF8("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  return transliterator.get();
}

icu::UnicodeString Composed(std::string_view utf8) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  const icu::Normalizer2* composer = Composer();
  if (composer == nullptr) return text;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString composed = composer->normalize(text, status);
  // Falls back to the uncomposed text when normalizing fails, so callers always get some text.
  return U_SUCCESS(status) ? composed : text;
}

}  // namespace

char32_t UnicodeUpper(char32_t codePoint) {
  return static_cast<char32_t>(u_toupper(static_cast<UChar32>(codePoint)));
}

char32_t UnicodeLower(char32_t codePoint) {
  return static_cast<char32_t>(u_tolower(static_cast<UChar32>(codePoint)));
}

bool UnicodeIsMark(char32_t codePoint) {
  return (U_GET_GC_MASK(static_cast<UChar32>(codePoint)) & U_GC_M_MASK) != 0;
}

bool Utf8PlainlyComposed(std::string_view utf8) {
  // Lead bytes below CC start the characters below U+0300; the composed form
  // differs only where combining marks or their like stand.
  for (const char c : utf8) {
    // Example: "é" as C3 A9 passes, while a combining acute accent (U+0301, CC 81) fails the quick
    // test.
    if (static_cast<unsigned char>(c) >= 0xCC) return false;
  }
  // Validity is still checked because an invalid byte would change to U+FFFD in Utf8Composed.
  return Utf8IsValid(utf8);
}

std::string Utf8Composed(std::string_view utf8) {
  if (!HasHighByte(utf8) || Utf8PlainlyComposed(utf8)) return std::string(utf8);
  std::string out;
  Composed(utf8).toUTF8String(out);
  return out;
}

std::string Utf8Decomposed(std::string_view utf8) {
  if (!HasHighByte(utf8)) return std::string(utf8);
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  UErrorCode status = U_ZERO_ERROR;
  // Unlike the composer, the NFD instance is fetched on each call. If fetching or normalizing
  // fails, the text goes back through ICU's UTF-16 form undecomposed.
  const icu::Normalizer2* decomposer = icu::Normalizer2::getNFDInstance(status);
  if (U_SUCCESS(status)) {
    icu::UnicodeString decomposed = decomposer->normalize(text, status);
    if (U_SUCCESS(status)) text = decomposed;
  }
  std::string out;
  text.toUTF8String(out);
  return out;
}

std::string Utf8ToAscii(std::string_view utf8) {
  if (!HasHighByte(utf8)) return std::string(utf8);
  // The text is composed before it is transliterated.
  icu::UnicodeString text = Composed(utf8);
  if (const icu::Transliterator* transliterator = ToAscii()) transliterator->transliterate(text);
  std::string out;
  out.reserve(static_cast<std::size_t>(text.length()));
  // Steps by code point, so a character outside the BMP (two UTF-16 units) yields a single "?".
  // Without a transliterator, "é" gives "?".
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 c = text.char32At(i);
    out += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return out;
}

std::string Utf8FoldUpper(std::string_view utf8) {
  std::string out;
  if (!HasHighByte(utf8)) {
    out.reserve(utf8.size());
    for (char c : utf8) out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    return out;
  }
  const icu::UnicodeString text = Composed(utf8);
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    // Simple mappings map one code point to one, so ß stays ß here; Utf8FullUpper gives SS.
    AppendUtf8(out, UnicodeUpper(static_cast<char32_t>(text.char32At(i))));
  }
  return out;
}

std::string Utf8FullUpper(std::string_view utf8) {
  std::string out;
  if (!HasHighByte(utf8)) {
    out.reserve(utf8.size());
    for (char c : utf8) out += c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
    return out;
  }
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(
      icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  // The capitals of a letter may be letters and marks that compose.
  text.toUpper(icu::Locale::getRoot());
  if (const icu::Normalizer2* composer = Composer()) {
    UErrorCode status = U_ZERO_ERROR;
    icu::UnicodeString composed = composer->normalize(text, status);
    if (U_SUCCESS(status)) text = composed;
  }
  text.toUTF8String(out);
  return out;
}

}  // namespace kestro
