/*
 * Case folding goes through the CP437 upper and lower tables. Each byte is cast to unsigned before
 * the lookup, so bytes above 127 index the table's upper half. The string forms fold a copy.
 */
#include "common/case_fold.h"

#include "platform/cp437.h"

namespace kestro {

char FoldUpper(char c) { return kCp437Upper[static_cast<unsigned char>(c)]; }
char FoldLower(char c) { return kCp437Lower[static_cast<unsigned char>(c)]; }

std::string FoldUpper(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = FoldUpper(c);
  return out;
}

std::string FoldLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = FoldLower(c);
  return out;
}

}  // namespace kestro
