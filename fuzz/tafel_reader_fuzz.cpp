// Arbitrary bytes as a Tiny Tafel file, read as yours and as theirs against
// a Tafel of common surnames: never a crash; the same Tafels and deviations
// when the bytes come in two pieces as when they come whole (the file's
// character set fixed); the report valid UTF-8 without a control character.
#include <cstdlib>
#include <string>
#include <string_view>

#include "match/match.h"
#include "platform/utf8.h"

using namespace kestro;

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// What a reader hands on, as text.
std::string Trace(std::string_view bytes, std::size_t cut, bool utf8) {
  std::string trace;
  Deviations deviations;
  TafelVisitor visitor{
      .beginTafel = [&](int number) { trace += "[" + std::to_string(number); },
      .line =
          [&](const TafelLine& line) {
            trace += std::to_string(line.number) + ":" + std::string(line.text) + "|" +
                     std::string(line.surname.surname) + "\n";
          },
      .endTafel = [&] { trace += "]"; },
  };
  TafelReader reader(visitor, deviations);
  reader.Feed(bytes.substr(0, cut), utf8);
  reader.Feed(bytes.substr(cut), utf8);
  reader.Finish();
  for (const std::string& entry : deviations.listed) trace += entry + ";";
  return trace + std::to_string(deviations.count) + " " + std::to_string(reader.tafels()) + " " +
         std::to_string(reader.surnameLines());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const bool utf8 = Utf8IsValid(bytes);
  const std::string whole = Trace(bytes, bytes.size(), utf8);
  Check(Trace(bytes, size / 2, utf8) == whole);
  Check(Trace(bytes, size / 3, utf8) == whole);

  std::string report;
  const auto collect = [&report](std::string_view line) {
    for (char c : line) Check(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
    report.append(line);
    report.push_back('\n');
  };
  for (const bool asYours : {false, true}) {
    MatchReport match(collect);
    {
      Deviations deviations;
      TafelReader reader(match.YourVisitor(), deviations);
      ReadTafelBytes(asYours ? bytes
                             : std::string_view("S530 ????*????:Smith\\Salem, OR 1\n"
                                                "M460 1800 1900 M\xC3\xBCller\n"
                                                "D553 1700 1800 de Montfort\n"),
                     reader);
      match.EndYours("MINE.TT", deviations);
    }
    match.BeginTheirs("THEIRS.TT");
    Deviations deviations;
    TafelReader reader(match.TheirVisitor(), deviations);
    ReadTafelBytes(asYours ? std::string_view("S530 1800 1900 Smith\nW\n") : bytes, reader);
    match.EndTheirs(deviations, reader.tafels(), reader.surnameLines());
    match.Finish();
  }
  Check(Utf8IsValid(report));
  return 0;
}
