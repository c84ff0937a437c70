#include "charset/ansel_table.h"

#include <array>
#include <utility>

namespace kestro {
namespace {

// Every character ANSEL adds to ASCII, as GEDCOM 5.5 lists them. The two
// boxes and the midline e, midline o and es-zet (BE, BF, CD-CF) are
// GEDCOM's own; C7 and C8 (es-zet, euro) come from the 1993 revision.
constexpr std::pair<std::uint8_t, char32_t> kAnsel[] = {
    {0xA1, 0x0141},  // capital L with stroke
    {0xA2, 0x00D8},  // capital O with stroke
    {0xA3, 0x0110},  // capital D with stroke
    {0xA4, 0x00DE},  // capital thorn
    {0xA5, 0x00C6},  // capital AE
    {0xA6, 0x0152},  // capital OE
    {0xA7, 0x02B9},  // soft sign (prime)
    {0xA8, 0x00B7},  // middle dot
    {0xA9, 0x266D},  // musical flat
    {0xAA, 0x00AE},  // registered sign
    {0xAB, 0x00B1},  // plus-minus
    {0xAC, 0x01A0},  // capital O with horn
    {0xAD, 0x01AF},  // capital U with horn
    {0xAE, 0x02BC},  // alif (modifier apostrophe)
    {0xB0, 0x02BB},  // ayn (turned comma)
    {0xB1, 0x0142},  // small l with stroke
    {0xB2, 0x00F8},  // small o with stroke
    {0xB3, 0x0111},  // small d with stroke
    {0xB4, 0x00FE},  // small thorn
    {0xB5, 0x00E6},  // small ae
    {0xB6, 0x0153},  // small oe
    {0xB7, 0x02BA},  // hard sign (double prime)
    {0xB8, 0x0131},  // small dotless i
    {0xB9, 0x00A3},  // pound sign
    {0xBA, 0x00F0},  // small eth
    {0xBC, 0x01A1},  // small o with horn
    {0xBD, 0x01B0},  // small u with horn
    {0xBE, 0x25A1},  // empty box
    {0xBF, 0x25A0},  // black box
    {0xC0, 0x00B0},  // degree sign
    {0xC1, 0x2113},  // script small l
    {0xC2, 0x2117},  // sound recording copyright
    {0xC3, 0x00A9},  // copyright sign
    {0xC4, 0x266F},  // musical sharp
    {0xC5, 0x00BF},  // inverted question mark
    {0xC6, 0x00A1},  // inverted exclamation mark
    {0xC7, 0x00DF},  // es-zet
    {0xC8, 0x20AC},  // euro sign
    {0xCD, 0x0065},  // midline e
    {0xCE, 0x006F},  // midline o
    {0xCF, 0x00DF},  // es-zet (GEDCOM's code for it)
    // The combining marks.
    {0xE0, 0x0309},  // hook above (low rising tone)
    {0xE1, 0x0300},  // grave
    {0xE2, 0x0301},  // acute
    {0xE3, 0x0302},  // circumflex
    {0xE4, 0x0303},  // tilde
    {0xE5, 0x0304},  // macron
    {0xE6, 0x0306},  // breve
    {0xE7, 0x0307},  // dot above
    {0xE8, 0x0308},  // diaeresis (umlaut)
    {0xE9, 0x030C},  // caron (hacek)
    {0xEA, 0x030A},  // ring above
    {0xEB, 0xFE20},  // ligature, left half
    {0xEC, 0xFE21},  // ligature, right half
    {0xED, 0x0315},  // comma above right (high comma, off centre)
    {0xEE, 0x030B},  // double acute
    {0xEF, 0x0310},  // candrabindu
    {0xF0, 0x0327},  // cedilla
    {0xF1, 0x0328},  // ogonek (right hook)
    {0xF2, 0x0323},  // dot below
    {0xF3, 0x0324},  // diaeresis below (double dot below)
    {0xF4, 0x0325},  // ring below
    {0xF5, 0x0333},  // double low line (double underscore)
    {0xF6, 0x0332},  // low line (underscore)
    {0xF7, 0x0326},  // comma below (left hook)
    {0xF8, 0x031C},  // left half ring below (right cedilla)
    {0xF9, 0x032E},  // breve below (half circle below)
    {0xFA, 0xFE22},  // double tilde, left half
    {0xFB, 0xFE23},  // double tilde, right half
    {0xFE, 0x0313},  // comma above (high comma, centred)
};

struct AnselBytes {
  std::array<char32_t, 256> codePoint{};
  constexpr AnselBytes() {
    for (int b = 0; b < 128; ++b) codePoint[b] = static_cast<char32_t>(b);
    for (auto [byte, c] : kAnsel) codePoint[byte] = c;
  }
};

constexpr AnselBytes kBytes;

}  // namespace

char32_t AnselCodePoint(std::uint8_t byte) { return kBytes.codePoint[byte]; }

bool AnselIsMark(std::uint8_t byte) { return byte >= 0xE0 && kBytes.codePoint[byte] != 0; }

std::uint8_t AnselByte(char32_t codePoint) {
  if (codePoint < 0x80) return static_cast<std::uint8_t>(codePoint);
  // Es-zet is written as GEDCOM writes it; midline e and o are never
  // chosen for a plain e or o (those are ASCII, above).
  if (codePoint == 0x00DF) return 0xCF;
  for (auto [byte, c] : kAnsel) {
    if (c == codePoint) return byte;
  }
  return 0;
}

}  // namespace kestro
