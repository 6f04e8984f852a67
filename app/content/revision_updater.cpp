/*
 * Brings the store up to the revision the content service offers. A check fetches the manifest,
 * verifies it and its project, takes the update lock and asks the store whether it may be
 * installed. Staging then collects each file from the nearest place that has the right hash:
 * stored revisions, the bundled seed, then the network. Files that travel as plaintext blobs may
 * fail to arrive; they are remembered in skipped_, and fillSkipped can add them later by
 * committing the same revision again. Any other missing file abandons the staging and leaves the
 * current revision in place.
 */
#include "app/content/revision_updater.h"

#include <algorithm>

#include "app/content/http_content_transport.h"
#include "app/content/revision_source.h"
#include "app/content/revision_store.h"
#include "app/content/store_file_lock.h"
#include "base/async/when_all.h"
#include "base/async/with_timeout.h"
#include "base/json/json.h"
#include "platform/content_crypto/content_crypto_exception.h"
#include "platform/content_crypto/content_hash.h"
#include "project/assets/tovik_asset_media.h"

namespace tovik::app {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One blob, checked against the hash the manifest declared; failures throw.
base::Future<Bytes> fetchDeclaredBlob(std::shared_ptr<HttpContentTransport> transport,
                                      platform::ManifestFile file) {
  base::Future<std::optional<Bytes>> fetch = transport->fetchBlob(platform::hex(file.blobSha256));
  std::optional<Bytes> bytes = co_await fetch;
  // Both failures throw, so downloadInto treats a blob that is missing and one with the wrong
  // content alike.
  if (!bytes) throw platform::ContentCryptoException("blob did not arrive");
  if (platform::sha256Of(*bytes) != file.blobSha256) {
    throw platform::ContentCryptoException("blob does not match the hash the manifest declared");
  }
  co_return std::move(*bytes);
}

// The path when the file could not be had, else none.
base::Future<std::optional<std::string>> downloadInto(std::shared_ptr<HttpContentTransport> transport,
                                                      std::shared_ptr<RevisionStaging> staging,
                                                      platform::ManifestFile file, bool skipFailures) {
  try {
    base::Future<Bytes> fetch = fetchDeclaredBlob(transport, file);
    const Bytes bytes = co_await fetch;
    staging->write(file.path, bytes);
    co_return std::nullopt;
  } catch (...) {
    // Without skipFailures the same exception goes on to the batch and ends the staging. With it,
    // every failure counts as a skipped file, a failed write included.
    if (!skipFailures) throw;
  }
  co_return file.path;
}

// The blob when it arrived whole, else none; transport failures throw.
base::Future<std::optional<std::pair<platform::ManifestFile, Bytes>>> refetch(
    std::shared_ptr<HttpContentTransport> transport, platform::ManifestFile file) {
  base::Future<std::optional<Bytes>> fetch = transport->fetchBlob(platform::hex(file.blobSha256));
  std::optional<Bytes> bytes = co_await fetch;
  // Wrong content counts as not arrived, so the file stays on the skipped list for a later try.
  if (!bytes || platform::sha256Of(*bytes) != file.blobSha256) co_return std::nullopt;
  co_return std::make_pair(std::move(file), std::move(*bytes));
}

bool chainValidNow(const std::vector<platform::SigningCertificate>& chain, const platform::TrustedRoots& roots) {
  // Cut to microseconds, the precision the content times are compared in.
  const auto now = std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
  return platform::verifyChain(now, chain, roots).verdict == platform::ChainVerdict::valid;
}

}  // namespace

RevisionUpdater::RevisionUpdater(std::shared_ptr<RevisionStore> store,
                                 std::shared_ptr<HttpContentTransport> transport,
                                 platform::TrustedRoots roots, std::shared_ptr<BundledRevisionSource> seed)
    : store_(std::move(store)),
      transport_(std::move(transport)),
      roots_(std::move(roots)),
      seed_(std::move(seed)) {}

RevisionUpdater::~RevisionUpdater() = default;

base::Future<UpdateOutcome> RevisionUpdater::check(std::optional<base::Duration> limit) {
  // Without a limit an exception from run_ reaches the caller as it is; with one it becomes
  // unavailable.
  if (!limit) return run_();
  base::Future<UpdateOutcome> run = base::withTimeout(run_(), *limit);
  // The future is passed as a parameter because parameters are moved into the coroutine frame. A
  // capture would live in the lambda object, which is gone when this statement ends, while the
  // coroutine may still be waiting.
  return [](base::Future<UpdateOutcome> limited) -> base::Future<UpdateOutcome> {
    try {
      co_return co_await limited;
    } catch (const base::TimeoutError&) {
      co_return UpdateOutcome::stillRunning;
    } catch (...) {
      co_return UpdateOutcome::unavailable;
    }
  }(std::move(run));
}

base::Future<UpdateOutcome> RevisionUpdater::run_() {
  // Keeps the updater alive through the waits below, even if the caller lets go of it. The updater
  // must therefore be owned by a shared pointer.
  std::shared_ptr<RevisionUpdater> self = shared_from_this();
  // The raw text is kept beside the parsed manifest, since it is what staging stores.
  std::optional<std::string> text;
  try {
    base::Future<std::optional<std::string>> fetch = transport_->fetchManifest();
    text = co_await fetch;
  } catch (const std::exception&) {
    // No answer in time, or no connection: the service is unavailable for this check.
  }
  if (!text) co_return UpdateOutcome::unavailable;
  std::optional<platform::SignedRevisionManifest> manifest;
  try {
    const std::optional<base::Json> json = base::tryParseJson(*text);
    if (!json || !json->is_object()) co_return UpdateOutcome::unavailable;
    manifest = platform::SignedRevisionManifest::fromJson(*json);
  } catch (const std::exception&) {
    co_return UpdateOutcome::unavailable;
  }
  // Nothing in the payload is used before this verdict. The checks up to the lock leave the
  // store's revisions and state untouched, so a refusal needs no cleaning up.
  platform::ManifestCheck check = platform::verifyManifest(*manifest, roots_);
  if (check.verdict != platform::ManifestVerdict::valid) co_return UpdateOutcome::refused;
  // The chain is checked at the signer's own issue time, so a leaked or expired leaf could sign
  // backdated revisions: a new one must also be signed by a chain that is valid now.
  if (!chainValidNow(manifest->chain, roots_)) co_return UpdateOutcome::refused;
  platform::RevisionManifestPayload& payload = *check.payload;
  if (payload.projectId != store_->projectId()) co_return UpdateOutcome::refused;
  // The id becomes a folder name.
  if (!isPlainRevisionId(payload.revisionId)) co_return UpdateOutcome::refused;
  // Reported apart from a refusal: the manifest is genuine, but this program is too old for it. A
  // manifest without a minimum passes.
  if (payload.minRuntime && *payload.minRuntime > kContentRuntimeVersion) co_return UpdateOutcome::needsAppUpdate;
  // Another studio process may be staging this very revision: wait for it, then see what it
  // committed. The lock is held until this run has committed or given up.
  std::unique_ptr<StoreFileLock> held;
  try {
    base::Future<std::unique_ptr<StoreFileLock>> locking = StoreFileLock::acquire(store_->updateLockPath());
    held = co_await locking;
  } catch (const std::exception&) {
    co_return UpdateOutcome::unavailable;
  }
  // Loaded after the lock is taken; a state read earlier could miss a revision another process
  // committed during the wait.
  const RevisionStoreState state = store_->load();
  if (state.current && state.current->revisionId == payload.revisionId) co_return UpdateOutcome::upToDate;
  if (!store_->accepts(toRevisionTime(payload.issuedAt), payload.revision, payload.revisionId)) {
    co_return UpdateOutcome::refused;
  }
  // Shared, because each download of a batch holds the staging folder in its own frame.
  auto staging = std::make_shared<RevisionStaging>(store_->begin(payload.revisionId));
  try {
    // The commit is the last step of staging, so an exception from a file or download before it
    // means the state was not changed.
    base::Future<void> staged = stage_(staging, payload, *text);
    co_await staged;
  } catch (const std::exception&) {
    try {
      staging->abandon();
    } catch (const std::exception&) {
      // A leftover staging folder is cleared by the next begin of this revision.
    }
    co_return UpdateOutcome::unavailable;
  }
  co_return UpdateOutcome::installed;
}

// survives-wait(this): its one caller, run_, holds the updater by shared_from_this() while it waits for it.
base::Future<void> RevisionUpdater::stage_(std::shared_ptr<RevisionStaging> staging,
                                           platform::RevisionManifestPayload payload,
                                           std::string manifestText) {
  // A file that neither disk nor seed can supply goes into one of these lists, chosen by whether
  // it travels as a plaintext blob: those are optional, the rest are required.
  std::vector<platform::ManifestFile> required, optional;
  for (const platform::ManifestFile& file : payload.files) {
    // The hash must match as well as the path, so a file that changed since the stored revision is
    // fetched anew.
    if (staging->held(file.path, file.blobSha256)) continue;
    base::Future<bool> seeded = tookFromBundle_(staging, file);
    if (co_await seeded) continue;
    (project::travelsAsPlaintextBlob(file.path) ? optional : required).push_back(file);
  }
  // Required files go first: if one fails, the exception leaves here before an optional one is
  // requested.
  base::Future<std::vector<std::string>> fatal = download_(required, staging, false);
  co_await fatal;
  base::Future<std::vector<std::string>> lenient = download_(optional, staging, true);
  const std::vector<std::string> skippedPaths = co_await lenient;
  // Replaced only after both downloads are through, so a check that fails earlier leaves the
  // former list as it was. Whole manifest entries are kept, not just paths, because a later fetch
  // needs the hash.
  skipped_.clear();
  for (const platform::ManifestFile& file : optional) {
    if (std::find(skippedPaths.begin(), skippedPaths.end(), file.path) != skippedPaths.end()) skipped_.push_back(file);
  }
  // Must come before the commit: the store reads the manifest from the current revision's folder,
  // which this folder is about to become.
  staging->writeManifest(manifestText);
  staging->commit(payload.revision, {"full"});
}

base::Future<bool> RevisionUpdater::tookFromBundle_(std::shared_ptr<RevisionStaging> staging,
                                                    platform::ManifestFile file) {
  std::shared_ptr<BundledRevisionSource> seed = seed_;
  // The seed is optional; without one the file goes straight to the download lists.
  if (!seed) co_return false;
  base::Future<std::optional<Bytes>> load = seed->blob(file.path);
  const std::optional<Bytes> bytes = co_await load;
  // The seed may come from another revision, so its copy is taken only when its hash is the
  // declared one.
  if (!bytes || platform::hex(platform::sha256Of(*bytes)) != platform::hex(file.blobSha256)) co_return false;
  staging->write(file.path, *bytes);
  co_return true;
}

base::Future<std::vector<std::string>> RevisionUpdater::download_(std::vector<platform::ManifestFile> files,
                                                                  std::shared_ptr<RevisionStaging> staging,
                                                                  bool skipFailures) {
  std::shared_ptr<HttpContentTransport> transport = transport_;
  std::vector<std::string> skipped;
  // One batch is awaited in full before the next begins, which bounds the requests and the blobs
  // in memory at a time. Were kBatchSize 4, ten files would go as 0 to 3, 4 to 7 and 8 to 9; the
  // minimum below cuts the last batch short.
  for (std::size_t start = 0; start < files.size(); start += kBatchSize) {
    std::vector<base::Future<std::optional<std::string>>> batch;
    for (std::size_t i = start; i < std::min(files.size(), start + kBatchSize); ++i) {
      batch.push_back(downloadInto(transport, staging, files[i], skipFailures));
    }
    base::Future<std::vector<std::optional<std::string>>> all = base::whenAll(std::move(batch));
    for (std::optional<std::string>& path : co_await all) {
      if (path) skipped.push_back(std::move(*path));
    }
  }
  co_return skipped;
}

std::vector<std::string> RevisionUpdater::lastSkipped() const {
  std::vector<std::string> paths;
  for (const platform::ManifestFile& file : skipped_) paths.push_back(file.path);
  return paths;
}

base::Future<int> RevisionUpdater::fillSkipped() {
  std::shared_ptr<RevisionUpdater> self = shared_from_this();
  const RevisionStoreState state = store_->load();
  // Without a current revision there is no committed folder to add files to.
  if (skipped_.empty() || !state.current) co_return 0;
  // Blobs are gathered in memory first, so the store is not touched unless at least one arrived.
  std::vector<std::pair<platform::ManifestFile, Bytes>> kept;
  for (std::size_t start = 0; start < skipped_.size(); start += kBatchSize) {
    std::vector<base::Future<std::optional<std::pair<platform::ManifestFile, Bytes>>>> batch;
    for (std::size_t i = start; i < std::min(skipped_.size(), start + kBatchSize); ++i) {
      batch.push_back(refetch(transport_, skipped_[i]));
    }
    base::Future<std::vector<std::optional<std::pair<platform::ManifestFile, Bytes>>>> all =
        base::whenAll(std::move(batch));
    for (auto& answer : co_await all) {
      if (answer) kept.push_back(std::move(*answer));
    }
  }
  if (kept.empty()) co_return 0;
  try {
    // The extension starts as a copy of the committed folder, so its files and manifest come along
    // and only the new blobs are written. Number and slices stay the same, and commit_ keeps the
    // older previous revision because the identifier is the current one.
    RevisionStaging staging = store_->extend(state.current->revisionId);
    for (const auto& [file, bytes] : kept) staging.write(file.path, bytes);
    staging.commit(state.current->revision, state.current->slices);
  } catch (const std::exception&) {
    // The skipped list is not changed on this way out, so a later call tries the same files again.
    co_return 0;
  }
  // Only files that were committed leave the list: of five skipped with three fetched, two remain
  // and the answer is 3.
  std::erase_if(skipped_, [&](const platform::ManifestFile& file) {
    return std::any_of(kept.begin(), kept.end(), [&](const auto& entry) { return entry.first.path == file.path; });
  });
  co_return static_cast<int>(kept.size());
}

}  // namespace tovik::app
