/*
 * Decodes a binary settings block into a JSON object. The block is laid out as RSA-processed
 * payload, then a DER public key, then the key's length, so it is read from the end backwards. The
 * key is parsed into modulus and exponent, rebuilt as an OpenSSL key and used to recover the
 * payload one key-sized piece at a time. The joined pieces must form UTF-8 JSON. Each stage throws
 * on failure and outer stages prefix the message, until decode() turns it into a StateError.
 */
#include "app/build_settings/settings_block.h"

#include <openssl/core_names.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "app/logging/state_error.h"
#include "base/json/json.h"
#include "base/text/utf8.h"

namespace tovik::app {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Both numbers are big-endian bytes without the DER sign byte, the form BN_bin2bn() reads.
struct PublicKeyNumbers {
  Bytes modulus;
  Bytes exponent;
};

// One DER element: its tag and the span of its contents.
struct DerElement {
  std::uint8_t tag = 0;
  std::span<const std::uint8_t> contents;
  // Index just past the element, counted in the span given to readDer(), so it serves as the start
  // of the next sibling.
  std::size_t end = 0;
};

DerElement readDer(std::span<const std::uint8_t> bytes, std::size_t at) {
  if (at + 2 > bytes.size()) throw std::runtime_error("Invalid DER: truncated element");
  DerElement element;
  element.tag = bytes[at];
  std::size_t length = bytes[at + 1];
  std::size_t offset = at + 2;
  // A set high bit means the low seven bits count the length bytes that follow. 82 01 0A has two
  // of them and gives 0x010A, or 266 bytes of contents.
  if (length & 0x80) {
    const std::size_t count = length & 0x7f;
    // A count of 0 is the indefinite form, which DER does not allow. The limit of 4 bounds the
    // length before it is added to the offset.
    if (count == 0 || count > 4 || offset + count > bytes.size())
      throw std::runtime_error("Invalid DER: bad length");
    length = 0;
    for (std::size_t i = 0; i < count; ++i) length = length << 8 | bytes[offset + i];
    offset += count;
  }
  if (offset + length > bytes.size()) throw std::runtime_error("Invalid DER: truncated element");
  element.contents = bytes.subspan(offset, length);
  element.end = offset + length;
  return element;
}

Bytes unsignedNumber(std::span<const std::uint8_t> contents) {
  // DER puts a zero byte before a positive integer whose top bit is set, so a 256-byte modulus can
  // arrive as 257 bytes. A lone zero byte is kept, as it is the value itself.
  if (contents.size() >= 2 && contents[0] == 0) contents = contents.subspan(1);
  return Bytes(contents.begin(), contents.end());
}

std::size_t bitLength(const Bytes& number) {
  std::size_t i = 0;
  while (i < number.size() && number[i] == 0) ++i;
  if (i == number.size()) return 0;
  // Whole bytes below the first non-zero one count 8 bits each, and the loop adds the used bits of
  // that byte: 01 00 gives 8 + 1 = 9.
  std::size_t bits = (number.size() - i - 1) * 8;
  for (std::uint8_t top = number[i]; top; top >>= 1) ++bits;
  return bits;
}

PublicKeyNumbers readPublicKey(std::span<const std::uint8_t> key) {
  if (key.empty()) throw std::runtime_error("Key bytes are empty");
  const DerElement sequence = readDer(key, 0);
  std::vector<DerElement> elements;
  // Any other outer tag leaves the list empty, so it is reported below as 0 elements.
  if (sequence.tag == 0x30) {
    for (std::size_t at = 0; at < sequence.contents.size();) {
      elements.push_back(readDer(sequence.contents, at));
      at = elements.back().end;
    }
  }
  if (elements.size() < 2) {
    throw std::runtime_error("Invalid ASN.1 structure: expected at least 2 elements, got " +
                             std::to_string(elements.size()) +
                             ". Key bytes length: " + std::to_string(key.size()));
  }
  // This accepts the bare form with modulus and exponent directly in the sequence. A key wrapped
  // with an algorithm identifier begins with a nested sequence and fails here.
  if (elements[0].tag != 0x02 || elements[1].tag != 0x02) {
    throw std::runtime_error("Invalid ASN.1 structure: modulus and exponent must be integers");
  }
  PublicKeyNumbers numbers{unsignedNumber(elements[0].contents), unsignedNumber(elements[1].contents)};
  const std::size_t bits = bitLength(numbers.modulus);
  // The division rounds down, so a 2047-bit modulus counts as 255 bytes and is refused.
  if (bits / 8 != SettingsBlock::kKeySize) {
    throw std::runtime_error("Unexpected key size: " + std::to_string(bits / 8) +
                             " bytes (expected 256 for 2048-bit key). Modulus bit length: " +
                             std::to_string(bits) + ", Key bytes length: " + std::to_string(key.size()));
  }
  return numbers;
}

std::string openSslError() {
  // This takes the oldest queued error, and the rest are cleared below so that a later failure
  // does not report them. An empty queue gives the general text.
  const unsigned long code = ERR_get_error();
  if (!code) return "the cipher refused the block";
  char text[256];
  ERR_error_string_n(code, text, sizeof text);
  ERR_clear_error();
  return text;
}

using KeyHandle = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

KeyHandle makeKey(const PublicKeyNumbers& numbers) {
  // The builder keeps references to these numbers until OSSL_PARAM_BLD_to_param() runs, so both
  // must stay alive at least that long.
  std::unique_ptr<BIGNUM, decltype(&BN_free)> n(
      BN_bin2bn(numbers.modulus.data(), static_cast<int>(numbers.modulus.size()), nullptr), &BN_free);
  std::unique_ptr<BIGNUM, decltype(&BN_free)> e(
      BN_bin2bn(numbers.exponent.data(), static_cast<int>(numbers.exponent.size()), nullptr), &BN_free);
  std::unique_ptr<OSSL_PARAM_BLD, decltype(&OSSL_PARAM_BLD_free)> builder(OSSL_PARAM_BLD_new(),
                                                                          &OSSL_PARAM_BLD_free);
  OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_N, n.get());
  OSSL_PARAM_BLD_push_BN(builder.get(), OSSL_PKEY_PARAM_RSA_E, e.get());
  std::unique_ptr<OSSL_PARAM, decltype(&OSSL_PARAM_free)> params(OSSL_PARAM_BLD_to_param(builder.get()),
                                                                 &OSSL_PARAM_free);
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
      EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr), &EVP_PKEY_CTX_free);
  EVP_PKEY* key = nullptr;
  if (!context || EVP_PKEY_fromdata_init(context.get()) <= 0 ||
      EVP_PKEY_fromdata(context.get(), &key, EVP_PKEY_PUBLIC_KEY, params.get()) <= 0) {
    throw std::runtime_error(openSslError());
  }
  return KeyHandle(key, &EVP_PKEY_free);
}

Bytes recover(EVP_PKEY* key, std::span<const std::uint8_t> block) {
  std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(EVP_PKEY_CTX_new(key, nullptr),
                                                                      &EVP_PKEY_CTX_free);
  // Recovery applies the public key and yields the data that was signed. The padding mode must be
  // set after the init call, which prepares the context for this operation.
  if (!context || EVP_PKEY_verify_recover_init(context.get()) <= 0 ||
      EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) <= 0) {
    throw std::runtime_error(openSslError());
  }
  Bytes out(SettingsBlock::kKeySize);
  std::size_t length = out.size();
  if (EVP_PKEY_verify_recover(context.get(), out.data(), &length, block.data(), block.size()) <= 0) {
    throw std::runtime_error(openSslError());
  }
  // Padding takes at least 11 bytes, so a 256-byte block yields at most 245; `length` holds the
  // actual size after the call.
  out.resize(length);
  return out;
}

Bytes decipher(const PublicKeyNumbers& numbers, std::span<const std::uint8_t> payload) {
  // Every piece passed to recover() must be exactly one key long. An empty payload passes this
  // test and gives empty text.
  if (payload.size() % SettingsBlock::kKeySize != 0) {
    throw std::runtime_error("Invalid encrypted data length: " + std::to_string(payload.size()) +
                             " is not a multiple of keySize " + std::to_string(SettingsBlock::kKeySize));
  }
  try {
    KeyHandle key = makeKey(numbers);
    Bytes text;
    for (std::size_t at = 0; at < payload.size(); at += SettingsBlock::kKeySize) {
      const Bytes part = recover(key.get(), payload.subspan(at, SettingsBlock::kKeySize));
      text.insert(text.end(), part.begin(), part.end());
    }
    return text;
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("Failed to decrypt data: ") + error.what());
  }
}

base::Json loadSettings(std::span<const std::uint8_t> block) {
  const std::size_t total = block.size();
  std::size_t keyLength = total >= SettingsBlock::kLengthBytes
                              ? static_cast<std::size_t>(block[total - 2]) << 8 | block[total - 1]
                              : (total == 1 ? block[0] : 0);
  if (keyLength + SettingsBlock::kLengthBytes > total) {
    throw std::runtime_error("Invalid data format: insufficient bytes. Total: " + std::to_string(total) +
                             ", keyLength: " + std::to_string(keyLength));
  }
  // With 784 bytes in total and a 270-byte key, the key starts at 784 - 2 - 270 = 512, which
  // leaves two 256-byte pieces of payload before it.
  const std::size_t keyStart = total - SettingsBlock::kLengthBytes - keyLength;
  const std::span<const std::uint8_t> keyBytes = block.subspan(keyStart, keyLength);
  if (keyBytes.size() != keyLength) {
    throw std::runtime_error("Invalid key bytes length: expected " + std::to_string(keyLength) + ", got " +
                             std::to_string(keyBytes.size()) + ". keyStartIndex: " +
                             std::to_string(keyStart) + ", bytes.length: " + std::to_string(total));
  }
  PublicKeyNumbers numbers;
  try {
    numbers = readPublicKey(keyBytes);
  } catch (const std::exception& error) {
    throw std::runtime_error(std::string("Failed to decode public key: ") + error.what());
  }
  const Bytes text = decipher(numbers, block.subspan(0, keyStart));
  const std::string json(text.begin(), text.end());
  // The check needs the joined text, since a multi-byte character may be split between two pieces.
  if (!base::isValidUtf8(json)) throw std::runtime_error("The settings are not UTF-8 text");
  base::Json settings = base::parseJson(json);
  if (!settings.is_object()) throw std::runtime_error("The settings are not a JSON object");
  return settings;
}

}  // namespace

base::Json SettingsBlock::decode(std::span<const std::uint8_t> block) {
  try {
    return loadSettings(block);
  } catch (const std::exception& error) {
    // Callers see a single exception type, with the stages readable in order, as in "Failed to
    // load table data: Failed to decode public key: Invalid DER: bad length".
    throw StateError(std::string("Failed to load table data: ") + error.what());
  }
}

}  // namespace tovik::app
