/*
 * Turns the store's listing into one unpacked build that the verifier has accepted. check keeps
 * the offers it listed, and prepare reuses them to clear other builds from the cache before it
 * fetches, unpacks and verifies the chosen one. tidy lists afresh, evicts builds the running one
 * has caught up with and sweeps old partial downloads. The asynchronous methods are coroutines
 * that use members after they resume, so the updater must outlive every future it returned.
 */
#include "app/update/app_updater.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "app/update/extract_zip.h"
#include "base/crypto/sha256.h"
#include "base/files/file_system.h"
#include "base/loop/blocking_workers.h"
#include "platform/store/tovik_store.h"

namespace tovik::app::update {
namespace {

// tolower is undefined for negative values, hence the cast to unsigned char first.
std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Only the declared digest is lowered, so one written in capitals matches too; this relies on
// hexOf writing lowercase.
bool digestMatches(const std::string& path, const std::string& declared) {
  return base::crypto::hexOf(base::crypto::sha256OfFile(path)) == lowered(declared);
}

// The position in the list, lower being better. An unknown variant gets the list's size: with two
// variants the ranks are 0 and 1, and 2 means unsupported.
std::ptrdiff_t rankOf(const std::string& variant, const std::vector<std::string>& variants) {
  return std::find(variants.begin(), variants.end(), variant) - variants.begin();
}

}  // namespace

std::optional<AvailableUpdate> bestOffer(const std::vector<AvailableUpdate>& offers,
                                         const std::vector<std::string>& supportedVariants) {
  std::optional<AvailableUpdate> best;
  for (const AvailableUpdate& offer : offers) {
    // Both comparisons are strict, so on a full tie the offer listed first stays.
    if (!best || offer.build > best->build ||
        (offer.build == best->build && rankOf(offer.artifact.variant, supportedVariants) <
                                           rankOf(best->artifact.variant, supportedVariants))) {
      best = offer;
    }
  }
  return best;
}

AppUpdater::AppUpdater(Settings settings)
    : settings_(std::move(settings)), workers_(std::make_unique<base::BlockingWorkers>()) {
  if (!settings_.extractor) {
    // The default captures this and uses workers_ when called, so it is tied to this very object.
    settings_.extractor = [this](std::string archive, std::string destination) {
      return extractZip(*workers_, std::move(archive), std::move(destination));
    };
  }
}

// Defined here because the header only declares BlockingWorkers, and unique_ptr needs the full
// type to delete it.
AppUpdater::~AppUpdater() = default;

base::Future<std::vector<AvailableUpdate>> AppUpdater::offers_() {
  std::shared_ptr<platform::TovikStore> store = settings_.store;
  const Settings settings = settings_;
  base::Future<std::vector<platform::StoreArtifact>> listing = store->listCategory(settings.category);
  const std::vector<platform::StoreArtifact> artifacts = co_await listing;
  std::vector<AvailableUpdate> offers;
  for (const platform::StoreArtifact& artifact : artifacts) {
    if (artifact.id != settings.artifactId) continue;
    // A rank equal to the list's size means that this installation cannot run the variant.
    if (rankOf(artifact.variant, settings.supportedVariants) ==
        static_cast<std::ptrdiff_t>(settings.supportedVariants.size())) {
      continue;
    }
    // An artifact whose version is not a whole number is passed over without an error.
    if (const std::optional<std::int64_t> build = parseBuildNumber(artifact.version)) {
      offers.push_back({*build, artifact});
    }
  }
  co_return offers;
}

base::Future<std::optional<AvailableUpdate>> AppUpdater::check() {
  base::Future<std::vector<AvailableUpdate>> listed = offers_();
  const std::vector<AvailableUpdate> offers = co_await listed;
  // Stored whole, including builds that are not newer, since prepare needs the others to know what
  // to evict.
  lastOffers_ = offers;
  std::optional<AvailableUpdate> best = bestOffer(offers, settings_.supportedVariants);
  // The running build itself is no update: running 7 with 7 on offer gives nothing.
  if (!best || best->build <= settings_.runningBuild) co_return std::nullopt;
  co_return best;
}

base::Future<std::string> AppUpdater::fetchVerified_(AvailableUpdate offer) {
  const platform::StoreArtifact& artifact = offer.artifact;
  // Without a declared digest there is nothing to compare with, so the offer is refused before any
  // download.
  if (!artifact.sha256) throw UpdateRefused(VerificationResult::brokenSignature);
  std::shared_ptr<platform::TovikStore> store = settings_.store;
  const std::string category = settings_.category;
  base::Future<std::string> resolving =
      store->resolve(category, artifact.id, artifact.version, artifact.variant);
  std::string archive = co_await resolving;
  if (digestMatches(archive, *artifact.sha256)) co_return archive;
  // A cached copy that no longer agrees is fetched once more.
  base::Future<void> evicting = store->evict(category, artifact.id, artifact.version, artifact.variant);
  co_await evicting;
  base::Future<std::string> again = store->resolve(category, artifact.id, artifact.version, artifact.variant);
  archive = co_await again;
  // A second mismatch is final, so an artifact whose digest is wrong at the source cannot cause
  // endless downloads.
  if (!digestMatches(archive, *artifact.sha256)) throw UpdateRefused(VerificationResult::brokenSignature);
  co_return archive;
}

base::Future<PreparedUpdate> AppUpdater::prepare(AvailableUpdate offer) {
  std::shared_ptr<platform::TovikStore> store = settings_.store;
  // A copy, so that a check finishing while this call is suspended cannot change the list under
  // the loop below.
  std::vector<AvailableUpdate> current = lastOffers_;
  const bool offeredLastTime = std::any_of(current.begin(), current.end(), [&](const AvailableUpdate& each) {
    return each.artifact.version == offer.artifact.version && each.artifact.variant == offer.artifact.variant;
  });
  if (!offeredLastTime) {
    base::Future<std::vector<AvailableUpdate>> listed = offers_();
    current = co_await listed;
  }
  for (const AvailableUpdate& other : current) {
    // Compares the version alone, so other variants of the same version stay in the cache.
    if (other.artifact.version == offer.artifact.version) continue;
    const platform::StoreArtifact& artifact = other.artifact;
    base::Future<bool> cached =
        store->isCached(settings_.category, artifact.id, artifact.version, artifact.variant);
    if (!co_await cached) continue;
    base::Future<void> evicting =
        store->evict(settings_.category, artifact.id, artifact.version, artifact.variant);
    co_await evicting;
  }
  base::Future<std::string> fetching = fetchVerified_(offer);
  const std::string archive = co_await fetching;

  const std::string staging = settings_.stagingFolder + "/" + std::to_string(offer.build);
  // Files left from an earlier attempt at this build would mix with the new ones, and
  // applicationIn might pick an old program.
  base::removeAll(staging);
  base::makeDirectories(staging);
  base::Future<void> unpacking = settings_.extractor(archive, staging);
  co_await unpacking;
  const std::optional<std::string> application = settings_.layout.applicationIn(staging);
  // What was unpacked stays; preparing the same build again starts by deleting it.
  if (!application) throw UpdateRefused(VerificationResult::brokenSignature);
  // The verifier has no default; with an empty one this call throws std::bad_function_call.
  const VerificationResult result =
      settings_.verifier(*application, settings_.runningBundle, settings_.runningBuild, offer.build);
  if (result != VerificationResult::ok) {
    base::removeAll(staging);
    throw UpdateRefused(result);
  }
  // The path points into the staging folder, which must therefore stay until the build has been
  // installed.
  co_return PreparedUpdate{offer.build, *application};
}

base::Future<void> AppUpdater::tidy() {
  std::shared_ptr<platform::TovikStore> store = settings_.store;
  base::Future<std::vector<AvailableUpdate>> listed = offers_();
  for (const AvailableUpdate& offer : co_await listed) {
    // A newer build stays cached, as it may be the one about to be installed.
    if (offer.build > settings_.runningBuild) continue;
    const platform::StoreArtifact& artifact = offer.artifact;
    base::Future<void> evicting =
        store->evict(settings_.category, artifact.id, artifact.version, artifact.variant);
    co_await evicting;
  }
  // Comes last, so an error while listing or evicting leaves the partial files for another time.
  sweepPartFiles_();
}

void AppUpdater::sweepPartFiles_() const {
  namespace fs = std::filesystem;
  const fs::path folder = fs::path(settings_.storeCacheRoot) / settings_.category;
  if (!base::isDirectory(folder.string())) return;
  const auto oldest = fs::file_time_type::clock::now() - settings_.partialDownloadAge;
  for (fs::recursive_directory_iterator it(folder), end; it != end; ++it) {
    const fs::directory_entry& entry = *it;
    // Links are ruled out first because is_regular_file follows them and would judge the target.
    if (entry.is_symlink() || !entry.is_regular_file()) continue;
    const std::string path = entry.path().string();
    // The length check comes first because size() - 5 would wrap around for a shorter path.
    if (path.size() < 5 || path.compare(path.size() - 5, 5, ".part") != 0) continue;
    // A file changed within partialDownloadAge may belong to a download still under way.
    if (entry.last_write_time() >= oldest) continue;
    // With an error code a file that cannot be removed is left behind and the sweep goes on, where
    // the other overload would throw.
    std::error_code ignored;
    fs::remove(entry.path(), ignored);
  }
}

}  // namespace tovik::app::update
