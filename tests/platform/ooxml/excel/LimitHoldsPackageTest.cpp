// What opens, saves: a workbook holding a part nobody reads that unpacks past 4 GiB (its sizes in
// zip64 records, as every writer gives them) is saved with the part copied as it came, and the
// saved file opens here and in other readers. The part is 4 MB of deflated zeros.
#include <zlib.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "ForeignWorkbook.h"
#include "LimitedDesktop.h"
#include "ZipFixture.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Excel.h"
#include "tests/support/CommandOutput.h"

namespace platform::ooxml::excel {
namespace {

using ooxml_testing::RawEntry;

struct PackedZeros {
  std::string packed;  // a raw deflate stream
  std::uint32_t crc = 0;
  std::uint64_t size = 0;
};

// `mebibytes` of zeros deflated without deflating them all: one mebibyte deflated on its own
// (ending on a byte, nothing referring back past it) and repeated, then an empty last block.
PackedZeros Zeros(std::size_t mebibytes) {
  const std::string zeros(1 << 20, '\0');
  z_stream stream{};
  deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
  std::string piece(deflateBound(&stream, zeros.size()) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
  stream.avail_in = static_cast<uInt>(zeros.size());
  stream.next_out = reinterpret_cast<Bytef*>(piece.data());
  stream.avail_out = static_cast<uInt>(piece.size());
  deflate(&stream, Z_FULL_FLUSH);
  piece.resize(stream.total_out);
  deflateEnd(&stream);
  const uLong pieceCrc =
      crc32(0, reinterpret_cast<const Bytef*>(zeros.data()), static_cast<uInt>(zeros.size()));
  PackedZeros part;
  part.packed.reserve(piece.size() * mebibytes + 2);
  uLong crc = 0;
  for (std::size_t i = 0; i < mebibytes; ++i) {
    part.packed += piece;
    crc = crc32_combine(crc, pieceCrc, static_cast<z_off_t>(zeros.size()));
  }
  part.packed += std::string("\x03\x00", 2);
  part.crc = static_cast<std::uint32_t>(crc);
  part.size = std::uint64_t{mebibytes} << 20;
  return part;
}

constexpr std::string_view kZerosPart = "xl/media/zeros.bin";

// What python's zipfile reads of a file: the zeros' sizes, its first mebibyte's zeros, and
// every other part read whole (their checksums checked).
std::string PythonReads(const std::string& path) {
  const std::string script =
      "import sys, zipfile\n"
      "z = zipfile.ZipFile(sys.argv[1])\n"
      "i = z.getinfo('" +
      std::string(kZerosPart) +
      "')\n"
      "print(i.file_size, i.compress_size)\n"
      "with z.open(i) as f: print(f.read(1 << 20).count(0))\n"
      "print(sum(1 for n in z.namelist() if n != i.filename and z.read(n) is not None))\n";
  return testing_support::CommandOutput(testing_support::Python() + " -c \"" + script + "\" '" +
                                        path + "' 2>&1");
}

class LimitHoldsPackage : public ooxml_excel_testing::LimitedDesktop {};

// A part past 4 GiB keeps zip64 records; a small one that a streaming writer gave them (its sizes
// after its data) is saved within the fields' reach, without them.
TEST_F(LimitHoldsPackage, AWorkbookWithAPartPast4GiBSavesItAsItCame) {
  struct Case {
    const char* writer;
    std::size_t mebibytes;
    bool dataDescriptor, zip64End;
  };
  const Case cases[] = {
      {"a part past 4 GiB, with a zip64 end record", 4096, false, true},
      {"a small part streamed in zip64 form", 1, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.writer);
    const PackedZeros zeros = Zeros(c.mebibytes);
    auto entries = ooxml_excel_testing::ForeignWorkbookEntries();
    RawEntry part{std::string(kZerosPart), "", true};
    part.packed = zeros.packed;
    part.crc = zeros.crc;
    part.declaredSize = zeros.size;
    part.zip64 = true;
    part.dataDescriptor = c.dataDescriptor;
    entries.push_back(std::move(part));
    ooxml_testing::RawArchiveOptions options;
    options.zip64End = c.zip64End;
    machine().files().WriteFile(Path("Big.xlsx"), ooxml_testing::BuildZip(entries, options));
    {
      auto excel = fixture_.CreateExcel();
      auto book = excel->Workbooks()->Open(Path("Big.xlsx"));
      book->Worksheets()->Item(1)->Range("Z9")->SetValue(automation::Variant(42.0));
      book->SaveAs(Path("Saved.xlsx"));
      book->Close(false);
    }
    const std::string saved = machine().files().ReadFile(Path("Saved.xlsx"));
    // The version needed to read it: 4.5 where there are zip64 records, in both its headers.
    const char version = zeros.size > 0xFFFFFFFFu ? 45 : 20;
    EXPECT_EQ(saved.at(saved.find(kZerosPart) - 30 + 4), version);
    EXPECT_EQ(saved.at(saved.rfind(kZerosPart) - 46 + 6), version);
    const auto stored = ooxml_testing::ReadStoredEntries(saved);
    const auto* copied = ooxml_testing::FindStoredEntry(stored, kZerosPart);
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->crc, zeros.crc);
    EXPECT_TRUE(copied->compressed == zeros.packed) << "the part was not copied as it came";

    // Read again here, and by another reader.
    auto excel = fixture_.CreateExcel();
    auto book = excel->Workbooks()->Open(Path("Saved.xlsx"));
    EXPECT_EQ(automation::CDbl(book->Worksheets()->Item(1)->Range("Z9")->Value()), 42);
    book->Close(false);
    const std::string path = machine().files().HostPath(Path("Saved.xlsx")).string();
    EXPECT_EQ(PythonReads(path), std::to_string(zeros.size) + " " +
                                     std::to_string(zeros.packed.size()) + "\n1048576\n" +
                                     std::to_string(stored.size() - 1) + "\n");
  }
}

}  // namespace
}  // namespace platform::ooxml::excel
