#include "tools/build_settings/settings_block_writer.h"

#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <stdexcept>

#include "base/json/json.h"

namespace tovik::tools {

namespace {

using KeyHandle = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;
using ContextHandle = std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)>;

[[noreturn]] void fail(const char* what) {
  char text[256];
  ERR_error_string_n(ERR_get_error(), text, sizeof text);
  throw std::runtime_error(std::string(what) + ": " + text);
}

KeyHandle makeKeyPair(int bits) {
  ContextHandle context(EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), &EVP_PKEY_CTX_free);
  EVP_PKEY* key = nullptr;
  if (!context || EVP_PKEY_keygen_init(context.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_keygen_bits(context.get(), bits) <= 0 ||
      EVP_PKEY_generate(context.get(), &key) <= 0) {
    fail("Cannot make a key pair");
  }
  return KeyHandle(key, &EVP_PKEY_free);
}

std::vector<std::uint8_t> encipher(EVP_PKEY* key, const std::string& text) {
  const std::size_t blockSize = static_cast<std::size_t>(EVP_PKEY_get_size(key));
  const std::size_t chunk = blockSize - 11;
  std::vector<std::uint8_t> payload;
  for (std::size_t at = 0; at < text.size() || (at == 0 && text.empty()); at += chunk) {
    const std::string part = text.substr(at, chunk);
    ContextHandle context(EVP_PKEY_CTX_new(key, nullptr), &EVP_PKEY_CTX_free);
    // Signing without a digest is the raw private-key operation with block type 1 padding.
    if (!context || EVP_PKEY_sign_init(context.get()) <= 0 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0) {
      fail("Cannot encipher");
    }
    std::vector<std::uint8_t> block(blockSize);
    std::size_t length = block.size();
    if (EVP_PKEY_sign(context.get(), block.data(), &length,
                      reinterpret_cast<const unsigned char*>(part.data()), part.size()) <= 0) {
      fail("Cannot encipher");
    }
    payload.insert(payload.end(), block.begin(), block.begin() + static_cast<std::ptrdiff_t>(length));
    if (text.empty()) break;
  }
  return payload;
}

std::vector<std::uint8_t> publicKeyDer(EVP_PKEY* key) {
  unsigned char* der = nullptr;
  const int length = i2d_PublicKey(key, &der);
  if (length <= 0) fail("Cannot write the public key");
  std::vector<std::uint8_t> bytes(der, der + length);
  OPENSSL_free(der);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> SettingsBlockWriter::writeText(const std::string& text, int keyBits) {
  KeyHandle key = makeKeyPair(keyBits);
  std::vector<std::uint8_t> block = encipher(key.get(), text);
  const std::vector<std::uint8_t> publicKey = publicKeyDer(key.get());
  block.insert(block.end(), publicKey.begin(), publicKey.end());
  block.push_back(static_cast<std::uint8_t>(publicKey.size() >> 8));
  block.push_back(static_cast<std::uint8_t>(publicKey.size() & 0xff));
  return block;
}

std::vector<std::uint8_t> SettingsBlockWriter::write(const base::Json& settings, int keyBits) {
  if (!settings.is_object()) throw std::invalid_argument("The build settings must be a JSON object");
  if (settings.contains("buildPrivateKey")) {
    throw std::invalid_argument(
        "buildPrivateKey is not a build setting: the program would carry it readably; put it in the file "
        "named by "
        "TOVIK_BUILD_PRIVATE_KEY_FILE on the machine instead");
  }
  return writeText(base::writeCompactJson(settings), keyBits);
}

std::string SettingsBlockWriter::cppSource(const std::vector<std::uint8_t>& block) {
  std::string source =
      "// Written by tools/build_settings at build time; not to be edited.\n"
      "#include \"app/build_settings/settings_block.h\"\n\n"
      "namespace tovik::app {\n\nnamespace {\nconstexpr std::uint8_t kBlock[] = {";
  for (std::size_t i = 0; i < block.size(); ++i) {
    if (i % 16 == 0) source += "\n   ";
    source += " " + std::to_string(block[i]) + ",";
  }
  source +=
      "\n};\n}  // namespace\n\n"
      "std::span<const std::uint8_t> compiledSettingsBlock() { return kBlock; }\n\n"
      "}  // namespace tovik::app\n";
  return source;
}

}  // namespace tovik::tools
