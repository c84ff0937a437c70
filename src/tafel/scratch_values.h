#pragma once
// Values of the scratch tables the estimate keeps: numbers of 4 bytes
// (little-endian) and texts with their length before them.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>

namespace kestro {

inline void PutNumber(std::string& out, std::uint32_t n) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>(n >> (8 * i) & 0xFF);
}

inline void PutText(std::string& out, std::string_view text) {
  PutNumber(out, static_cast<std::uint32_t>(text.size()));
  out += text;
}

// Reads a value back; what is missing reads as 0 or an empty text.
class ValueReader {
 public:
  explicit ValueReader(std::string_view bytes) : bytes_(bytes) {}
  std::uint32_t Number() {
    if (bytes_.size() < 4) return 0;
    std::uint32_t n = 0;
    for (int i = 3; i >= 0; --i) n = n << 8 | static_cast<unsigned char>(bytes_[i]);
    bytes_.remove_prefix(4);
    return n;
  }
  std::string Text() {
    const std::size_t size = std::min<std::size_t>(Number(), bytes_.size());
    std::string text(bytes_.substr(0, size));
    bytes_.remove_prefix(size);
    return text;
  }

 private:
  std::string_view bytes_;
};

}  // namespace kestro
