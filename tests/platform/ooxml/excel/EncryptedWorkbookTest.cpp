// Workbooks encrypted with a password, made here as office programs make them (the standard and
// the agile form): the password tried without asking opens them, and they are saved encrypted the
// same way; any other password still refuses them. Encryption information cut short anywhere is
// refused as Excel refuses a file, and the agile form's XML is read as XML however it is quoted.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>

#include <initializer_list>

#include "MinimalWorkbook.h"
#include "platform/automation/AutomationError.h"
#include "platform/automation/Conversions.h"
#include "platform/excel/Constants.h"
#include "platform/ooxml/CompoundFile.h"
#include "platform/ooxml/EncryptedFile.h"
#include "platform/system/Registry.h"

namespace platform::ooxml::excel {
namespace {

using automation::Variant;

// Writes the low `size` bytes of `value`, least significant first, dropping any higher bits; for
// example Le(0x24, 4) gives the bytes 24 00 00 00, and Le(4, 2) gives 04 00.
std::string Le(std::uint64_t value, int size) {
  std::string out;
  for (int i = 0; i < size; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// Pairs each byte with a zero byte, which is UTF-16LE only for ASCII text: each byte of a
// multi-byte UTF-8 character would become a code unit of its own. The passwords used here are
// ASCII.
std::string Utf16(std::string_view text) {
  std::string out;
  for (char c : text) out += std::string{c, '\0'};
  return out;
}

// Fresh bytes on each call, so every salt, verifier and key differs between two encryptions of the
// same package.
std::string Random(std::size_t size) {
  std::string out(size, '\0');
  RAND_bytes(reinterpret_cast<unsigned char*>(out.data()), static_cast<int>(size));
  return out;
}

// Hashes the parts in order as if they were joined, so Digest(md, {a, b}) is the hash of a
// followed by b. The buffer is cut to the size the digest reports: 20 bytes for SHA-1 and 64 for
// SHA-512.
std::string Digest(const EVP_MD* md, std::initializer_list<std::string_view> parts) {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  EVP_DigestInit_ex(context, md, nullptr);
  for (std::string_view part : parts) EVP_DigestUpdate(context, part.data(), part.size());
  std::string out(EVP_MAX_MD_SIZE, '\0');
  unsigned int size = 0;
  EVP_DigestFinal_ex(context, reinterpret_cast<unsigned char*>(out.data()), &size);
  EVP_MD_CTX_free(context);
  out.resize(size);
  return out;
}

// Encrypts whole blocks (data padded with zeros first).
std::string Encrypt(const EVP_CIPHER* cipher, std::string_view key, std::string_view iv,
                    std::string data) {
  // Rounds the size up to whole 16-byte blocks with zero bytes: 20 becomes 32, 16 stays 16, and 0
  // stays 0. With padding off below, the output is then exactly data.size() bytes, so no final
  // call is needed.
  data.resize((data.size() + 15) / 16 * 16, '\0');
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  // An empty `iv` passes null, which the ECB calls rely on because that mode takes no IV.
  EVP_EncryptInit_ex(context, cipher, nullptr, reinterpret_cast<const unsigned char*>(key.data()),
                     iv.empty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.data()));
  EVP_CIPHER_CTX_set_padding(context, 0);
  std::string out(data.size(), '\0');
  int size = 0;
  EVP_EncryptUpdate(context, reinterpret_cast<unsigned char*>(out.data()), &size,
                    reinterpret_cast<const unsigned char*>(data.data()),
                    static_cast<int>(data.size()));
  EVP_CIPHER_CTX_free(context);
  return out;
}

std::string Base64(std::string_view bytes) {
  // Room for 4 characters per 3 input bytes plus the NUL that EVP_EncodeBlock writes; for 16 bytes
  // that is (18 / 3) * 4 + 1 = 25. The resize to its returned length drops the NUL.
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
  out.resize(static_cast<std::size_t>(EVP_EncodeBlock(
      reinterpret_cast<unsigned char*>(out.data()),
      reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()))));
  return out;
}

// The standard form: AES-128 in ECB, its key from the password by 50,000 rounds of SHA-1.
std::vector<CompoundEntry> StandardForm(const std::string& package, std::string_view password) {
  const std::string salt = Random(16), verifier = Random(16);
  // The chain starts from the salt followed by the password as UTF-16.
  std::string h = Digest(EVP_sha1(), {salt, Utf16(password)});
  // Each of the 50,000 rounds hashes the 4-byte little-endian round number before the previous
  // hash.
  for (std::uint32_t i = 0; i < 50000; ++i) h = Digest(EVP_sha1(), {Le(i, 4), h});
  // A last hash appends block number 0, written in 4 bytes.
  h = Digest(EVP_sha1(), {h, Le(0, 4)});
  std::string x1(64, '\x36'), x2(64, '\x5c');
  // The 20-byte hash is XORed into the start of each 64-byte buffer; the rest of each buffer keeps
  // its fill byte.
  for (std::size_t i = 0; i < h.size(); ++i) x1[i] ^= h[i], x2[i] ^= h[i];
  // Only the first 16 bytes of the SHA-1 of x1 are kept, which is the size AES-128 takes.
  const std::string key = Digest(EVP_sha1(), {x1}).substr(0, 16);
  // The provider name in UTF-16, followed by a two-byte zero terminator.
  const std::string provider =
      Utf16("Microsoft Enhanced RSA and AES Cryptographic Provider") + std::string(2, '\0');
  // The header is six 4-byte fields, 8 zero bytes and the provider name: 24 + 8 + 108 = 140 bytes.
  // This length is written before the header in `info`.
  const std::string header = Le(0x24, 4) + Le(0, 4) + Le(0x660E, 4) + Le(0x8004, 4) + Le(128, 4) +
                             Le(0x18, 4) + Le(0, 8) + provider;
  // Two 2-byte version numbers, a 4-byte field, the header's length and the header, then the salt
  // size and salt, the encrypted verifier (16 bytes), the hash size 20, and the verifier's SHA-1
  // encrypted after zero-padding to 32 bytes.
  const std::string info = Le(4, 2) + Le(2, 2) + Le(0x24, 4) + Le(header.size(), 4) + header +
                           Le(16, 4) + salt + Encrypt(EVP_aes_128_ecb(), key, {}, verifier) +
                           Le(20, 4) +
                           Encrypt(EVP_aes_128_ecb(), key, {}, Digest(EVP_sha1(), {verifier}));
  // The package's plain size comes first, in 8 bytes, so that a reader can drop the zero padding
  // added by Encrypt.
  return {{"EncryptionInfo", false, info},
          {"EncryptedPackage", false,
           Le(package.size(), 8) + Encrypt(EVP_aes_128_ecb(), key, {}, package)}};
}

// The agile form: AES-256 in CBC, SHA-512, a few rounds (the file says how many), an HMAC.
std::vector<CompoundEntry> AgileForm(const std::string& package, std::string_view password) {
  const EVP_MD* md = EVP_sha512();
  const EVP_CIPHER* aes = EVP_aes_256_cbc();
  const std::string keySalt = Random(16), dataSalt = Random(16), secret = Random(32);
  const std::string verifier = Random(16), hmacKey = Random(64);
  // The agile key is spun 1000 times, the same count the XML gives as spinCount.
  std::string h = Digest(md, {keySalt, Utf16(password)});
  for (std::uint32_t i = 0; i < 1000; ++i) h = Digest(md, {Le(i, 4), h});
  // Each block constant yields its own 32-byte AES-256 key from the spun password hash.
  auto keyFor = [&](std::string_view block) { return Digest(md, {h, block}).substr(0, 32); };
  // The data IVs come from the data salt rather than the password, so the package stream and the
  // integrity values need only `secret`.
  auto ivFor = [&](std::string_view block) { return Digest(md, {dataSalt, block}).substr(0, 16); };
  std::string stream = Le(package.size(), 8);
  // Each 4096-byte segment is encrypted on its own, with its IV taken from the segment index as 4
  // bytes. A 10,000-byte package gives segments 0, 1 and 2, of 4096, 4096 and 1808 bytes.
  for (std::size_t at = 0, n = 0; at < package.size(); at += 4096, ++n)
    stream += Encrypt(aes, secret, ivFor(Le(n, 4)), package.substr(at, 4096));
  unsigned char hmac[EVP_MAX_MD_SIZE];
  unsigned int hmacSize = 0;
  // The HMAC covers the whole stream, including its 8-byte size prefix, and is keyed by the random
  // hmacKey, which is stored encrypted in dataIntegrity.
  HMAC(md, hmacKey.data(), static_cast<int>(hmacKey.size()),
       reinterpret_cast<const unsigned char*>(stream.data()), stream.size(), hmac, &hmacSize);
  // Shared by keyData and p:encryptedKey. It ends at saltValue's opening quote, so each use
  // appends its own Base64 salt.
  const std::string common =
      R"(saltSize="16" blockSize="16" keyBits="256" hashSize="64" cipherAlgorithm="AES" )"
      R"(cipherChaining="ChainingModeCBC" hashAlgorithm="SHA512" saltValue=")";
  const std::string xml =
      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
      "\r\n"
      R"(<encryption xmlns="http://schemas.microsoft.com/office/2006/encryption" )"
      R"(xmlns:p="http://schemas.microsoft.com/office/2006/keyEncryptor/password"><keyData )" +
      common + Base64(dataSalt) + R"("/><dataIntegrity encryptedHmacKey=")" +
      Base64(Encrypt(aes, secret, ivFor("\x5f\xb2\xad\x01\x0c\xb9\xe1\xf6"), hmacKey)) +
      R"(" encryptedHmacValue=")" +
      Base64(Encrypt(aes, secret, ivFor("\xa0\x67\x7f\x02\xb2\x2c\x84\x33"),
                     std::string(reinterpret_cast<char*>(hmac), hmacSize))) +
      R"("/><keyEncryptors><keyEncryptor )"
      R"(uri="http://schemas.microsoft.com/office/2006/keyEncryptor/password">)"
      R"(<p:encryptedKey spinCount="1000" )" +
      common + Base64(keySalt) + R"(" encryptedVerifierHashInput=")" +
      Base64(Encrypt(aes, keyFor("\xfe\xa7\xd2\x76\x3b\x4b\x9e\x79"), keySalt, verifier)) +
      R"(" encryptedVerifierHashValue=")" +
      Base64(Encrypt(aes, keyFor("\xd7\xaa\x0f\x6d\x30\x61\x34\x4e"), keySalt,
                     Digest(md, {verifier}))) +
      R"(" encryptedKeyValue=")" +
      Base64(Encrypt(aes, keyFor("\x14\x6e\x0b\xe7\xab\xac\xd0\xd6"), keySalt, secret)) +
      R"("/></keyEncryptor></keyEncryptors></encryption>)";
  // Version 4.4 and a 4-byte field, with the XML following directly and no length written before
  // it.
  return {{"EncryptionInfo", false, Le(4, 2) + Le(4, 2) + Le(0x40, 4) + xml},
          {"EncryptedPackage", false, stream}};
}

// Beside the encryption, what office programs put in the container: the data spaces that name
// the transform, kept as they came.
std::string Container(std::vector<CompoundEntry> entries) {
  // Streams whose names start with byte 0x06 are the ones the save test compares byte for byte.
  entries.push_back(
      {"\x06"
       "DataSpaces/Version",
       false, Utf16("Microsoft.Container.DataSpaces")});
  // Fixed filler bytes; the test checks only that they come back unchanged.
  entries.push_back(
      {"\x06"
       "DataSpaces/DataSpaceMap",
       false, std::string(40, '\x01')});
  return WriteCompoundFile(entries);
}

class StrictAndSoundEncrypted : public OutsideWorkbookTest {
 protected:
  std::string Path(const char* name) { return system::JoinPath(folder_, name); }
  // A workbook of many numbers: its package is larger than a segment of the agile form, and
  // than a stream the container keeps in its mini stream.
  static std::string Workbook() {
    // Cell A r holds 7 * r, so A1 reads 7 and A2000 reads 14,000. These are the values the tests
    // check after decrypting.
    std::string rows;
    for (int r = 1; r <= 2000; ++r)
      rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
              std::to_string(r * 7) + "</v></c></row>";
    return MinimalWorkbook("<sheetData>" + rows + "</sheetData>");
  }
};

// Both forms are made with kDefaultPassword, which is tried without asking, so Open takes no
// password.
TEST_F(StrictAndSoundEncrypted, TheDefaultPasswordOpensAndTheSaveIsEncryptedTheSameWay) {
  using Form = std::vector<CompoundEntry> (*)(const std::string&, std::string_view);
  for (const auto& [name, form] : {std::pair<const char*, Form>{"standard", StandardForm},
                                   std::pair<const char*, Form>{"agile", AgileForm}}) {
    SCOPED_TRACE(name);
    const std::string original = Container(form(Workbook(), kDefaultPassword));
    machine_->files().WriteFile(Path("Locked.xlsx"), original);
    auto excel = fixture_.CreateExcel();
    auto book = excel->Workbooks()->Open(Path("Locked.xlsx"));
    auto sheet = book->Worksheets()->Item(1);
    EXPECT_EQ(automation::CDbl(sheet->Range("A2000")->Value()), 14000.0);
    sheet->Range("B1")->SetValue(Variant("edited"));
    book->SaveAs(Path("Saved.xlsx"));
    book->Close(false);

    const std::string saved = machine_->files().ReadFile(Path("Saved.xlsx"));
    // More than three 4096-byte segments, so the save spans several segments of the agile form.
    ASSERT_GT(saved.size(), 3 * 4096u);
    ASSERT_TRUE(IsEncryptedPackage(saved));
    // The same container: its data spaces, and for the standard form the same information.
    const auto before = ReadCompoundFile(original), after = ReadCompoundFile(saved);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(after[i].path, before[i].path);
      if (before[i].path.starts_with("\x06") ||
          (before[i].path == "EncryptionInfo" && std::string_view(name) == "standard")) {
        EXPECT_EQ(after[i].data, before[i].data) << before[i].path;
      }
    }
    // No decrypted package was left beside it.
    for (const std::string& file : machine_->files().ListFiles(folder_))
      EXPECT_FALSE(machine_->files().ReadFile(Path(file.c_str())).starts_with("PK")) << file;

    auto again = excel->Workbooks()->Open(Path("Saved.xlsx"));
    EXPECT_EQ(again->Worksheets()->Item(1)->Range("B1")->Value().AsString(), "edited");
    EXPECT_EQ(automation::CDbl(again->Worksheets()->Item(1)->Range("A2000")->Value()), 14000.0);
    again->Close(false);
  }
}

// The same Application refuses first and then opens once the registry value names "Secret", so the
// setting is read at each Open.
TEST_F(StrictAndSoundEncrypted, AnotherPasswordIsRefusedUnlessTheSettingNamesIt) {
  const std::string bytes = Container(AgileForm(Workbook(), "Secret"));
  machine_->files().WriteFile(Path("Locked.xlsx"), bytes);
  auto excel = fixture_.CreateExcel();
  try {
    excel->Workbooks()->Open(Path("Locked.xlsx"));
    FAIL() << "opened";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), platform::excel::kExcelError);
    EXPECT_NE(error.description().find("is protected by a password"), std::string::npos);
  }
  // The key is created before its value is set.
  machine_->registry().CreateKey(system::Hive::CurrentUser, kModelLimitsKey);
  machine_->registry().SetValue(system::Hive::CurrentUser, kModelLimitsKey, kDefaultPasswordValue,
                                system::RegistryValue::String("Secret"));
  auto book = excel->Workbooks()->Open(Path("Locked.xlsx"));
  EXPECT_EQ(automation::CDbl(book->Worksheets()->Item(1)->Range("A1")->Value()), 7.0);
  book->Close(false);
}

using HostileInputEncryptionInfo = StrictAndSoundEncrypted;

// Opens the file: "" when it opened, else Excel's refusal (any other error fails the test).
std::string OpenOutcome(platform::excel::Application& excel, const std::string& path) {
  try {
    excel.Workbooks()->Open(path)->Close(false);
    return "";
  } catch (const automation::AutomationError& error) {
    EXPECT_EQ(error.number(), platform::excel::kExcelError) << error.description();
    return error.description();
  }
}

TEST_F(HostileInputEncryptionInfo, InformationCutAtEachFieldIsRefusedAsExcelRefusesAFile) {
  const std::string workbook = MinimalWorkbook("<sheetData/>");
  auto excel = fixture_.CreateExcel();
  using Form = std::vector<CompoundEntry> (*)(const std::string&, std::string_view);
  for (const auto& [name, form] : {std::pair<const char*, Form>{"standard", StandardForm},
                                   std::pair<const char*, Form>{"agile", AgileForm}}) {
    auto entries = form(workbook, kDefaultPassword);
    const std::string info = entries[0].data;
    // Versions, flags, and then the standard form's header, salt, verifier and its hash, or the
    // agile form's XML.
    std::vector<std::size_t> cuts = {0, 2, 4, 8, info.size() - 1};
    if (std::string_view(name) == "standard") {
      // info[8] is the low byte of the header's length, which is 140 here, so `at` = 152 is where
      // the salt size starts.
      const std::size_t at = 12 + static_cast<unsigned char>(info[8]);
      // From `at`: the salt at +4, the encrypted verifier at +20, the hash size at +36, and the
      // encrypted hash at +40. Each cut ends the information just before that field.
      for (std::size_t cut : {12ul, 16ul, 20ul, 28ul, at, at + 4, at + 20, at + 36, at + 40})
        cuts.push_back(cut);
    } else {
      // Offset 60 falls inside the XML declaration, after the 8-byte prefix, leaving it unclosed.
      cuts.push_back(60);
    }
    for (std::size_t cut : cuts) {
      SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(cut));
      entries[0].data = info.substr(0, cut);
      machine_->files().WriteFile(Path("Cut.xlsx"), Container(entries));
      EXPECT_NE(OpenOutcome(*excel, Path("Cut.xlsx")).find("is protected by a password"),
                std::string::npos);
    }
    entries[0].data = info;
    machine_->files().WriteFile(Path("Whole.xlsx"), Container(entries));
    // The same entries with the whole information open, which shows that each refusal came from
    // the cut.
    EXPECT_EQ(OpenOutcome(*excel, Path("Whole.xlsx")), "") << name;
  }
}

TEST_F(HostileInputEncryptionInfo, TheIntegrityValueIsFoundHoweverItsAttributeIsWritten) {
  auto entries = AgileForm(Workbook(), kDefaultPassword);
  std::string& info = entries[0].data;
  const std::string kValue = "encryptedHmacValue=\"";
  // `end` is the closing quote of the Base64 value that follows the attribute name.
  const std::size_t at = info.find(kValue), end = info.find('"', at + kValue.size());
  // The closing quote is replaced first: replacing the name first would lengthen the text and move
  // the quote away from `end`.
  info.replace(end, 1, "'");
  // This gives encryptedHmacValue = '…', with spaces around "=" and single quotes.
  info.replace(at, kValue.size(), "encryptedHmacValue = '");
  machine_->files().WriteFile(Path("Quoted.xlsx"), Container(entries));

  auto excel = fixture_.CreateExcel();
  auto book = excel->Workbooks()->Open(Path("Quoted.xlsx"));
  book->Worksheets()->Item(1)->Range("B1")->SetValue(Variant("edited"));
  book->SaveAs(Path("Saved.xlsx"));
  book->Close(false);
  auto again = excel->Workbooks()->Open(Path("Saved.xlsx"));
  EXPECT_EQ(again->Worksheets()->Item(1)->Range("B1")->Value().AsString(), "edited");
  again->Close(false);
}

using SoundEdgesEncryptionInfo = StrictAndSoundEncrypted;

// The value of `attribute` on the first element that `element` starts, replaced.
std::string WithAttribute(std::string info, std::string_view element, std::string_view attribute,
                          std::string_view value) {
  const std::size_t tag = info.find(element);
  // Searches from the element's name, so an attribute of the same name on an earlier element is
  // skipped.
  const std::size_t at = info.find(" " + std::string(attribute) + "=\"", tag);
  // The attribute must lie within that element's start tag, before its first '>'.
  EXPECT_TRUE(tag != std::string::npos && at < info.find('>', tag)) << element << attribute;
  // Skips the leading space, "=" and the quote. For saltValue, which is 9 characters, the value
  // begins at `at` + 12.
  const std::size_t begin = at + attribute.size() + 3, end = info.find('"', begin);
  return info.replace(begin, end - begin, value);
}

TEST_F(SoundEdgesEncryptionInfo, ADecodedValueThatIsNotBase64IsRefusedNeverACrash) {
  const std::string workbook = MinimalWorkbook("<sheetData/>");
  auto excel = fixture_.CreateExcel();
  const auto entries = AgileForm(workbook, kDefaultPassword);
  const std::pair<const char*, const char*> attributes[] = {
      {"<keyData", "saltValue"},
      {"<p:encryptedKey", "saltValue"},
      {"<p:encryptedKey", "encryptedVerifierHashInput"},
      {"<p:encryptedKey", "encryptedVerifierHashValue"},
      {"<p:encryptedKey", "encryptedKeyValue"},
      {"<dataIntegrity", "encryptedHmacKey"},
      {"<dataIntegrity", "encryptedHmacValue"},
  };
  for (const auto& [element, attribute] : attributes) {
    // The values cover padding at the start, inside the value, or alone; a character outside the
    // alphabet; a length that is not a multiple of 4; and an empty value.
    for (const char* value : {"====", "========", "AA==AAAA", "AAAA=AAA", "AA-A", "AAA", ""}) {
      SCOPED_TRACE(std::string(element) + " " + attribute + "=\"" + value + "\"");
      // Each damage is made on a copy of the intact entries, so only one attribute is wrong at a
      // time.
      auto damaged = entries;
      damaged[0].data = WithAttribute(damaged[0].data, element, attribute, value);
      machine_->files().WriteFile(Path("Damaged.xlsx"), Container(damaged));
      EXPECT_NE(OpenOutcome(*excel, Path("Damaged.xlsx")), "");
    }
  }
  machine_->files().WriteFile(Path("Whole.xlsx"), Container(entries));
  EXPECT_EQ(OpenOutcome(*excel, Path("Whole.xlsx")), "");
}

TEST_F(SoundEdgesEncryptionInfo, StandardVersionTwoOpensAndIsSavedInItsForm) {
  auto entries = StandardForm(Workbook(), kDefaultPassword);
  // Only the first version byte changes; the key, verifier and package are still made as for the
  // standard form.
  entries[0].data[0] = '\x02';  // version 2.2
  machine_->files().WriteFile(Path("Old.xlsx"), Container(entries));
  auto excel = fixture_.CreateExcel();
  auto book = excel->Workbooks()->Open(Path("Old.xlsx"));
  EXPECT_EQ(automation::CDbl(book->Worksheets()->Item(1)->Range("A2000")->Value()), 14000.0);
  book->Worksheets()->Item(1)->Range("B1")->SetValue(Variant("edited"));
  // The save goes to the same path, so its encryption must come from the opened file's
  // information.
  book->Save();
  book->Close(false);

  const std::string saved = machine_->files().ReadFile(Path("Old.xlsx"));
  for (const CompoundEntry& entry : ReadCompoundFile(saved))
    if (entry.path == "EncryptionInfo") {
      // EncryptionInfo is kept byte for byte, including the changed version.
      EXPECT_EQ(entry.data, entries[0].data);
    }
  auto again = excel->Workbooks()->Open(Path("Old.xlsx"));
  EXPECT_EQ(again->Worksheets()->Item(1)->Range("B1")->Value().AsString(), "edited");
  again->Close(false);
}

}  // namespace
}  // namespace platform::ooxml::excel
