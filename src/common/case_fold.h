#pragma once
// Fold to upper / lower case: a-z and seven CP437 letter pairs.
#include <string>
#include <string_view>

namespace kestro {

char FoldUpper(char c);
char FoldLower(char c);
std::string FoldUpper(std::string_view text);
std::string FoldLower(std::string_view text);

}  // namespace kestro
