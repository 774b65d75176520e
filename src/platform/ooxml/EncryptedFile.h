// Office files encrypted with a password: not a zip package but a compound file (CompoundFile.h)
// holding the encrypted package as a stream named "EncryptedPackage", and how it was encrypted
// in "EncryptionInfo".
//
// Such a file is opened only with the password office programs try without asking: a file
// encrypted with it opens for anyone, so asking would serve no one. It is a machine setting
// (HKEY_CURRENT_USER "Software\Qarn\Files", REG_SZ "DefaultPassword"), the well-known one by
// default. A file that another password protects, or that is encrypted in a way not read here,
// is still refused as protected by a password. Two ways are read: the standard one (AES, SHA-1
// key derivation) and the agile one (AES in CBC, a hash named in its XML, data integrity by
// HMAC, which is checked). The decrypted package is held in memory only.
//
// A file opened so is saved encrypted the same way, as it came: the same container (its other
// storages and streams kept), the same encryption information and key, the agile form's HMAC
// made anew for the new package.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ooxml/CompoundFile.h"

namespace platform::system {
class Machine;
}

namespace platform::ooxml {

inline constexpr std::string_view kDefaultPasswordValue = "DefaultPassword";
inline constexpr std::string_view kDefaultPassword = "VelvetSweatshop";

// Whether the bytes are a compound file that holds an encrypted package.
bool IsEncryptedPackage(std::string_view bytes);

// The password tried without asking: the machine's setting, else the well-known one.
std::string DefaultPasswordOf(system::Machine& machine);

// How a package was encrypted, kept to encrypt a changed package the same way.
class PackageEncryption {
 public:
  // The package inside `file` (IsEncryptedPackage) and how it was encrypted; nothing when
  // `password` is not the file's or the encryption is of a kind not read here. kFileCorrupt
  // when the container or what it holds is damaged (an agile file's HMAC that does not hold).
  struct Decrypted;
  static std::optional<Decrypted> Decrypt(std::string_view file, std::string_view password);

  // `package` encrypted as the file read was, in a container like it.
  std::string Encrypt(std::string_view package) const;

  ~PackageEncryption();
  PackageEncryption(PackageEncryption&&) noexcept;
  PackageEncryption& operator=(PackageEncryption&&) noexcept;

  struct Scheme;

 private:
  explicit PackageEncryption(std::unique_ptr<Scheme> scheme);
  std::unique_ptr<Scheme> scheme_;
};

struct PackageEncryption::Decrypted {
  PackageEncryption encryption;
  std::string package;
};

}  // namespace platform::ooxml
