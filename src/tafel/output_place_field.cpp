/*
 * Turns a fixed-size, blank-padded place field into its text by one scan of a view over its bytes,
 * copying only the result.
 */
#include "tafel/output_place_field.h"

namespace kestro {

std::string PlaceFieldText(const std::array<char, kPlaceSize>& field) {
  std::string_view text(field.data(), field.size());
  std::size_t end = text.find("  ");
  if (end == std::string_view::npos) {
    end = text.find_last_not_of(' ');
    end = end == std::string_view::npos ? 0 : end + 1;
  }
  return std::string(text.substr(0, end));
}

}  // namespace kestro
