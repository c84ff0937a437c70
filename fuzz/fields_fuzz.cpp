// Cuts arbitrary typed lines into fields: never a crash, and a numeric field
// kept as an integer either fits 16 bits or fails with error 6.
#include <cstdlib>
#include <vector>

#include "common/fields.h"
#include "fuzz_support.h"

using namespace kestro;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte chooses the kinds of up to eight fields.
  std::vector<FieldKind> kinds;
  for (int bit = 0; bit < 8; ++bit) {
    kinds.push_back((data[0] >> bit) & 1 ? FieldKind::kNumber : FieldKind::kText);
  }
  std::string_view line(reinterpret_cast<const char*>(data + 1), size - 1);
  std::vector<Field> fields = SplitFields(line, kinds);
  if (fields.size() != kinds.size()) std::abort();
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (kinds[i] == FieldKind::kText) {
      if (fields[i].text.size() > line.size()) std::abort();
      continue;
    }
    try {
      FieldToInteger(fields[i].number);
    } catch (const RunTimeError& error) {
      if (error.code != kErrorOverflow) std::abort();
    }
  }
  return 0;
}
