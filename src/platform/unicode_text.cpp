#include "platform/unicode_text.h"

#include <unicode/locid.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/unistr.h>

#include <memory>

#include "platform/utf8.h"

namespace kestro {
namespace {

const icu::Normalizer2* Composer() {
  static const icu::Normalizer2* composer = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* instance = icu::Normalizer2::getNFCInstance(status);
    return U_SUCCESS(status) ? instance : nullptr;
  }();
  return composer;
}

const icu::Normalizer2* Decomposer() {
  static const icu::Normalizer2* decomposer = [] {
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* instance = icu::Normalizer2::getNFDInstance(status);
    return U_SUCCESS(status) ? instance : nullptr;
  }();
  return decomposer;
}

// Made on first use: the rules of Chinese take a moment to load, and most
// runs never need them.
const icu::Transliterator* ToAscii() {
  static const std::unique_ptr<icu::Transliterator> transliterator = [] {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::Transliterator> made(icu::Transliterator::createInstance(
        icu::UnicodeString::fromUTF8("Any-Latin; Latin-ASCII"), UTRANS_FORWARD, status));
    if (U_FAILURE(status)) made.reset();
    return made;
  }();
  return transliterator.get();
}

// Whether every byte of `text` is ASCII.
bool IsAscii(std::string_view text) {
  unsigned char all = 0;
  for (const char c : text) all |= static_cast<unsigned char>(c);
  return all < 0x80;
}

// `text` with a-z in capitals, in one pass that also tells whether it is
// all ASCII (when it is not, `out` is of no use).
bool AsciiUpper(std::string_view text, std::string& out) {
  out.resize(text.size());
  unsigned char all = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    all |= static_cast<unsigned char>(c);
    out[i] = c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c;
  }
  return all < 0x80;
}

// UTF-8 as ICU's text. Valid UTF-8 goes through ICU's own quick
// conversion; other text is read by the one strict reader, which decides
// what becomes U+FFFD.
icu::UnicodeString Utf16Of(std::string_view utf8) {
  if (Utf8IsValid(utf8)) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(utf8.data(), static_cast<int32_t>(utf8.size())));
  }
  icu::UnicodeString text;
  while (!utf8.empty()) {
    const Utf8Char c = Utf8Next(utf8);
    utf8.remove_prefix(c.size);
    text.append(static_cast<UChar32>(c.codePoint));
  }
  return text;
}

icu::UnicodeString Normalized(const icu::Normalizer2* normalizer, icu::UnicodeString text) {
  if (normalizer == nullptr) return text;
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeString normalized = normalizer->normalize(text, status);
  return U_SUCCESS(status) ? normalized : text;
}

// The one composition (NFC) of KESTRO, for the texts the quick test cannot
// pass.
icu::UnicodeString Composed(std::string_view utf8) { return Normalized(Composer(), Utf16Of(utf8)); }

std::string Utf8Of(const icu::UnicodeString& text) {
  std::string out;
  text.toUTF8String(out);
  return out;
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

int UnicodeCells(char32_t codePoint) {
  const auto c = static_cast<UChar32>(codePoint);
  switch (u_charType(c)) {
    case U_NON_SPACING_MARK:
    case U_ENCLOSING_MARK: return 0;
    case U_FORMAT_CHAR: return -1;
    default: break;
  }
  switch (u_getIntPropertyValue(c, UCHAR_EAST_ASIAN_WIDTH)) {
    case U_EA_WIDE:
    case U_EA_FULLWIDTH: return 2;
    default: return 1;
  }
}

bool UnicodeIsDrawable(char32_t codePoint) {
  switch (u_charType(static_cast<UChar32>(codePoint))) {
    case U_CONTROL_CHAR:
    case U_UNASSIGNED:
    case U_SURROGATE:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR: return false;
    default: return true;
  }
}

bool Utf8PlainlyComposed(std::string_view utf8) {
  // Lead bytes below CC start the characters below U+0300; the composed form
  // differs only where combining marks or their like stand.
  for (const char c : utf8) {
    if (static_cast<unsigned char>(c) >= 0xCC) return false;
  }
  return Utf8IsValid(utf8);
}

std::string Utf8Composed(std::string_view utf8) {
  if (Utf8PlainlyComposed(utf8)) return std::string(utf8);
  return Utf8Of(Composed(utf8));
}

std::string Utf8Decomposed(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  return Utf8Of(Normalized(Decomposer(), Utf16Of(utf8)));
}

std::string Utf8ToAscii(std::string_view utf8) {
  if (IsAscii(utf8)) return std::string(utf8);
  icu::UnicodeString text = Composed(utf8);
  if (const icu::Transliterator* transliterator = ToAscii()) transliterator->transliterate(text);
  std::string out;
  out.reserve(static_cast<std::size_t>(text.length()));
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    const UChar32 c = text.char32At(i);
    out += c < 0x80 ? static_cast<char>(c) : '?';
  }
  return out;
}

std::string Utf8FoldUpper(std::string_view utf8) {
  std::string out;
  if (AsciiUpper(utf8, out)) return out;
  out.clear();
  const icu::UnicodeString text = Composed(utf8);
  for (int32_t i = 0; i < text.length(); i = text.moveIndex32(i, 1)) {
    AppendUtf8(out, UnicodeUpper(static_cast<char32_t>(text.char32At(i))));
  }
  return out;
}

std::string Utf8FullUpper(std::string_view utf8) {
  if (std::string out; AsciiUpper(utf8, out)) return out;
  icu::UnicodeString text = Utf16Of(utf8);
  // The capitals of a letter may be letters and marks that compose.
  text.toUpper(icu::Locale::getRoot());
  return Utf8Of(Normalized(Composer(), text));
}

std::array<char32_t, 128> SingleByteCodePage(const char* codePageName) {
  std::array<char32_t, 128> codePoints{};
  UErrorCode status = U_ZERO_ERROR;
  UConverter* converter = ucnv_open(codePageName, &status);
  if (U_FAILURE(status)) return codePoints;
  ucnv_setToUCallBack(converter, UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
  for (int b = 128; b < 256; ++b) {
    const char byte = static_cast<char>(b);
    UChar units[4];
    status = U_ZERO_ERROR;
    ucnv_reset(converter);
    const int32_t length = ucnv_toUChars(converter, units, 4, &byte, 1, &status);
    // A C1 control the converter passes through is no character of the page.
    if (U_SUCCESS(status) && length == 1 && !(units[0] >= 0x80 && units[0] < 0xA0)) {
      codePoints[b - 128] = units[0];
    }
  }
  ucnv_close(converter);
  return codePoints;
}

}  // namespace kestro
