/*
 * Compares this code with a node implementation of the same formats, run as a child process. One
 * test has both sides write the same values as canonical JSON and compares the text. The other
 * lets node seal and sign a revision for a build key made here, then verifies the manifest, opens
 * the project key and restores the files, in that order. Data passes through files in a temporary
 * folder and the peer's printed output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/tests/support/node_peers.h"
#include "platform/content_crypto/canonical_json.h"
#include "platform/content_crypto/content_hash.h"
#include "platform/content_crypto/content_keys.h"
#include "platform/content_crypto/signed_revision_manifest.h"
#include "tools/content_signer/signer_keys.h"

namespace tovik::platform {
namespace node_peer_test {

// Standard base64 with padding. The bytes "ab" are 0x61 0x62, whose bits split into 24, 22 and 8,
// giving "YWI" and one "=" to fill the group.
std::string base64(const std::string& bytes) {
  static const char* kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::size_t i = 0;
  // Written as i + 2 < size because size() is unsigned: subtracting 2 from a shorter input would
  // wrap to a huge number.
  for (; i + 2 < bytes.size(); i += 3) {
    // Without the casts a byte from 0x80 up could be negative where char is signed, and its sign
    // bits would spill over the neighbouring bytes.
    const unsigned v = (static_cast<unsigned char>(bytes[i]) << 16) |
                       (static_cast<unsigned char>(bytes[i + 1]) << 8) |
                       static_cast<unsigned char>(bytes[i + 2]);
    for (int s = 18; s >= 0; s -= 6) out += kAlphabet[(v >> s) & 63];
  }
  // One byte left gives two letters and "==", two bytes give three letters and "=".
  if (i < bytes.size()) {
    unsigned v = static_cast<unsigned char>(bytes[i]) << 16;
    if (i + 1 < bytes.size()) v |= static_cast<unsigned char>(bytes[i + 1]) << 8;
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += i + 1 < bytes.size() ? kAlphabet[(v >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

TEST(NodePeers, CanonicalBytesEqualTheRfc8785Packages) {
  base::EventLoop loop;
  base::TempDir folder("tovik-canonical");
  const std::string table = R"([
    {"b": 1, "a": [true, false, null], "": "empty key"},
    {"😀": "non-BMP key", "\uffff": "last BMP", "é": 1, "z": 2},
    {"text": "line\n\ttab \"quote\" back\\slash \u0001 \u001f \u007f", "slash": "a/b"},
    {"Кириллица": "привет, мир", "ж": ["ё", "Ё"]},
    [0, -7, 9007199254740991, "x", {"nested": {"b": {}, "a": []}}],
    "only a string with 𝄞 and \u2028"
  ])";
  base::writeFileAtomically(folder.file("values.json"), table);
  const std::string expected =
      node_peers::runPeer("platform", "content_peer.mjs", {"canonical", folder.file("values.json")});
  std::string ours;
  for (const base::Json& value : base::parseJson(table)) ours += canonicalJson(value) + "\n";
  EXPECT_EQ(ours, expected);
}

TEST(NodePeers, ARevisionSealedAndSignedByNodeRestoresByteForByte) {
  base::EventLoop loop;
  base::TempDir folder("tovik-node-revision");
  const X25519KeyPair build = X25519KeyPair::fromSeed(content_signer::randomBytes(32));
  std::string binary;
  // Since 31 is odd, the pattern passes through all 256 byte values before repeating, zero bytes
  // and invalid UTF-8 included.
  for (int i = 0; i < 70000; ++i) binary += static_cast<char>((i * 31) % 256);
  struct File {
    std::string path, content, codec;
    bool encrypted;
  };
  const std::vector<File> files = {{"main.tovik", "Column { Text(\"привет\") }", "deflate", true},
                                   {"images/raw.bin", binary, "none", true},
                                   {"fonts/plain.txt", "not secret", "none", false},
                                   {"empty.tovik", "", "deflate", true}};
  base::Json request = {{"out", folder.file("revision")},
                        {"projectId", "studio"},
                        {"revisionId", "node-1"},
                        {"revision", 3},
                        {"buildPublicKey", hex(build.publicKey)},
                        {"files", base::Json::array()}};
  for (const File& file : files) {
    request["files"].push_back({{"path", file.path},
                                {"content", base64(file.content)},
                                {"codec", file.codec},
                                {"encrypted", file.encrypted}});
  }
  base::writeFileAtomically(folder.file("request.json"), base::writeCompactJson(request));
  // The peer leaves the manifest and blobs in the output folder and prints the root's id and
  // public key, which become the trusted root below.
  const base::Json trust = base::parseJson(
      node_peers::runPeer("platform", "content_peer.mjs", {"sign", folder.file("request.json")}));

  const SignedRevisionManifest manifest = SignedRevisionManifest::fromJson(
      base::parseJson(base::readFile(folder.file("revision/.manifest.json"))));
  const TrustedRoots roots{{trust["rootId"], *unhex(trust["rootPublicKey"].get<std::string>())}};
  const ManifestCheck check = verifyManifest(manifest, roots);
  ASSERT_EQ(check.verdict, ManifestVerdict::valid);
  const std::vector<std::uint8_t> projectKey = openProjectKey(build, manifest.payload.sealedProjectKey);
  // An assertion, not an expectation, because the loop uses one index for both lists and relies on
  // node keeping the order of the request.
  ASSERT_EQ(manifest.payload.files.size(), files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    const std::vector<std::uint8_t> blob = base::readFileBytes(folder.file("revision/" + files[i].path));
    const std::vector<std::uint8_t> restored = restoreFile(blob, manifest.payload.files[i], projectKey);
    EXPECT_EQ(std::string(restored.begin(), restored.end()), files[i].content) << files[i].path;
  }
  // A root node did not sign is not trusted.
  EXPECT_EQ(
      verifyManifest(manifest, {{trust["rootId"], content_signer::Ed25519Key::generate().publicKey}}).verdict,
      ManifestVerdict::badChain);
}

}  // namespace node_peer_test
}  // namespace tovik::platform
