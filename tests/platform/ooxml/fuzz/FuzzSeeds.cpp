// Writes the fuzzer's seeds into a folder: packages as another suite and as this system write
// them, so that the fuzzer starts from sound files and damages them, and the container of an
// encrypted file (its encryption information in the agile form, a package too large for the mini
// stream, a data space in it).
#include <fstream>
#include <iostream>
#include <string>

#include "ZipFixture.h"
#include "platform/ooxml/CompoundFile.h"
#include "platform/ooxml/CustomProperties.h"
#include "platform/ooxml/Package.h"

using namespace platform::ooxml;

namespace {

void Write(const std::string& folder, const std::string& name, const std::string& bytes) {
  std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: ooxml_fuzz_seeds <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  const std::string foreign = ooxml_testing::BuildZip(ooxml_testing::ForeignDocumentEntries());
  Write(folder, "foreign.docx", foreign);

  Package empty;
  Write(folder, "empty.xlsx", empty.Save());

  Package own = Package::FromBytes(foreign);
  own.WritePart("xl/workbook.xml", "<workbook><sheets><sheet name=\"A\"/></sheets></workbook>",
                "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml");
  own.RelationshipsOf("xl/workbook.xml").Add("urn:sheet", "worksheets/sheet1.xml");
  WriteCustomProperties(
      own, {{"Number", CustomPropertyType::Number, platform::automation::Variant(std::int32_t{7})},
            {"Float", CustomPropertyType::Float, platform::automation::Variant(1.5)},
            {"Flag", CustomPropertyType::Boolean, platform::automation::Variant(true)},
            {"When", CustomPropertyType::Date,
             platform::automation::Variant(platform::automation::Date{45000.5})}});
  Write(folder, "own.xlsx", own.Save());

  const std::string key =
      R"(saltSize="16" blockSize="16" keyBits="128" hashSize="20" cipherAlgorithm="AES" )"
      R"(cipherChaining="ChainingModeCBC" hashAlgorithm="SHA1" saltValue="AAAAAAAAAAAAAAAAAAAAAA==")";
  const std::string info =
      std::string("\x04\x00\x04\x00\x40\x00\x00\x00", 8) +
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      R"(<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption" )"
      R"(xmlns:p="http://schemas.microsoft.com/office/2006/keyEncryptor/password"><keyData )" +
      key +
      R"(/><dataIntegrity encryptedHmacKey="AAAAAAAAAAAAAAAAAAAAAA==" )"
      R"(encryptedHmacValue="AAAAAAAAAAAAAAAAAAAAAA=="/><keyEncryptors><keyEncryptor )"
      R"(uri="http://schemas.microsoft.com/office/2006/keyEncryptor/password"><p:encryptedKey )"
      R"(spinCount="10" )" +
      key +
      R"( encryptedVerifierHashInput="AAAAAAAAAAAAAAAAAAAAAA==" )"
      R"(encryptedVerifierHashValue="AAAAAAAAAAAAAAAAAAAAAA==" )"
      R"(encryptedKeyValue="AAAAAAAAAAAAAAAAAAAAAA=="/></keyEncryptor></keyEncryptors></encryption>)";
  Write(folder, "encrypted.xlsx",
        WriteCompoundFile({{"EncryptionInfo", false, info},
                           {"EncryptedPackage", false, std::string(8 + 4096, '\0')},
                           {"\x06"
                            "DataSpaces/Version",
                            false, std::string(76, '\x01')}}));
  return 0;
}
