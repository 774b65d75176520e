#include "platform/ooxml/EncryptedFile.h"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <tuple>

#include <pugixml.hpp>

#include "platform/automation/AutomationError.h"
#include "platform/ooxml/ModelLimits.h"
#include "platform/ooxml/PackageErrors.h"
#include "platform/ooxml/Xml.h"
#include "platform/system/Machine.h"

namespace platform::ooxml {
namespace {

constexpr std::string_view kCompoundFileSignature{"\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8};
constexpr std::string_view kInfoStream = "EncryptionInfo";
constexpr std::string_view kPackageStream = "EncryptedPackage";
// The agile form encrypts the package in segments of this size, each with its own IV.
constexpr std::size_t kSegment = 4096;
// Above any spin count a writer uses; a file claiming more would only keep the reader busy.
constexpr long kMaxSpinCount = 10'000'000;

// The agile form's block keys: what each key derived from the password, and each IV derived
// from the key data's salt, is for.
constexpr std::string_view kVerifierInputBlock{"\xfe\xa7\xd2\x76\x3b\x4b\x9e\x79", 8};
constexpr std::string_view kVerifierHashBlock{"\xd7\xaa\x0f\x6d\x30\x61\x34\x4e", 8};
constexpr std::string_view kKeyValueBlock{"\x14\x6e\x0b\xe7\xab\xac\xd0\xd6", 8};
constexpr std::string_view kHmacKeyBlock{"\x5f\xb2\xad\x01\x0c\xb9\xe1\xf6", 8};
constexpr std::string_view kHmacValueBlock{"\xa0\x67\x7f\x02\xb2\x2c\x84\x33", 8};

std::string Utf16(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    out += '\0';
  }
  return out;
}

std::string Little(std::uint64_t value, int size) {
  std::string out(static_cast<std::size_t>(size), '\0');
  for (int i = 0; i < size; ++i) out[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  return out;
}

// The `size` bytes at `at`; a field the information is too short to hold is damage, never read
// past.
std::string_view Field(std::string_view bytes, std::size_t at, std::size_t size) {
  if (at > bytes.size() || bytes.size() - at < size)
    RaiseCorrupt("the encryption information is cut short");
  return bytes.substr(at, size);
}

std::uint64_t ReadLittle(std::string_view bytes, std::size_t at, int size) {
  const std::string_view field = Field(bytes, at, static_cast<std::size_t>(size));
  std::uint64_t value = 0;
  for (int i = size - 1; i >= 0; --i) value = (value << 8) | static_cast<unsigned char>(field[i]);
  return value;
}

// The agile form's XML, after its version and flags.
constexpr std::size_t kAgileXmlAt = 8;
std::string_view AgileXml(std::string_view info) {
  return Field(info, kAgileXmlAt, info.size() - std::min(info.size(), kAgileXmlAt));
}

std::string Hash(const EVP_MD* md, std::initializer_list<std::string_view> parts) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                  EVP_MD_CTX_free);
  std::string out(EVP_MAX_MD_SIZE, '\0');
  unsigned int size = 0;
  if (!context || !EVP_DigestInit_ex(context.get(), md, nullptr))
    RaiseCorrupt("the encryption's hash cannot be made");
  for (std::string_view part : parts) EVP_DigestUpdate(context.get(), part.data(), part.size());
  EVP_DigestFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()), &size);
  out.resize(size);
  return out;
}

// Whole blocks through a cipher, without padding (the formats pad themselves).
std::string Cipher(const EVP_CIPHER* cipher, std::string_view key, std::string_view iv,
                   std::string_view data, bool encrypt) {
  const auto block = static_cast<std::size_t>(EVP_CIPHER_get_block_size(cipher));
  data = data.substr(0, data.size() - data.size() % block);
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                          EVP_CIPHER_CTX_free);
  std::string out(data.size() + block, '\0');
  int written = 0, last = 0;
  const auto* k = reinterpret_cast<const unsigned char*>(key.data());
  const auto* v = iv.empty() ? nullptr : reinterpret_cast<const unsigned char*>(iv.data());
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (!context || !EVP_CipherInit_ex(context.get(), cipher, nullptr, k, v, encrypt ? 1 : 0) ||
      !EVP_CIPHER_CTX_set_padding(context.get(), 0) ||
      !EVP_CipherUpdate(context.get(), o, &written,
                        reinterpret_cast<const unsigned char*>(data.data()),
                        static_cast<int>(data.size())) ||
      !EVP_CipherFinal_ex(context.get(), o + written, &last))
    RaiseCorrupt("the encrypted data cannot be deciphered");
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

std::string ZeroPadded(std::string_view data, std::size_t block) {
  std::string out(data);
  out.resize((out.size() + block - 1) / block * block, '\0');
  return out;
}

// A key or IV cut to its size, or filled out with 0x36.
std::string Sized(std::string bytes, std::size_t size) {
  bytes.resize(size, '\x36');
  return bytes;
}

int Base64Digit(char c) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  if (c == '+') return 62;
  if (c == '/') return 63;
  return -1;
}

// A base64 value as the format writes it: whole groups of four, padding ("=" or "==") only at
// the end of the last group, and spaces around it (XML keeps them). Anything else, and a value
// that decodes to nothing, is damage: every value read here holds bytes.
std::optional<std::string> Base64(std::string_view text) {
  constexpr std::string_view kSpace = " \t\r\n";
  const std::size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(kSpace) + 1 - first);
  if (text.size() % 4 != 0) return std::nullopt;
  const std::size_t padding = text.ends_with("==") ? 2 : text.ends_with('=') ? 1 : 0;
  std::string out;
  out.reserve(text.size() / 4 * 3);
  std::uint32_t group = 0;
  for (std::size_t i = 0; i < text.size() - padding; ++i) {
    const int digit = Base64Digit(text[i]);
    if (digit < 0) return std::nullopt;
    group = (group << 6) | static_cast<std::uint32_t>(digit);
    if (i % 4 == 3)
      for (int shift : {16, 8, 0}) out += static_cast<char>((group >> shift) & 0xFF);
  }
  // The last group's digits before its padding: two give one byte, three give two.
  if (padding > 0) {
    group <<= 6 * padding;
    out += static_cast<char>((group >> 16) & 0xFF);
    if (padding == 1) out += static_cast<char>((group >> 8) & 0xFF);
  }
  if (out.empty()) return std::nullopt;
  return out;
}

std::string ToBase64(std::string_view bytes) {
  std::string out((bytes.size() + 2) / 3 * 4 + 1, '\0');
  const int size = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                   reinterpret_cast<const unsigned char*>(bytes.data()),
                                   static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(size));
  return out;
}

const EVP_MD* HashNamed(std::string_view name) {
  for (const auto& [known, md] :
       {std::pair{"SHA1", EVP_sha1()}, std::pair{"SHA256", EVP_sha256()},
        std::pair{"SHA384", EVP_sha384()}, std::pair{"SHA512", EVP_sha512()}})
    if (name == known) return md;
  return nullptr;
}

// AES of a key size, in CBC (chained) or ECB; nothing for another size.
const EVP_CIPHER* Aes(long keyBits, bool chained) {
  for (const auto& [bits, cbc, ecb] : {std::tuple{128L, EVP_aes_128_cbc(), EVP_aes_128_ecb()},
                                       std::tuple{192L, EVP_aes_192_cbc(), EVP_aes_192_ecb()},
                                       std::tuple{256L, EVP_aes_256_cbc(), EVP_aes_256_ecb()}})
    if (bits == keyBits) return chained ? cbc : ecb;
  return nullptr;
}

}  // namespace

struct PackageEncryption::Scheme {
  std::vector<CompoundEntry> container;  // as read
  std::string info;                      // EncryptionInfo as read
  bool agile = false;
  const EVP_CIPHER* cipher = nullptr;  // ECB (standard) or CBC (agile)
  std::string key;                     // what the package is encrypted with
  // The agile form's own: its hash, the key data's salt and block size, the HMAC's key.
  const EVP_MD* hash = nullptr;
  std::string keyDataSalt;
  std::size_t blockSize = 16;
  std::string hmacKey;

  std::string Iv(std::string_view blockKey) const {
    return Sized(Hash(hash, {keyDataSalt, blockKey}), blockSize);
  }

  // The agile form's segments, each with the IV of its number.
  std::string Segments(std::string_view data, bool encrypt) const {
    std::string out;
    for (std::size_t at = 0, n = 0; at < data.size(); at += kSegment, ++n) {
      const std::string_view segment = data.substr(at, kSegment);
      out += Cipher(cipher, key, Iv(Little(n, 4)),
                    encrypt ? std::string_view(ZeroPadded(segment, blockSize)) : segment, encrypt);
    }
    return out;
  }

  std::string HmacOf(std::string_view stream) const {
    std::string out(EVP_MAX_MD_SIZE, '\0');
    unsigned int size = 0;
    HMAC(hash, hmacKey.data(), static_cast<int>(hmacKey.size()),
         reinterpret_cast<const unsigned char*>(stream.data()), stream.size(),
         reinterpret_cast<unsigned char*>(out.data()), &size);
    out.resize(size);
    return out;
  }

  std::string EncryptedStream(std::string_view package) const {
    std::string stream = Little(package.size(), 8);
    stream +=
        agile ? Segments(package, true) : Cipher(cipher, key, {}, ZeroPadded(package, 16), true);
    return stream;
  }
};

namespace {

using Scheme = PackageEncryption::Scheme;

// The standard form (AES, its key made from the password with SHA-1), or nothing when the
// password is not the file's or the form is one not read here.
std::optional<std::string> StandardKey(std::string_view info, std::string_view password,
                                       Scheme& scheme) {
  constexpr std::uint32_t kAes = 0x20;
  const auto flags = ReadLittle(info, 4, 4);
  const auto headerSize = ReadLittle(info, 8, 4);
  if (!(flags & kAes) || headerSize > info.size()) return std::nullopt;
  const auto algorithm = ReadLittle(info, 12 + 8, 4);
  const auto hashAlgorithm = ReadLittle(info, 12 + 12, 4);
  const auto keyBits = static_cast<long>(ReadLittle(info, 12 + 16, 4));
  if ((algorithm != 0 && (algorithm < 0x660E || algorithm > 0x6610)) ||
      (hashAlgorithm != 0 && hashAlgorithm != 0x8004))
    return std::nullopt;
  scheme.cipher = Aes(keyBits, false);
  if (!scheme.cipher) return std::nullopt;
  const std::size_t at = 12 + headerSize;
  const auto saltSize = ReadLittle(info, at, 4);
  if (saltSize != 16) return std::nullopt;
  const std::string_view salt = Field(info, at + 4, 16);
  const std::string_view verifier = Field(info, at + 20, 16);
  const std::string_view verifierHash = Field(info, at + 40, 32);

  std::string h = Hash(EVP_sha1(), {salt, Utf16(password)});
  for (std::uint32_t i = 0; i < 50000; ++i) h = Hash(EVP_sha1(), {Little(i, 4), h});
  h = Hash(EVP_sha1(), {h, Little(0, 4)});
  std::string inner(64, '\x36'), outer(64, '\x5c');
  for (std::size_t i = 0; i < h.size(); ++i) {
    inner[i] ^= h[i];
    outer[i] ^= h[i];
  }
  const std::string key =
      (Hash(EVP_sha1(), {inner}) + Hash(EVP_sha1(), {outer})).substr(0, keyBits / 8);
  const std::string plain = Cipher(scheme.cipher, key, {}, verifier, false);
  const std::string hash = Cipher(scheme.cipher, key, {}, verifierHash, false);
  if (Hash(EVP_sha1(), {plain}) != hash.substr(0, 20)) return std::nullopt;
  return key;
}

std::optional<std::string> Attribute(const pugi::xml_node& node, const char* name) {
  return Base64(node.attribute(name).value());
}

// The agile form's key, or nothing when the password is not the file's or the form is one not
// read here.
std::optional<std::string> AgileKey(std::string_view info, std::string_view password,
                                    Scheme& scheme) {
  const pugi::xml_document document = ParseXml(AgileXml(info), kInfoStream);
  const pugi::xml_node root = document.document_element();
  const pugi::xml_node keyData = ChildByLocalName(root, "keyData");
  pugi::xml_node encryptedKey;
  for (pugi::xml_node encryptor : ChildByLocalName(root, "keyEncryptors").children())
    if (std::string_view(encryptor.attribute("uri").value()).ends_with("keyEncryptor/password"))
      encryptedKey = ChildByLocalName(encryptor, "encryptedKey");
  if (!keyData || !encryptedKey) return std::nullopt;
  for (const pugi::xml_node& node : {keyData, encryptedKey})
    if (std::string_view(node.attribute("cipherAlgorithm").value()) != "AES" ||
        std::string_view(node.attribute("cipherChaining").value()) != "ChainingModeCBC")
      return std::nullopt;
  scheme.hash = HashNamed(keyData.attribute("hashAlgorithm").value());
  scheme.cipher = Aes(keyData.attribute("keyBits").as_int(), true);
  const EVP_MD* passwordHash = HashNamed(encryptedKey.attribute("hashAlgorithm").value());
  const EVP_CIPHER* passwordCipher = Aes(encryptedKey.attribute("keyBits").as_int(), true);
  const long spinCount = encryptedKey.attribute("spinCount").as_llong(-1);
  const auto salt = Attribute(encryptedKey, "saltValue");
  scheme.keyDataSalt = Attribute(keyData, "saltValue").value_or("");
  scheme.blockSize = keyData.attribute("blockSize").as_uint(16);
  if (!scheme.hash || !scheme.cipher || !passwordHash || !passwordCipher || spinCount < 0 ||
      spinCount > kMaxSpinCount || !salt || scheme.keyDataSalt.empty() || scheme.blockSize != 16)
    return std::nullopt;

  std::string h = Hash(passwordHash, {*salt, Utf16(password)});
  for (long i = 0; i < spinCount; ++i)
    h = Hash(passwordHash, {Little(static_cast<std::uint64_t>(i), 4), h});
  const std::size_t passwordKeyBytes = encryptedKey.attribute("keyBits").as_uint() / 8;
  const std::string iv = Sized(*salt, 16);
  auto decrypt = [&](std::string_view block, const char* name) -> std::optional<std::string> {
    const auto value = Attribute(encryptedKey, name);
    if (!value) return std::nullopt;
    return Cipher(passwordCipher, Sized(Hash(passwordHash, {h, block}), passwordKeyBytes), iv,
                  *value, false);
  };
  const auto input = decrypt(kVerifierInputBlock, "encryptedVerifierHashInput");
  const auto expected = decrypt(kVerifierHashBlock, "encryptedVerifierHashValue");
  const auto key = decrypt(kKeyValueBlock, "encryptedKeyValue");
  if (!input || !expected || !key || input->size() < salt->size()) return std::nullopt;
  const std::string actual = Hash(passwordHash, {input->substr(0, salt->size())});
  if (expected->substr(0, actual.size()) != actual) return std::nullopt;
  const std::size_t keyBytes = keyData.attribute("keyBits").as_uint() / 8;
  if (key->size() < keyBytes) return std::nullopt;
  scheme.key = key->substr(0, keyBytes);

  const pugi::xml_node integrity = ChildByLocalName(root, "dataIntegrity");
  const auto hmacKey = Attribute(integrity, "encryptedHmacKey");
  if (!hmacKey) RaiseCorrupt("the encrypted package has no integrity check");
  const std::size_t hashSize = static_cast<std::size_t>(EVP_MD_get_size(scheme.hash));
  scheme.hmacKey = Cipher(scheme.cipher, scheme.key, scheme.Iv(kHmacKeyBlock), *hmacKey, false)
                       .substr(0, hashSize);
  return scheme.key;
}

// The HMAC the agile form stores for its package stream.
std::string StoredHmac(const Scheme& scheme) {
  const pugi::xml_document document = ParseXml(AgileXml(scheme.info), kInfoStream);
  const auto value = Attribute(ChildByLocalName(document.document_element(), "dataIntegrity"),
                               "encryptedHmacValue");
  if (!value) RaiseCorrupt("the encrypted package has no integrity check");
  return Cipher(scheme.cipher, scheme.key, scheme.Iv(kHmacValueBlock), *value, false);
}

// Reads the container and finds the package's key from the password; false when the password is
// not the file's or the encryption is of a kind not read here.
bool Unlock(std::string_view file, std::string_view password, Scheme& scheme) {
  scheme.container = ReadCompoundFile(file);
  const CompoundEntry* info = nullptr;
  bool package = false;
  for (const CompoundEntry& entry : scheme.container) {
    if (entry.path == kInfoStream) info = &entry;
    package = package || entry.path == kPackageStream;
  }
  if (!info || !package) return false;
  scheme.info = info->data;
  const auto major = ReadLittle(info->data, 0, 2), minor = ReadLittle(info->data, 2, 2);
  scheme.agile = major == 4 && minor == 4;
  // The standard form comes as version 2.2, 3.2 or 4.2, read alike and kept as it came.
  const bool standard = major >= 2 && major <= 4 && minor == 2;
  if (!scheme.agile && !standard) return false;
  const auto key = scheme.agile ? AgileKey(info->data, password, scheme)
                                : StandardKey(info->data, password, scheme);
  if (!key) return false;
  scheme.key = *key;
  return true;
}

}  // namespace

bool IsEncryptedPackage(std::string_view bytes) {
  return bytes.starts_with(kCompoundFileSignature) &&
         bytes.find(Utf16(kPackageStream)) != std::string_view::npos;
}

std::string DefaultPasswordOf(system::Machine& machine) {
  const auto value = machine.registry().QueryValue(system::Hive::CurrentUser, kModelLimitsKey,
                                                   kDefaultPasswordValue);
  return value && value->type == system::RegType::Sz ? value->AsString()
                                                     : std::string(kDefaultPassword);
}

PackageEncryption::PackageEncryption(std::unique_ptr<Scheme> scheme) : scheme_(std::move(scheme)) {}
PackageEncryption::~PackageEncryption() = default;
PackageEncryption::PackageEncryption(PackageEncryption&&) noexcept = default;
PackageEncryption& PackageEncryption::operator=(PackageEncryption&&) noexcept = default;

std::optional<PackageEncryption::Decrypted> PackageEncryption::Decrypt(std::string_view file,
                                                                       std::string_view password) {
  auto scheme = std::make_unique<Scheme>();
  const CompoundEntry* stream = nullptr;
  // A container or key information that cannot be read leaves the file as protected, as before
  // anything was read; only a package that the password opens can be damaged.
  try {
    if (!Unlock(file, password, *scheme)) return std::nullopt;
  } catch (const automation::AutomationError&) {
    return std::nullopt;
  }
  for (const CompoundEntry& entry : scheme->container)
    if (entry.path == kPackageStream) stream = &entry;
  const std::uint64_t size = ReadLittle(stream->data, 0, 8);
  const std::string_view data = std::string_view(stream->data).substr(8);
  // No larger than the file that holds it, which its reader has already bounded.
  if (size > data.size()) RaiseCorrupt("the encrypted package is shorter than it claims");
  if (scheme->agile &&
      StoredHmac(*scheme).substr(0, static_cast<std::size_t>(EVP_MD_get_size(scheme->hash))) !=
          scheme->HmacOf(stream->data))
    RaiseCorrupt("the encrypted package does not pass its integrity check");
  std::string package = scheme->agile ? scheme->Segments(data, false)
                                      : Cipher(scheme->cipher, scheme->key, {}, data, false);
  if (package.size() < size) RaiseCorrupt("the encrypted package is shorter than it claims");
  package.resize(size);
  return Decrypted{PackageEncryption(std::move(scheme)), std::move(package)};
}

std::string PackageEncryption::Encrypt(std::string_view package) const {
  const Scheme& scheme = *scheme_;
  const std::string stream = scheme.EncryptedStream(package);
  std::string info = scheme.info;
  if (scheme.agile) {
    const std::string value =
        ToBase64(Cipher(scheme.cipher, scheme.key, scheme.Iv(kHmacValueBlock),
                        ZeroPadded(scheme.HmacOf(stream), scheme.blockSize), true));
    // Read as XML, however its writer quoted and spaced the attribute.
    pugi::xml_document document = ParseXml(AgileXml(info), kInfoStream);
    pugi::xml_attribute stored = ChildByLocalName(document.document_element(), "dataIntegrity")
                                     .attribute("encryptedHmacValue");
    if (!stored) RaiseCorrupt("the encryption information is damaged");
    stored.set_value(value.c_str());
    info = info.substr(0, kAgileXmlAt) + SerializeXml(document);
  }
  std::vector<CompoundEntry> container = scheme.container;
  for (CompoundEntry& entry : container) {
    if (entry.path == kInfoStream) entry.data = info;
    if (entry.path == kPackageStream) entry.data = stream;
  }
  return WriteCompoundFile(container);
}

}  // namespace platform::ooxml
