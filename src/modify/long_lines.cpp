#include "modify/long_lines.h"

#include <algorithm>
#include <utility>

namespace kestro {
namespace {

constexpr std::size_t kTagLength = 7;  // "1 NAME " and every tag of a name line
// A character's bytes are held back over a piece's end at most this long;
// past it a piece is cut before a byte that can begin a character.
constexpr std::size_t kCarryMost = 4096;

// How many bytes of `bytes` end in whole characters: up to the last ASCII
// byte, which ends a character in every set (ANSEL's marks come before
// their letter), or, where none stands near the end, before the last byte
// that begins a UTF-8 character.
std::size_t WholeCharacters(std::string_view bytes) {
  for (std::size_t at = bytes.size(); at > 0; --at) {
    if (static_cast<unsigned char>(bytes[at - 1]) < 0x80) return at;
    if (bytes.size() - at >= kCarryMost) break;
  }
  if (bytes.size() < kCarryMost) return 0;
  for (std::size_t at = bytes.size(); at > 0; --at) {
    if (static_cast<unsigned char>(bytes[at - 1]) >= 0xC0) return at - 1;
  }
  return bytes.size();
}

}  // namespace

LongNameLine::LongNameLine(const Rules& rules, LineSink out) : rules_(rules), out_(std::move(out)) {}

void LongNameLine::Add(std::string_view bytes) {
  if (!started_) {
    started_ = true;
    const std::string_view tag = bytes.substr(0, kTagLength);
    bytes.remove_prefix(tag.size());
    if (rules_.allCaps) {
      rules_.nameLine(tag, changed_);
      out_(changed_);
    } else {
      // The seventh character becomes a blank, whatever it was.
      out_(tag.substr(0, kTagLength - 1));
      out_(" ");
    }
  }
  if (rules_.allCaps) {
    ChangeCharacters(bytes, false);
  } else {
    AddToPart(bytes);
  }
}

void LongNameLine::End() {
  if (rules_.allCaps) {
    ChangeCharacters({}, true);
  } else {
    EndPart(false);
  }
}

void LongNameLine::AddToPart(std::string_view bytes) {
  while (!bytes.empty()) {
    // The surname delimiter and the slash after the surname end a part;
    // further slashes belong to the rest.
    const std::size_t slash = part_ < 2 ? bytes.find('/') : std::string_view::npos;
    const std::string_view before = bytes.substr(0, slash);
    if (long_) {
      AddToLongPart(before);
    } else {
      const std::size_t room = kLongLine - held_.size();
      held_.append(before.substr(0, room));
      if (before.size() > room) {
        BeginLongPart();
        AddToLongPart(before.substr(room));
      }
    }
    if (slash == std::string_view::npos) return;
    EndPart(true);
    bytes.remove_prefix(slash + 1);
  }
}

std::size_t LongNameLine::PartLine(std::string& line) const {
  // The given names stand where they stand; a surname or the rest behind a
  // one-letter given name ending the word walk as it ends on the line, and
  // the rest behind an empty surname.
  static constexpr std::string_view kPrefixes[3][2] = {
      {"1 NAME ", "1 NAME "}, {"1 NAME x /", "1 NAME x/"}, {"1 NAME x //", "1 NAME x//"}};
  const std::string_view prefix = kPrefixes[part_][walkOn_ ? 1 : 0];
  line.assign(prefix);
  line += held_;
  return prefix.size();
}

void LongNameLine::EndPart(bool slash) {
  if (long_) {
    AddToLongPart({});
    ChangeCharacters({}, true);
    if (slash) out_("/");
    walkOn_ = walk_ == Walk::kBlankNext;
    long_ = false;
  } else {
    const std::size_t prefix = PartLine(line_);
    if (slash) line_ += '/';
    rules_.nameLine(line_, changed_);
    out_(std::string_view(changed_).substr(prefix));
    // The word walk ends at a blank right before the delimiter, and at the
    // first blank behind it.
    if (part_ == 0) {
      walkOn_ = held_.empty() || held_.back() != ' ';
    } else {
      walkOn_ = walkOn_ && held_.find(' ') == std::string::npos;
    }
  }
  held_.clear();
  ++part_;
}

void LongNameLine::BeginLongPart() {
  // A character cut off by the end of the bytes held goes with the rest.
  carry_.assign(held_, WholeCharacters(held_));
  held_.resize(held_.size() - carry_.size());
  const std::size_t prefix = PartLine(line_);
  rules_.nameLine(line_, changed_);
  out_(std::string_view(changed_).substr(prefix));
  casing_.emplace(rules_.casing(held_));
  asRead_ = casing_->HasCapital(held_) && casing_->HasSmall(held_);
  // Given names this long are those of a name without a surname: the walk
  // gives a capital after their first blank and ends.
  walk_ = part_ == 0 || walkOn_ ? WalkOn(Walk::kBlankNext, held_) : Walk::kDone;
  long_ = true;
  held_.clear();
}

LongNameLine::Walk LongNameLine::WalkOn(Walk walk, std::string_view bytes) {
  if (bytes.empty() || walk == Walk::kDone) return walk;
  if (walk == Walk::kCapitalNext) return Walk::kDone;
  const std::size_t blank = bytes.find(' ');
  if (blank == std::string_view::npos) return Walk::kBlankNext;
  return blank + 1 < bytes.size() ? Walk::kDone : Walk::kCapitalNext;
}

void LongNameLine::AddToLongPart(std::string_view bytes) {
  if (asRead_) {
    if (!carry_.empty()) {
      walk_ = WalkOn(walk_, carry_);
      out_(carry_);
      carry_.clear();
    }
    walk_ = WalkOn(walk_, bytes);
    out_(bytes);
    return;
  }
  ChangeCharacters(bytes, false);
}

void LongNameLine::ChangeCharacters(std::string_view bytes, bool all) {
  // The characters cut off by the last piece's end first, with the bytes
  // that end them.
  if (!carry_.empty()) {
    const std::size_t ascii =
        all ? bytes.size()
            : std::find_if(bytes.begin(), bytes.end(),
                           [](char c) { return static_cast<unsigned char>(c) < 0x80; }) -
                  bytes.begin();
    if (ascii == bytes.size() && !all && carry_.size() + bytes.size() < kCarryMost) {
      carry_.append(bytes);
      return;
    }
    const std::size_t through = std::min(bytes.size(), ascii + 1);
    piece_.assign(carry_);
    piece_.append(bytes.substr(0, through));
    carry_.clear();
    bytes.remove_prefix(through);
    const std::size_t whole = all ? piece_.size() : WholeCharacters(piece_);
    carry_.assign(piece_, whole);
    piece_.resize(whole);
    ChangeWhole(piece_);
  }
  const std::size_t whole = all ? bytes.size() : WholeCharacters(bytes);
  ChangeWhole(bytes.substr(0, whole));
  carry_.append(bytes.substr(whole));
}

void LongNameLine::ChangeWhole(std::string_view text) {
  if (text.empty()) return;
  if (rules_.allCaps) {
    // Capitals by the rule itself, on the text as the value of a name.
    line_.assign("1 NAME ");
    line_ += text;
    rules_.nameLine(line_, changed_);
    out_(std::string_view(changed_).substr(kTagLength));
    return;
  }
  // The rest of a long part: small letters, but for the capital the word
  // walk owes.
  changed_.clear();
  while (!text.empty()) {
    const bool capital = walk_ == Walk::kCapitalNext;
    if (capital) {
      walk_ = Walk::kDone;
    } else if (walk_ == Walk::kBlankNext && text[0] == ' ') {
      walk_ = Walk::kCapitalNext;
    }
    text.remove_prefix(std::max<std::size_t>(1, casing_->ChangeOne(text, capital, changed_)));
  }
  out_(changed_);
}

LongPlaceLine::LongPlaceLine(LineSink out) : out_(std::move(out)) {}

void LongPlaceLine::Add(std::string_view bytes) {
  for (std::size_t at = 0; commas_ < 2; ++at) {
    at = bytes.find(',', at);
    if (at == std::string_view::npos) break;
    (commas_++ == 0 ? firstComma_ : secondComma_) = added_ + at;
  }
  added_ += bytes.size();
  held_.append(bytes);
  // The last kLongLine bytes at least stay held.
  if (held_.size() >= 2 * kLongLine) {
    const std::size_t out = held_.size() - kLongLine;
    out_(std::string_view(held_).substr(0, out));
    held_.erase(0, out);
    heldFrom_ += out;
  }
}

PlaceAbbreviation LongPlaceLine::End() {
  const std::size_t comma = held_.find(',');
  if (commas_ < 2 || comma == std::string::npos) {
    out_(held_);
    return {};
  }
  // The place as the rule sees it: the held fields from the first comma
  // held on, behind stand-ins for the fields before it that keep their
  // count (the first two) and that match nothing.
  const std::size_t at = heldFrom_ + comma;
  const std::string_view prefix = at == firstComma_    ? "\x01"
                                  : at == secondComma_ ? "\x01,\x01"
                                                       : "\x01,\x01,\x01";
  place_.assign(prefix);
  place_.append(held_, comma);
  const PlaceAbbreviation change = AbbreviatePlace(place_, changed_);
  if (!change.Changed()) {
    out_(held_);
    return {};
  }
  out_(std::string_view(held_).substr(0, comma));
  out_(std::string_view(changed_).substr(prefix.size()));
  return change;
}

}  // namespace kestro
