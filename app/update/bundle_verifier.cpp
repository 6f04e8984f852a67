/*
 * Compares build numbers first, then checks the candidate folder: the manifest's signature,
 * project and chain, and after that the files on disk against the signed list. The list is used
 * only once the manifest has passed, since its hashes prove nothing before that. Whatever fails or
 * throws after the number check comes out as brokenSignature.
 */
#include "app/update/bundle_verifier.h"

#include <chrono>
#include <map>

#include "base/crypto/sha256.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "platform/content_crypto/content_hash.h"

namespace tovik::app::update {
namespace {

constexpr const char* kManifest = ".manifest.json";

}  // namespace

VerificationResult BundleVerifier::verify(const std::string& candidateBundle,
                                          const std::string& /*runningBundle*/, std::int64_t runningBuild,
                                          std::int64_t candidateBuild) const {
  // An equal number is refused too: with build 120 running, 120 gives notNewer and 121 goes on to
  // the folder check.
  if (candidateBuild <= runningBuild) return VerificationResult::notNewer;
  try {
    return signedAsListed(candidateBundle) ? VerificationResult::ok : VerificationResult::brokenSignature;
  } catch (const std::exception&) {
    return VerificationResult::brokenSignature;
  }
}

bool BundleVerifier::signedAsListed(const std::string& bundle) const {
  const std::optional<base::Json> json = base::tryParseJson(base::readFile(bundle + "/" + kManifest));
  if (!json || !json->is_object()) return false;
  const platform::SignedRevisionManifest manifest = platform::SignedRevisionManifest::fromJson(*json);
  const platform::ManifestCheck check = platform::verifyManifest(manifest, roots_);
  // The verdict is tested first, so the payload is read only from a valid manifest.
  if (check.verdict != platform::ManifestVerdict::valid || check.payload->projectId != kProjectId)
    return false;
  const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  if (platform::verifyChain(now, manifest.chain, roots_).verdict != platform::ChainVerdict::valid)
    return false;

  std::map<std::string, std::string> listed;
  for (const platform::ManifestFile& file : check.payload->files) {
    // Refusing a path listed twice also lets listed.size() stand for the number of files expected.
    if (file.encrypted || !listed.emplace(file.path, platform::hex(file.blobSha256)).second) return false;
  }
  std::size_t seen = 0;
  for (const base::DirectoryEntry& entry : base::listDirectory(bundle, base::Recursion::recursive)) {
    // Entry paths are relative to the bundle, so only the manifest at its top is exempt from the
    // list.
    if (entry.type == base::FileType::directory || entry.path == kManifest) continue;
    // A link or special file is nothing a signed build ships.
    if (entry.type != base::FileType::file) return false;
    const auto it = listed.find(entry.path);
    if (it == listed.end() ||
        base::crypto::hexOf(base::crypto::sha256OfFile(bundle + "/" + entry.path)) != it->second) {
      return false;
    }
    ++seen;
  }
  // The loop refuses extra or altered files; this count refuses missing ones, such as three listed
  // but two found.
  return seen == listed.size();
}

}  // namespace tovik::app::update
