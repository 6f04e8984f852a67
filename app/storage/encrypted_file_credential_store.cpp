/*
 * Keeps a map of named secrets as one sealed JSON object on disk. Both get and set start with
 * load, which decrypts and parses the data file; set then changes the map and has save seal and
 * write the whole of it again. The key comes from a file of its own, which key() creates when it
 * is missing. A failure in get reaches the caller through the future, while set only reports it,
 * so a finished set does not prove that the value was stored.
 */
#include "app/storage/encrypted_file_credential_store.h"

#include <fcntl.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <stdexcept>

#include "app/storage/store_failure.h"
#include "base/files/file_system.h"
#include "base/json/json.h"

namespace tovik::app {
namespace {

constexpr std::size_t kKeyBytes = 32;
constexpr std::size_t kIvBytes = 12;
constexpr std::size_t kTagBytes = 16;
constexpr const char* kStoreName = "credentials";

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

std::string randomBytes(std::size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<int>(count)) != 1) {
    throw std::runtime_error("no random bytes");
  }
  return bytes;
}

// The result is IV, ciphertext and tag in one string, with no length fields because the IV and tag
// sizes are fixed. GCM ciphertext is as long as its plain text, so the 2 bytes of "{}" become 12 +
// 2 + 16 = 30.
std::string seal(const std::string& key, const std::string& plain) {
  // GCM loses its protection when an IV repeats under one key, and the key stays the same between
  // saves, so each call draws a new IV.
  const std::string iv = randomBytes(kIvBytes);
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  std::string out(plain.size() + 16, '\0');
  int length = 0;
  int total = 0;
  auto* k = reinterpret_cast<const unsigned char*>(key.data());
  auto* v = reinterpret_cast<const unsigned char*>(iv.data());
  if (!context || EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, k, v) != 1 ||
      EVP_EncryptUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &length,
                        reinterpret_cast<const unsigned char*>(plain.data()), static_cast<int>(plain.size())) != 1) {
    throw std::runtime_error("encryption failed");
  }
  total = length;
  if (EVP_EncryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &length) != 1) {
    throw std::runtime_error("encryption failed");
  }
  total += length;
  out.resize(static_cast<std::size_t>(total));
  std::string tag(kTagBytes, '\0');
  if (EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagBytes, tag.data()) != 1) {
    throw std::runtime_error("encryption failed");
  }
  return iv + out + tag;
}

// Undoes seal by cutting from both ends: of 30 bytes the first 12 are the IV, the last 16 the tag,
// and the 2 from offset 12 the body.
std::string open(const std::string& key, const std::string& sealed) {
  // Also keeps the unsigned subtraction below from wrapping; exactly 28 bytes pass and give an
  // empty body.
  if (sealed.size() < kIvBytes + kTagBytes) throw std::runtime_error("credentials file is too short");
  const std::string iv = sealed.substr(0, kIvBytes);
  const std::string body = sealed.substr(kIvBytes, sealed.size() - kIvBytes - kTagBytes);
  std::string tag = sealed.substr(sealed.size() - kTagBytes);
  CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  std::string out(body.size() + 16, '\0');
  int length = 0;
  auto* k = reinterpret_cast<const unsigned char*>(key.data());
  auto* v = reinterpret_cast<const unsigned char*>(iv.data());
  if (!context || EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, k, v) != 1 ||
      EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(out.data()), &length,
                        reinterpret_cast<const unsigned char*>(body.data()), static_cast<int>(body.size())) != 1 ||
      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) != 1) {
    throw std::runtime_error("decryption failed");
  }
  int total = length;
  // This call is the one that checks the tag, which therefore has to be set before it. Until it
  // succeeds the bytes in out are unverified and must not be returned.
  if (EVP_DecryptFinal_ex(context.get(), reinterpret_cast<unsigned char*>(out.data()) + total, &length) != 1) {
    throw std::runtime_error("credentials file was changed or its key does not match");
  }
  total += length;
  out.resize(static_cast<std::size_t>(total));
  return out;
}

}  // namespace

EncryptedFileCredentialStore::EncryptedFileCredentialStore(std::string folder) : folder_(std::move(folder)) {}

// A key of the wrong size is an error and not a reason to make a new one, since a new key could
// not open data already sealed with the old.
std::string EncryptedFileCredentialStore::key() {
  if (base::pathExists(keyPath())) {
    std::string bytes = base::readFile(keyPath());
    if (bytes.size() == kKeyBytes) return bytes;
    throw std::runtime_error("credentials key has the wrong size");
  }
  base::makeDirectories(folder_);
  ::chmod(folder_.c_str(), 0700);
  const std::string bytes = randomBytes(kKeyBytes);
  // Made with 0600 from the start, so the key is never readable by others even for a moment.
  const int fd = ::open(keyPath().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  // O_EXCL makes the open fail when the file has appeared since the check above, so a key just
  // made by another process is not overwritten.
  if (fd < 0) throw std::runtime_error("cannot create the credentials key");
  // A short write counts as a failure, and fsync comes before the key is returned and anything is
  // sealed with it.
  const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()) && ::fsync(fd) == 0;
  ::close(fd);
  if (!written) throw std::runtime_error("cannot write the credentials key");
  return bytes;
}

std::map<std::string, std::string> EncryptedFileCredentialStore::load() {
  std::map<std::string, std::string> entries;
  if (!base::pathExists(dataPath())) return entries;
  const base::Json json = base::parseJson(open(key(), base::readFile(dataPath())));
  for (const auto& [name, value] : json.items()) {
    if (value.is_string()) entries[name] = value.get<std::string>();
  }
  return entries;
}

void EncryptedFileCredentialStore::save(const std::map<std::string, std::string>& entries) {
  base::Json json = base::Json::object();
  for (const auto& [name, value] : entries) json[name] = value;
  const std::string sealed = seal(key(), base::writeCompactJson(json));
  base::writeFileAtomically(dataPath(), sealed);
  ::chmod(dataPath().c_str(), 0600);
}

base::Future<std::optional<std::string>> EncryptedFileCredentialStore::get(const std::string& name) {
  try {
    const std::map<std::string, std::string> entries = load();
    auto found = entries.find(name);
    if (found != entries.end()) return base::makeReadyFuture(std::optional<std::string>(found->second));
  } catch (...) {
    // A damaged file is no missing entry: the caller must not write over what it could not read.
    reportStoreFailure(kStoreName, "get");
    return base::makeFailedFuture<std::optional<std::string>>(std::current_exception());
  }
  return base::makeReadyFuture(std::optional<std::string>());
}

base::Future<void> EncryptedFileCredentialStore::set(const std::string& name, const std::optional<std::string>& value) {
  try {
    // When load throws, save is not reached, so a file that could not be read stays as it is.
    std::map<std::string, std::string> entries = load();
    if (value) entries[name] = *value;
    else if (!entries.erase(name)) return base::makeReadyFuture();
    save(entries);
  } catch (...) {
    reportStoreFailure(kStoreName, "set");
  }
  return base::makeReadyFuture();
}

}  // namespace tovik::app
