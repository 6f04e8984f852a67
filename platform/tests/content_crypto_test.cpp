/*
 * Checks the chain that takes published content from a signed manifest back to plain files: hex
 * and hashes, canonical JSON, certificate and manifest verdicts, sealed project keys and file
 * restoring. RevisionSigner plays the publishing side and makes valid material, which the tests
 * then damage one part at a time. Verification reports problems as verdicts, whereas opening keys
 * and restoring files throws ContentCryptoException, whose exact text is compared. Several cases
 * also fix the order of the checks, since a damaged input often breaks more than one rule.
 */
#include <gtest/gtest.h>

#include "base/json/json.h"
#include "platform/content_crypto/canonical_json.h"
#include "platform/content_crypto/content_crypto_exception.h"
#include "platform/content_crypto/content_hash.h"
#include "platform/content_crypto/content_keys.h"
#include "platform/content_crypto/signed_revision_manifest.h"
#include "tools/content_signer/revision_signer.h"

namespace tovik::platform {
namespace content_crypto_test {

using content_signer::Bytes;
using content_signer::RevisionSigner;

// Turns a thrown ContentCryptoException into its message and a normal return into "no failure".
// Exceptions of other types pass through and fail the test.
std::string cryptoFailure(const std::function<void()>& action) {
  try {
    action();
  } catch (const ContentCryptoException& error) {
    return error.message();
  }
  return "no failure";
}

TEST(ContentHash, HexAndUnhexReadEitherCaseAndRefuseWhatIsNotHex) {
  EXPECT_EQ(hex(Bytes{10, 255}), "0aff");
  EXPECT_EQ(unhex("0AfF"), (Bytes{10, 255}));
  // Refused in turn: nothing at all, an odd number of digits, and letters outside a to f in both
  // places or only in the second.
  for (const char* bad : {"", "abc", "zz", "0g"}) EXPECT_FALSE(unhex(bad)) << bad;
  EXPECT_EQ(hex(sha256Of(Bytes{})), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
}

TEST(CanonicalJson, SortsKeysEscapesOnlyWhatJsonNeedsAndRefusesFractions) {
  const base::Json map = base::parseJson(R"({"b":[3,1],"aa":true,"a":null})");
  EXPECT_EQ(canonicalJson(map), R"({"a":null,"aa":true,"b":[3,1]})");
  const base::Json text = base::Json("line\n\"q\" ж/\x01");
  EXPECT_EQ(canonicalJson(text), "\"line\\n\\\"q\\\" ж/\\u0001\"");
  // Two quotes plus the two UTF-8 bytes of the letter.
  EXPECT_EQ(canonicalJsonBytes(base::Json("ж")).size(), 4u);
  EXPECT_EQ(canonicalJson(base::Json(-7)), "-7");
  EXPECT_THROW(canonicalJson(base::Json(1.5)), std::invalid_argument);
}

// The signer and the issue time come before the built revision because its initializer uses both.
// Tests copy built.manifest before changing it.
class SignedManifest : public ::testing::Test {
 protected:
  RevisionSigner signer;
  ContentTime issued = RevisionSigner::now();
  content_signer::BuiltRevision built =
      signer.build("studio", "r1", 1, {{"tovik/main.tovik", "Text \"hi\"\n"}}, issued);
};

TEST_F(SignedManifest, ValidManifestRoundTripsThroughItsJson) {
  const SignedRevisionManifest read = SignedRevisionManifest::fromJson(base::parseJson(built.manifestText()));
  const ManifestCheck check = verifyManifest(read, signer.roots());
  ASSERT_EQ(check.verdict, ManifestVerdict::valid);
  EXPECT_EQ(check.payload->revisionId, "r1");
  EXPECT_EQ(check.payload->files.size(), 1u);
}

TEST_F(SignedManifest, TamperedPayloadSignatureOrChainIsRefused) {
  SignedRevisionManifest tampered = built.manifest;
  // The payload said revision 1 when it was signed, so the old signature no longer matches.
  tampered.payload.revision = 2;
  EXPECT_EQ(verifyManifest(tampered, signer.roots()).verdict, ManifestVerdict::badSignature);

  tampered = built.manifest;
  // An empty signature is a matter of form, so the verdict is malformed and not badSignature.
  tampered.signature.clear();
  EXPECT_EQ(verifyManifest(tampered, signer.roots()).verdict, ManifestVerdict::malformed);

  tampered = built.manifest;
  tampered.chain.clear();
  // A bad chain gives the manifest one general verdict; the precise reason is in the nested chain
  // check.
  const ManifestCheck noChain = verifyManifest(tampered, signer.roots());
  EXPECT_EQ(noChain.verdict, ManifestVerdict::badChain);
  EXPECT_EQ(noChain.chain->verdict, ChainVerdict::malformed);

  // The key is the right one but is listed under another id, so the certificate's issuer is not
  // found among the roots.
  EXPECT_EQ(verifyChain(issued, built.manifest.chain, {{"other", signer.root.publicKey}}).verdict,
            ChainVerdict::untrustedRoot);
  // Here the leaf is signed with a stranger's key, while the root looked up for it is the real
  // one.
  const auto impostor = content_signer::Ed25519Key::generate();
  EXPECT_EQ(verifyChain(issued, {signer.leafCertificate(issued, issued, &impostor)}, signer.roots()).verdict,
            ChainVerdict::badSignature);
}

TEST_F(SignedManifest, ChainChecksKeySizesBeforeSignaturesAndTimesInclusively) {
  SigningCertificate shortKey = signer.leafCertificate(issued, issued);
  // Shortening the key also spoils the certificate's signature, so getting malformed shows that
  // the size is checked first.
  shortKey.subjectPublicKey.pop_back();
  EXPECT_EQ(verifyChain(issued, {shortKey}, signer.roots()).verdict, ChainVerdict::malformed);

  // The certificate is valid from one hour before issued up to issued itself. The end still counts
  // as valid, one microsecond later is expired, and two hours earlier lies an hour before the
  // start.
  const SigningCertificate endsNow = signer.leafCertificate(issued - std::chrono::hours(1), issued);
  EXPECT_EQ(verifyChain(issued, {endsNow}, signer.roots()).verdict, ChainVerdict::valid);
  EXPECT_EQ(verifyChain(issued + std::chrono::microseconds(1), {endsNow}, signer.roots()).verdict,
            ChainVerdict::expired);
  EXPECT_EQ(verifyChain(issued - std::chrono::hours(2), {endsNow}, signer.roots()).verdict,
            ChainVerdict::notYetValid);
}

TEST_F(SignedManifest, WrongTypesThrowAndUnknownCodecsAreSignedAsUnknown) {
  base::Json json = base::parseJson(built.manifestText());
  // A number where a file object belongs is an error for the parser, unlike the unfamiliar codec
  // name below, which is accepted.
  json["files"] = base::Json::array({1});
  EXPECT_THROW(SignedRevisionManifest::fromJson(json), std::invalid_argument);
  json = base::parseJson(built.manifestText());
  json["files"][0]["codec"] = "brotli";
  const SignedRevisionManifest read = SignedRevisionManifest::fromJson(json);
  // The unfamiliar name is not kept: the codec becomes an empty optional and is written back as
  // "unknown".
  EXPECT_FALSE(read.payload.files[0].codec);
  EXPECT_EQ(read.payload.toJson()["files"][0]["codec"], "unknown");
  EXPECT_FALSE(read.payload.toJson()["files"][0].contains("encrypted"));
}

TEST(ContentKeys, SealedKeysOpenOnlyForTheirBuild) {
  RevisionSigner signer;
  const X25519KeyPair keys = X25519KeyPair::fromSeed(signer.buildPrivateKey);
  const Bytes oneByte{42};
  const Bytes sealed = content_signer::sealFor(keys.publicKey, oneByte);
  // One byte of content makes 49 sealed bytes, so sealing adds 48. Cutting one off leaves 48,
  // which is refused for its length before any decryption.
  ASSERT_EQ(sealed.size(), 49u);
  EXPECT_EQ(openProjectKey(keys, sealed), oneByte);
  EXPECT_EQ(cryptoFailure([&] { openProjectKey(keys, Bytes(sealed.begin(), sealed.end() - 1)); }),
            "sealed key is too short to be one");
  const X25519KeyPair other = X25519KeyPair::fromSeed(content_signer::randomBytes(32));
  // A wrong private key and a changed byte give the same message, so callers cannot tell the two
  // apart by it.
  EXPECT_EQ(cryptoFailure([&] { openProjectKey(other, sealed); }), "sealed key failed authentication");
  Bytes flipped = sealed;
  flipped[40] ^= 1;
  EXPECT_EQ(cryptoFailure([&] { openProjectKey(keys, flipped); }), "sealed key failed authentication");
}

TEST(ContentKeys, RestoreFileDecryptsInflatesAndChecksEveryHash) {
  RevisionSigner signer;
  // The entries cover the default codec, an encrypted file stored without deflating, and an
  // unencrypted one. The manifest lists files in the order given here, which the indexes below
  // rely on.
  const auto built = signer.build("studio", "r1", 1,
                                  {{"a.tovik", "deflated text"},
                                   {"b.bin", "packed", ContentCodec::packed},
                                   {"c.png", "plain", ContentCodec::deflate, false}});
  const auto& files = built.manifest.payload.files;
  EXPECT_EQ(restoreFile(built.blobs.at("a.tovik"), files[0], signer.projectKey),
            content_signer::bytesOf("deflated text"));
  EXPECT_EQ(restoreFile(built.blobs.at("b.bin"), files[1], signer.projectKey),
            content_signer::bytesOf("packed"));
  // A plain entry is returned as stored, whatever its codec says.
  EXPECT_EQ(restoreFile(built.blobs.at("c.png"), files[2], signer.projectKey),
            content_signer::bytesOf("plain"));

  ManifestFile unknown = files[2];
  // An empty codec is refused even though this entry is unencrypted and its blob and hash are
  // still right.
  unknown.codec.reset();
  EXPECT_EQ(cryptoFailure([&] { restoreFile(built.blobs.at("c.png"), unknown, signer.projectKey); }),
            "unknown codec: this build cannot read the file");
  EXPECT_EQ(cryptoFailure([&] {
              // With no encryption there is no authentication tag either, so the declared hash is
              // what catches a wrong blob.
              restoreFile(Bytes{1, 2}, files[2], signer.projectKey);
            }),
            "unencrypted asset does not match the hash the manifest declared");
  // An AES-GCM tag takes 16 bytes, so 15 cannot hold even an empty file.
  EXPECT_EQ(cryptoFailure([&] { restoreFile(Bytes(15), files[0], signer.projectKey); }),
            "blob is shorter than its authentication tag");
  Bytes tampered = built.blobs.at("a.tovik");
  tampered[0] ^= 1;
  EXPECT_EQ(cryptoFailure([&] { restoreFile(tampered, files[0], signer.projectKey); }),
            "blob failed authentication");
  // The blob still decrypts, because only the codec in the entry was changed. The plain bytes
  // "packed" are not a zlib stream, so the failure comes from the later inflate step.
  ManifestFile notZlib = files[1];
  notZlib.codec = ContentCodec::packedDeflate;
  EXPECT_EQ(cryptoFailure([&] { restoreFile(built.blobs.at("b.bin"), notZlib, signer.projectKey); }),
            "file did not decompress");
  // The key is derived from the project key and the hash of the content, here that of no bytes.
  // Sealing nothing still yields a tag to authenticate, and the result is an empty file, not an
  // error.
  const Bytes emptyPack =
      content_signer::aesGcmSeal(ContentKeys::derive(signer.projectKey, sha256Of(Bytes{})), {});
  EXPECT_TRUE(decryptFileBytes(emptyPack, sha256Of(Bytes{}), signer.projectKey).empty());
}

}  // namespace content_crypto_test
}  // namespace tovik::platform
