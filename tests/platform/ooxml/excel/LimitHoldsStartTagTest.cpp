// sheetData's start tag is walked once, whatever its length and however the pieces the part is
// read in cut it: the same bytes read the same, and a long tag costs as much in small pieces as
// in whole ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/PartSource.h"
#include "platform/ooxml/excel/SheetDataStream.h"

namespace platform::ooxml::excel {
namespace {

// A part read through in pieces of at most `piece` bytes.
class Pieces : public PartSource {
 public:
  Pieces(std::string_view text, std::size_t piece) : text_(text), piece_(piece) {}
  std::size_t Read(char* into, std::size_t size) override {
    const std::size_t count = std::min({size, piece_, text_.size()});
    std::copy_n(text_.data(), count, into);
    text_.remove_prefix(count);
    return count;
  }

 private:
  std::string_view text_;
  std::size_t piece_;
};

struct Read {
  bool found = false;
  std::string head, content, skeleton;
  bool operator==(const Read&) const = default;
};

Read ReadInPieces(std::string_view part, std::size_t piece) {
  ModelBudget budget{ModelLimits{}};
  Pieces source(part, piece);
  SheetDataStream stream(source, "sheet.xml", budget);
  Read read;
  read.found = stream.found();
  if (read.found) read.head = stream.Head();
  for (std::string_view window; stream.NextWindow(window);) read.content += window;
  read.skeleton = stream.Skeleton();
  return read;
}

constexpr std::string_view kOpen =
    "<x:worksheet xmlns:x=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\">";

// A start tag whose attribute holds `length` bytes, '>' and the other quote among them.
std::string LongTag(std::size_t length) {
  std::string value;
  while (value.size() < length) value += "a>b'c/";
  return "<x:sheetData x:note=\"" + value + "\" y='\">'>";
}

TEST(LimitHoldsStartTag, ReadsTheSameHoweverThePiecesCutIt) {
  const std::string rows = "<x:row r=\"1\"><x:c r=\"A1\"><x:v>1</x:v></x:c></x:row>";
  const std::string tail = "</x:sheetData><x:pageMargins left=\"1\"/></x:worksheet>";
  const std::string parts[] = {
      // A name that only starts as sheetData's, before the tag.
      std::string(kOpen) + "<x:sheetDataX a=\"1\"/>" + LongTag(100000) + rows + tail,
      std::string(kOpen) + LongTag(10) + rows + tail,
      std::string(kOpen) + "<x:sheetData/><x:pageMargins left=\"1\"/></x:worksheet>",
      std::string(kOpen) + "<x:sheetView/></x:worksheet>",
  };
  for (const std::string& part : parts) {
    SCOPED_TRACE(part.substr(0, 120));
    const Read whole = ReadInPieces(part, part.size());
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{4093}}) {
      SCOPED_TRACE(piece);
      EXPECT_EQ(ReadInPieces(part, piece), whole);
    }
    if (whole.content.empty()) continue;
    EXPECT_EQ(whole.content, rows);
    EXPECT_NE(whole.skeleton.find("<x:sheetData/><x:pageMargins"), std::string::npos);
  }
  EXPECT_NE(ReadInPieces(parts[0], 1).head.find("<x:sheetDataX a=\"1\"/><x:sheetData/>"),
            std::string::npos);
  EXPECT_FALSE(ReadInPieces(parts[3], 1).found);
}

// Walking the tag anew after every piece took time as the square of its length: a 4 MB tag read
// in 4 KB pieces was walked about 1,000 times over. Each way is timed at its best of three.
TEST(LimitHoldsStartTag, ALongTagInSmallPiecesCostsWhatItDoesWhole) {
  const std::string part = std::string(kOpen) + LongTag(4 << 20) + "</x:sheetData></x:worksheet>";
  auto seconds = [&](std::size_t piece) {
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
      const auto start = std::chrono::steady_clock::now();
      EXPECT_TRUE(ReadInPieces(part, piece).found);
      best = std::min(
          best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
  };
  const double whole = seconds(part.size());
  const double small = seconds(4096);
  EXPECT_LT(small, 8 * whole + 0.1)
      << "whole: " << whole << " s, in 4 KB pieces: " << small << " s";
}

}  // namespace
}  // namespace platform::ooxml::excel
