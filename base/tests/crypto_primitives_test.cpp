/*
 * Checks the crypto helpers against fixed expected values where the output is determined, and by
 * shape and difference where it is random. Inputs written as hex go through fromHex, and byte
 * results come back through hexOf to be compared as text. The file hash is compared with the
 * in-memory hash of the same bytes.
 */
#include "base/crypto/crypto_primitives.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/crypto/sha256.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"

namespace base::crypto {
namespace crypto_primitives_test {

std::vector<std::uint8_t> fromHex(const std::string& text) {
  std::vector<std::uint8_t> bytes;
  // Stops before an unpaired last digit, so "abc" gives the single byte 0xab and an empty text
  // gives no bytes.
  for (std::size_t i = 0; i + 1 < text.size(); i += 2)
    bytes.push_back(std::stoi(text.substr(i, 2), nullptr, 16));
  return bytes;
}

TEST(CryptoPrimitives, PublishedVectorsOfEd25519X25519AndHkdfHold) {
  // RFC 8032, 7.1 test 1.
  const auto publicKey = fromHex("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
  auto signature = fromHex(
      "e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33bacc61e39701cf9b46bd25bf5"
      "f0595bbe24"
      "655141438e7a100b");
  EXPECT_TRUE(ed25519Verify(publicKey, {}, signature));
  // Flips the lowest bit of the first byte, 0xe5 to 0xe4; one changed bit must be enough to fail.
  signature[0] ^= 1;
  EXPECT_FALSE(ed25519Verify(publicKey, {}, signature));
  // A key one byte short of 32 has to be refused with false, not with an exception.
  EXPECT_FALSE(ed25519Verify(std::vector<std::uint8_t>(31), {}, signature));

  // RFC 7748, 6.1.
  const auto alice = fromHex("77076d0a7318a57d3c16c17251b26645df4c2f87ebc0992ab177fba51db92c2a");
  const auto bobPublic = fromHex("de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f");
  EXPECT_EQ(hexOf(x25519PublicKey(alice)),
            "8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a");
  EXPECT_EQ(hexOf(x25519Shared(alice, bobPublic)),
            "4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742");

  // RFC 5869, test cases 1 and 3 (no salt, no info).
  const std::vector<std::uint8_t> ikm(22, 0x0b);
  // 42 bytes need two SHA-256 outputs of 32, the second cut to 10, so this covers both chaining
  // and truncation.
  EXPECT_EQ(
      hexOf(hkdfSha256(ikm, fromHex("000102030405060708090a0b0c"), fromHex("f0f1f2f3f4f5f6f7f8f9"), 42)),
      "3cb25f25faacd57a90434f64d0362f2a2d2d0a90cf1a5a4c5db02d56ecc4c5bf34007208d5b887185865");
  EXPECT_EQ(hexOf(hkdfSha256(ikm, {}, {}, 42)),
            "8da4e775a563c18f715f802a063c5a31b8a11f5c5ee1879ec3454e5f3c738d2d9d201395faa4b61a96c8");
}

TEST(CryptoPrimitives, RandomHexIsTwoLowercaseDigitsAByteAndDiffersEachTime) {
  const std::string first = randomHex(16);
  EXPECT_EQ(first.size(), 32u);
  EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos) << first;
  EXPECT_NE(first, randomHex(16));
  EXPECT_EQ(randomHex(32).size(), 64u);
}

TEST(Sha256, AFileHashesAsItsBytesAcrossReadBlocksAndAMissingFileThrows) {
  TempDir folder("tovik-sha256");
  std::string content(200000, '\0');
  // The cast keeps the low byte: i = 37 gives 259, stored as 3. Neighbouring bytes differ, so a
  // shifted or dropped byte changes the hash.
  for (std::size_t i = 0; i < content.size(); ++i) content[i] = static_cast<char>(i * 7);
  writeFileAtomically(folder.file("big"), content);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(content.data());
  EXPECT_EQ(sha256OfFile(folder.file("big")), sha256Of({bytes, content.size()}));
  writeFileAtomically(folder.file("empty"), "");
  EXPECT_EQ(hexOf(sha256OfFile(folder.file("empty"))),
            "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_ANY_THROW(sha256OfFile(folder.file("missing")));
}

}  // namespace crypto_primitives_test
}  // namespace base::crypto
