// Parts kept unread under a wrong stored checksum: the save writes them anew only when their data
// is whole, so that a new checksum never passes damage off as a sound part.
#include <gtest/gtest.h>

#include "WrongChecksum.h"

namespace platform::ooxml {
namespace {

TEST(ReadersAgreePackage, AnUnreadPartUnderAWrongChecksumIsWrittenAnewOnlyWhenItIsWhole) {
  const std::string header =
      R"(<w:hdr xmlns:w="http://schemas.openxmlformats.org/wordprocessingml/2006/main">)"
      R"(<w:p><w:r><w:t>Head</w:t></w:r></w:p></w:hdr>)";
  const std::string cutHeader = header.substr(0, header.size() - 10);
  const std::string brokenRelationships =
      R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
      R"(<Relationship Id="rId1" Target="a.png"></Relationships>)";
  const ooxml_testing::WrongChecksumCase cases[] = {
      {"well-formed XML", "word/header1.xml", header, false},
      {"XML cut short", "word/header1.xml", cutHeader, true},
      {"relationships nobody reads, broken", "word/_rels/header1.xml.rels", brokenRelationships,
       true},
      {"an image (no XML to check)", "word/media/image1.png", "not quite a picture", false},
  };
  ooxml_testing::CheckWrongChecksumCases(ooxml_testing::ForeignDocumentEntries(), cases,
                                         " is damaged");
}

}  // namespace
}  // namespace platform::ooxml
