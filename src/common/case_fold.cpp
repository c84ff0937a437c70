#include "common/case_fold.h"

#include <array>

namespace kestro {
namespace {

// The seven CP437 letters with capitals besides a-z: (lower, upper).
constexpr std::array<std::pair<unsigned char, unsigned char>, 7> kPcPairs = {{
    {132, 142}, {148, 153}, {129, 154}, {130, 144}, {164, 165}, {134, 143}, {135, 128},
}};

struct FoldTables {
  std::array<char, 256> upper{};
  std::array<char, 256> lower{};
  constexpr FoldTables() {
    for (int c = 0; c < 256; ++c) upper[c] = lower[c] = static_cast<char>(c);
    for (int c = 'a'; c <= 'z'; ++c) {
      upper[c] = static_cast<char>(c - 32);
      lower[c - 32] = static_cast<char>(c);
    }
    for (auto [small, capital] : kPcPairs) {
      upper[small] = static_cast<char>(capital);
      lower[capital] = static_cast<char>(small);
    }
  }
};

constexpr FoldTables kFold;

}  // namespace

char FoldUpper(char c) { return kFold.upper[static_cast<unsigned char>(c)]; }
char FoldLower(char c) { return kFold.lower[static_cast<unsigned char>(c)]; }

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
