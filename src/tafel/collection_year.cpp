#include "tafel/collection_year.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/vector_bytes.h"

namespace kestro {
namespace {

// Longer date values are rare; they take the byte-by-byte way.
constexpr std::size_t kMasked = 32;

bool IsDigit(char c) { return static_cast<unsigned char>(c - '0') < 10; }

// Whether the run of digits from `start` to `end` is the year.
bool IsYearRun(std::string_view value, std::size_t start, std::size_t end) {
  const std::size_t length = end - start;
  if (length != 3 && length != 4) return false;
  // Dates such as 185? or 1850? name no year for sure.
  if (start > 0 && value[start - 1] == '?') return false;
  return end == value.size() || value[end] != '?';
}

std::string_view Year(std::string_view value, std::size_t start, std::size_t end,
                      YearDigits& digits) {
  if (end - start == 3) {
    digits[0] = '0';
    std::memcpy(digits.data() + 1, value.data() + start, 3);
  } else {
    std::memcpy(digits.data(), value.data() + start, 4);
  }
  return std::string_view(digits.data(), digits.size());
}

}  // namespace

std::string_view YearText(std::string_view dateValue, YearDigits& digits) {
  const std::size_t size = dateValue.size();
  if (size <= kMasked) {
    // Runs once per birth of a scan: the digits as one bit mask, and a step
    // per run of digits rather than a branch per byte.
    char piece[kMasked] = {};
    if (size > 0) std::memcpy(piece, dateValue.data(), size);
    std::uint64_t runs = DigitBits16(piece) | std::uint64_t{DigitBits16(piece + 16)} << 16;
    while (runs != 0) {
      const auto start = static_cast<std::size_t>(__builtin_ctzll(runs));
      // Bit 63 is never a digit, so the run ends.
      const std::size_t end = start + static_cast<std::size_t>(__builtin_ctzll(~(runs >> start)));
      if (IsYearRun(dateValue, start, end)) return Year(dateValue, start, end, digits);
      runs &= ~((std::uint64_t{1} << end) - 1);
    }
    return {};
  }
  std::size_t at = 0;
  while (at < size) {
    if (!IsDigit(dateValue[at])) {
      ++at;
      continue;
    }
    const std::size_t start = at;
    while (at < size && IsDigit(dateValue[at])) ++at;
    if (IsYearRun(dateValue, start, at)) return Year(dateValue, start, at, digits);
  }
  return {};
}

}  // namespace kestro
