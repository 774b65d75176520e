// Writes the fuzzer's seeds into a folder: packages as another suite and as this system write
// them, so that the fuzzer starts from sound files and damages them, and the container of an
// encrypted file (its encryption information in the agile form, a package too large for the mini
// stream, a data space in it; crafted values in that information; the standard form's first
// version).
#include <fstream>
#include <iostream>
#include <string>

#include "ZipFixture.h"
#include "platform/ooxml/CompoundFile.h"
#include "platform/ooxml/CustomProperties.h"
#include "platform/ooxml/Package.h"

using namespace platform::ooxml;

namespace {

// The stream is a temporary, so the file is written and closed at the end of this statement.
void Write(const std::string& folder, const std::string& name, const std::string& bytes) {
  std::ofstream(folder + "/" + name, std::ios::binary) << bytes;
}

}  // namespace

int main(int argc, char** argv) {
  // Takes exactly one argument, the output folder, and exits with status 2 on any other count.
  if (argc != 2) {
    std::cerr << "usage: ooxml_fuzz_seeds <folder>\n";
    return 2;
  }
  const std::string folder = argv[1];
  // The foreign package is both a seed of its own and the base that own.xlsx is edited from.
  const std::string foreign = ooxml_testing::BuildZip(ooxml_testing::ForeignDocumentEntries());
  Write(folder, "foreign.docx", foreign);

  // A default-constructed package is saved with no parts added, which gives the smallest package
  // seed.
  Package empty;
  Write(folder, "empty.xlsx", empty.Save());

  // Starts from the foreign parts and adds a workbook part declaring one sheet "A", a relationship
  // from it to worksheets/sheet1.xml, and one custom property of each of four types: number,
  // float, boolean and date.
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

  // These attributes are spliced into both keyData and the password's encryptedKey. Because of
  // that, saltValue appears twice in info, and the crafted cases' occurrence counts rely on this
  // order.
  const std::string key =
      R"(saltSize="16" blockSize="16" keyBits="128" hashSize="20" cipherAlgorithm="AES" )"
      R"(cipherChaining="ChainingModeCBC" hashAlgorithm="SHA1" saltValue="AAAAAAAAAAAAAAAAAAAAAA==")";
  // The header is built with an explicit length because it contains zero bytes, and a plain
  // literal would stop at the first one.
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
  // Every encrypted seed uses the same three streams; only the EncryptionInfo contents differ
  // between them. EncryptedPackage is 4,104 zero bytes.
  auto encrypted = [&](const std::string& name, const std::string& withInfo) {
    Write(folder, name,
          WriteCompoundFile({{"EncryptionInfo", false, withInfo},
                             {"EncryptedPackage", false, std::string(8 + 4096, '\0')},
                             {"\x06"
                              "DataSpaces/Version",
                              false, std::string(76, '\x01')}}));
  };
  encrypted("encrypted.xlsx", info);
  // Crafted values: padding alone, padding inside, a character outside base64, nothing.
  const struct {
    const char* name;
    const char* attribute;
    // A value of 0 edits the first match of attribute, and 1 edits the second.
    int occurrence;  // the key data's salt first, the password's second
    const char* value;
  } crafted[] = {
      {"encrypted-key-salt-padding.xlsx", "saltValue=\"", 0, "===="},
      {"encrypted-password-salt-padding.xlsx", "saltValue=\"", 1, "===="},
      {"encrypted-hmac-value-padding.xlsx", "encryptedHmacValue=\"", 0, "========"},
      {"encrypted-hmac-key-padding-inside.xlsx", "encryptedHmacKey=\"", 0, "AA==AAAA"},
      {"encrypted-verifier-outside-alphabet.xlsx", "encryptedVerifierHashInput=\"", 0, "AA-A"},
      {"encrypted-key-empty.xlsx", "encryptedKeyValue=\"", 0, ""},
  };
  // Finds the occurrence-th match, steps past the attribute text to just after its opening quote,
  // and replaces everything up to the closing quote. For example, "saltValue=\"" with occurrence 1
  // skips keyData's salt and rewrites the password's salt to "====". An empty value leaves the
  // attribute as an empty string.
  for (const auto& c : crafted) {
    std::string craftedInfo = info;
    std::size_t at = craftedInfo.find(c.attribute);
    // Each search starts one character after the previous match, so the same match is never
    // counted twice.
    for (int i = 0; i < c.occurrence; ++i) at = craftedInfo.find(c.attribute, at + 1);
    at += std::string_view(c.attribute).size();
    craftedInfo.replace(at, craftedInfo.find('"', at) - at, c.value);
    encrypted(c.name, craftedInfo);
  }
  // The standard form's first version.
  std::string standard = std::string("\x02\x00\x02\x00\x24\x00\x00\x00\x24\x00\x00\x00", 12);
  // The pieces carry explicit lengths because they contain zero bytes; the one-byte runs that
  // follow are appended by count.
  standard += std::string("\x24\x00\x00\x00\x00\x00\x00\x00\x0e\x66\x00\x00\x04\x80\x00\x00", 16);
  standard += std::string("\x80\x00\x00\x00\x18\x00\x00\x00", 8) + std::string(12, '\0');
  standard += std::string("\x10\x00\x00\x00", 4) + std::string(32, '\x01');
  standard += std::string("\x14\x00\x00\x00", 4) + std::string(32, '\x02');
  // This seed reuses the agile seeds' container, so only this EncryptionInfo sets it apart.
  encrypted("encrypted-standard-2.2.xlsx", standard);
  return 0;
}
