#include "match/tafel_reader.h"

#include <algorithm>
#include <cstring>

#include "charset/char_set.h"
#include "common/high_byte.h"
#include "platform/utf8.h"

namespace kestro {
namespace {

constexpr char kCtrlZ = 26;
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kPieceBytes = std::size_t{1} << 20;
constexpr std::size_t kLongLine = 80;

bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The byte where the character after the one at `at` begins. REQUIRES:
// valid UTF-8.
std::size_t NextCharacter(std::string_view utf8, std::size_t at) {
  ++at;
  while (at < utf8.size() && IsContinuation(utf8[at])) ++at;
  return at;
}

std::size_t CharacterCount(std::string_view text, bool utf8) {
  if (!utf8) return text.size();
  std::size_t count = 0;
  for (char c : text) count += IsContinuation(c) ? 0 : 1;
  return count;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Where the first CR or LF stands, or npos: two memchr calls, not one per
// byte.
std::size_t LineEnd(std::string_view bytes) {
  const void* lf = std::memchr(bytes.data(), '\n', bytes.size());
  const std::size_t limit =
      lf == nullptr ? bytes.size() : static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data());
  const void* cr = std::memchr(bytes.data(), '\r', limit);
  if (cr != nullptr) return static_cast<std::size_t>(static_cast<const char*>(cr) - bytes.data());
  return lf == nullptr ? std::string_view::npos : limit;
}

bool IsYear(std::string_view year) {
  return year == "????" ||
         (year.size() == 4 && std::all_of(year.begin(), year.end(), IsDigit));
}

bool IsCode(std::string_view code) {
  return code.size() == 4 && code[0] >= 'A' && code[0] <= 'Z' && IsDigit(code[1]) &&
         IsDigit(code[2]) && IsDigit(code[3]);
}

std::string LinesText(std::size_t first, std::size_t last) {
  if (first == last) return "line " + std::to_string(first);
  return "lines " + std::to_string(first) + "-" + std::to_string(last);
}

// Whether a Z line's count (digits) is `count`, leading zeros aside.
bool SameNumber(std::string_view digits, std::size_t count) {
  if (digits.empty() || !std::all_of(digits.begin(), digits.end(), IsDigit)) return false;
  while (digits.size() > 1 && digits.front() == '0') digits.remove_prefix(1);
  return digits == std::to_string(count);
}

// The bytes at the end of a piece of UTF-8 that begin a character the piece
// cuts short (at most three), so that the next piece can finish it.
std::size_t CutCharacterBytes(std::string_view piece) {
  for (std::size_t back = 1; back <= 3 && back <= piece.size(); ++back) {
    const auto byte = static_cast<unsigned char>(piece[piece.size() - back]);
    if (byte < 0x80) return 0;
    if (byte >= 0xC0) return Utf8SequenceLength(byte) > back ? back : 0;
  }
  return 0;
}

// Fills `buffer` from `from` on with what the file gives, up to its size;
// the bytes now held. `ended` is set when the file has no more.
std::size_t Fill(InputFile& file, std::string& buffer, std::size_t from, bool& ended) {
  ended = false;
  while (from < buffer.size()) {
    const std::size_t got = file.Read(buffer.data() + from, buffer.size() - from);
    if (got == 0) {
      ended = true;
      break;
    }
    from += got;
  }
  return from;
}

// Cuts a piece at a Ctrl-Z; true when it held one.
bool CutAtCtrlZ(std::string_view& piece) {
  const std::size_t at = piece.find(kCtrlZ);
  if (at == std::string_view::npos) return false;
  piece = piece.substr(0, at);
  return true;
}

bool ValidUtf8(std::string_view text, bool cutAtEnd) {
  return !HasHighByte(text) || Utf8IsValid(text, cutAtEnd);
}

}  // namespace

TafelLineKind TafelLineKindOf(std::string_view utf8) {
  if (utf8.find_first_not_of(" \t") == std::string_view::npos) return TafelLineKind::kBlank;
  if (std::string_view("NATSBCDFRZW").find(utf8[0]) != std::string_view::npos &&
      (utf8.size() == 1 || utf8[1] == ' ')) {
    return TafelLineKind::kHeader;
  }
  // The fifth character a blank, and at least fifteen.
  std::size_t at = 0;
  for (int character = 1; character <= 15; ++character) {
    if (at >= utf8.size()) return TafelLineKind::kUnknown;
    if (character == 5 && utf8[at] != ' ') return TafelLineKind::kUnknown;
    at = NextCharacter(utf8, at);
  }
  return TafelLineKind::kSurname;
}

SurnameLine SplitSurnameLine(std::string_view utf8) {
  // Where each of the first fifteen characters begins, and the sixteenth.
  std::size_t starts[16];
  std::size_t at = 0;
  for (std::size_t& start : starts) {
    start = at;
    if (at < utf8.size()) at = NextCharacter(utf8, at);
  }
  const auto piece = [&](int first, int end) {
    return utf8.substr(starts[first], starts[end] - starts[first]);
  };
  SurnameLine line;
  line.code = piece(0, 4);
  line.ancestorYear = piece(5, 9);
  line.ancestorMark = piece(9, 10);
  line.descendantYear = piece(10, 14);
  line.descendantMark = piece(14, 15);
  line.badCode = !IsCode(line.code);
  line.badYear = !IsYear(line.ancestorYear) || !IsYear(line.descendantYear);

  std::string_view rest = utf8.substr(starts[15]);
  while (!rest.empty() && rest.back() == ' ') rest.remove_suffix(1);
  // A count: a blank and digits at the end.
  std::size_t digits = rest.size();
  while (digits > 0 && IsDigit(rest[digits - 1])) --digits;
  if (digits < rest.size() && digits > 0 && rest[digits - 1] == ' ') {
    line.count = rest.substr(digits);
    rest = rest.substr(0, digits - 1);
  }
  const std::size_t surnameEnd = std::min(rest.find('\\'), rest.size());
  const std::size_t slash = rest.find('/');
  const std::size_t end = std::min(surnameEnd, std::min(slash, rest.size()));
  line.surname = rest.substr(0, end);
  rest.remove_prefix(end);
  if (!rest.empty() && rest.front() == '\\') {
    const std::size_t placeEnd = std::min(rest.find('/'), rest.size());
    line.ancestorPlace = rest.substr(1, placeEnd - 1);
    rest.remove_prefix(placeEnd);
  }
  if (!rest.empty() && rest.front() == '/') line.descendantPlace = rest.substr(1);
  return line;
}

void Deviations::Add(std::string entry) {
  ++count;
  if (listed.size() < kListed) listed.push_back(std::move(entry));
}

TafelReader::TafelReader(const TafelVisitor& visitor, Deviations& deviations)
    : visitor_(visitor), deviations_(deviations) {}

void TafelReader::Feed(std::string_view bytes, bool utf8) {
  // An LF right after a CR that ended the last piece ends nothing.
  if (afterCr_ && !bytes.empty() && bytes.front() == '\n') bytes.remove_prefix(1);
  afterCr_ = false;
  while (!bytes.empty()) {
    const std::size_t end = LineEnd(bytes);
    if (end == std::string_view::npos) {
      TakeLine(bytes, utf8);
      return;
    }
    if (pending_.empty() && pendingCharacters_ == 0 && end <= kKeptLineBytes) {
      // The usual case: the whole line in this piece, read where it stands.
      pendingUtf8_ = utf8;
      ++lineNumber_;
      OnLine(bytes.substr(0, end), CharacterCount(bytes.substr(0, end), utf8));
    } else {
      TakeLine(bytes.substr(0, end), utf8);
      EndLine();
    }
    if (bytes[end] == '\r') {
      if (end + 1 == bytes.size()) afterCr_ = true;
      else if (bytes[end + 1] == '\n') bytes.remove_prefix(1);
    }
    bytes.remove_prefix(end + 1);
  }
}

void TafelReader::Finish() {
  if (!pending_.empty() || pendingCharacters_ > 0) EndLine();
  if (inTafel_) EndTafel(false);
}

void TafelReader::TakeLine(std::string_view bytes, bool utf8) {
  pendingUtf8_ = utf8;
  pendingCharacters_ += CharacterCount(bytes, utf8);
  if (pending_.size() >= kKeptLineBytes) return;
  std::size_t take = std::min(bytes.size(), kKeptLineBytes - pending_.size());
  // A cut never splits a character.
  if (utf8) {
    while (take > 0 && take < bytes.size() && IsContinuation(bytes[take])) --take;
  }
  pending_.append(bytes.substr(0, take));
}

void TafelReader::EndLine() {
  ++lineNumber_;
  OnLine(pending_, pendingCharacters_);
  pending_.clear();
  pendingCharacters_ = 0;
}

void TafelReader::OnLine(std::string_view text, std::size_t characters) {
  if (!pendingUtf8_ && HasHighByte(text)) {
    decoded_ = CharSetToUtf8(CharSet::kCp437, text);
    text = decoded_;
  }
  const TafelLineKind kind = TafelLineKindOf(text);
  if (kind == TafelLineKind::kBlank) return;
  const auto deviate = [&](std::string_view what) {
    deviations_.Add("line " + std::to_string(lineNumber_) + ": " + std::string(what));
  };
  if (kind == TafelLineKind::kUnknown) {
    deviate("no known kind");
    if (characters > kLongLine) deviate("over 80 characters");
    return;
  }

  TafelLine line{.number = lineNumber_, .text = text, .kind = kind, .surname = {}};
  const char letter = text[0];
  if (kind == TafelLineKind::kHeader && letter == 'N' && inTafel_) EndTafel(false);
  if (!inTafel_) BeginTafel();
  lastLine_ = lineNumber_;
  if (kind == TafelLineKind::kSurname) {
    ++surnameLines_;
    ++allSurnameLines_;
    line.surname = SplitSurnameLine(text);
    if (line.surname.badCode) deviate("bad code");
    if (line.surname.badYear) deviate("bad year");
  } else if (letter == 'Z' && !zSeen_) {
    zSeen_ = true;
    std::string_view count = text.substr(1);
    count.remove_prefix(std::min(count.find_first_not_of(' '), count.size()));
    // Twenty bytes at most, never half a character: the count is shown.
    count = count.substr(0, count.find(' '));
    zCount_ = count.substr(0, Utf8CutLength(count, 20));
  }
  if (characters > kLongLine) deviate("over 80 characters");
  if (visitor_.line) visitor_.line(line);
  if (kind == TafelLineKind::kHeader && letter == 'W') EndTafel(true);
}

void TafelReader::BeginTafel() {
  inTafel_ = true;
  ++tafelNumber_;
  firstLine_ = lastLine_ = lineNumber_;
  surnameLines_ = 0;
  zSeen_ = false;
  zCount_.clear();
  if (visitor_.beginTafel) visitor_.beginTafel(tafelNumber_);
}

void TafelReader::EndTafel(bool wSeen) {
  const std::string lines = LinesText(firstLine_, lastLine_);
  if (zSeen_ && !SameNumber(zCount_, surnameLines_)) {
    deviations_.Add(lines + ": Z count " + (zCount_.empty() ? "none" : zCount_) + ", " +
                    std::to_string(surnameLines_) +
                    (surnameLines_ == 1 ? " surname line" : " surname lines"));
  }
  if (!wSeen) deviations_.Add(lines + ": no W line");
  inTafel_ = false;
  if (visitor_.endTafel) visitor_.endTafel();
}

void ReadTafelBytes(std::string_view bytes, TafelReader& reader) {
  CutAtCtrlZ(bytes);
  const bool utf8 = ValidUtf8(bytes, false);
  if (utf8 && bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  reader.Feed(bytes, utf8);
  reader.Finish();
}

void ReadTafelFile(InputFile& file, TafelReader& reader, std::string& buffer) {
  buffer.resize(kPieceBytes);
  bool ended = false;
  std::size_t held = Fill(file, buffer, 0, ended);
  if (ended) {
    ReadTafelBytes(std::string_view(buffer.data(), held), reader);
    return;
  }

  // A long file: first whether all of it is UTF-8, a piece at a time, the
  // bytes of a character cut at a piece's end carried to the next.
  bool utf8 = true;
  for (;;) {
    std::string_view piece(buffer.data(), held);
    const bool last = CutAtCtrlZ(piece) || ended;
    utf8 = ValidUtf8(piece, !last);
    if (!utf8 || last) break;
    const std::size_t carried = CutCharacterBytes(piece);
    std::memmove(buffer.data(), piece.data() + piece.size() - carried, carried);
    held = Fill(file, buffer, carried, ended);
  }

  // Then its lines, read again from the start.
  file.Rewind();
  bool first = true;
  for (;;) {
    held = Fill(file, buffer, 0, ended);
    std::string_view piece(buffer.data(), held);
    const bool last = CutAtCtrlZ(piece) || ended;
    if (first && utf8 && piece.starts_with(kByteOrderMark)) {
      piece.remove_prefix(kByteOrderMark.size());
    }
    first = false;
    reader.Feed(piece, utf8);
    if (last) break;
  }
  reader.Finish();
}

}  // namespace kestro
