/*
 * Pushes files to the platform by content hash, so that bytes travel only for the blobs it asks
 * for. push reads and hashes the files, checks the declaration's size, then negotiates, uploads
 * and commits in that order, with one further round if the first reports an incomplete snapshot.
 * Up to four upload workers share one UploadRun, from which they take targets and in which they
 * leave the first failure. A file is held whole in memory while it is hashed or sent, and is read
 * again when its blob has to be uploaded.
 */
#include "platform/client/api/snapshot_sync.h"

#include <algorithm>
#include <span>

#include "base/async/when_all.h"
#include "base/crypto/sha256.h"
#include "platform/client/api/authed_http.h"
#include "platform/client/api/platform_api_exception.h"
#include "platform/client/api/projects_api.h"

namespace tovik::platform {
namespace {

std::string sha256Hex(const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return base::crypto::hexOf(base::crypto::sha256Of(std::span<const std::uint8_t>(data, bytes.size())));
}

// The workers of one upload share the next index and the first failure.
struct UploadRun {
  std::vector<UploadTarget> targets;
  std::size_t next = 0;
  std::exception_ptr firstFailure;
};

// Catches its own failure and stores it in the run, so its future completes normally and the other
// workers go on with the remaining targets. The shared pointers are parameters, which keeps the
// run and the readers alive across the awaits.
base::Future<void> uploadWorker(std::shared_ptr<UploadRun> run, std::shared_ptr<AuthedHttp> http,
                                std::shared_ptr<std::map<std::string, std::function<base::Future<std::string>()>>> readers) {
  try {
    while (run->next < run->targets.size()) {
      // The target is copied and the index advanced before the first await, so workers that
      // interleave at the awaits do not take the same one. Nothing locks the index.
      const UploadTarget target = run->targets[run->next++];
      const auto reader = readers->find(target.sha256);
      // A target whose hash belongs to none of the pushed files is passed over.
      if (reader == readers->end()) continue;
      base::Future<std::string> read = reader->second();
      std::string bytes = co_await read;
      base::Future<void> sent = http->putToStorage(target.uploadUrl, std::move(bytes));
      co_await sent;
    }
  } catch (...) {
    if (!run->firstFailure) run->firstFailure = std::current_exception();
  }
}

}  // namespace

SnapshotTooLargeException::SnapshotTooLargeException(std::int64_t count) : fileCount(count) {
  text_ = "SnapshotTooLargeException: в проекте " + std::to_string(fileCount) +
          " файлов — объявление такого набора не помещается в " + std::to_string(limitBytes / (1024 * 1024)) +
          " МиБ, которые принимает платформа. Уберите из синхронизации лишние каталоги.";
}

base::Future<std::vector<SnapshotFile>> SnapshotSync::manifestEntries(std::vector<SyncFile> files) {
  std::vector<SnapshotFile> entries;
  entries.reserve(files.size());
  for (const SyncFile& file : files) {
    base::Future<std::string> read = file.read();
    const std::string bytes = co_await read;
    entries.push_back({file.path, sha256Hex(bytes), static_cast<std::int64_t>(bytes.size())});
  }
  co_return entries;
}

// Sorts whole "path:hash" lines, so a rename changes the result as much as an edit does. Newlines
// stand between the lines, with none after the last.
std::string SnapshotSync::contentHashOf(const std::vector<SnapshotFile>& entries) {
  std::vector<std::string> lines;
  lines.reserve(entries.size());
  for (const SnapshotFile& entry : entries) lines.push_back(entry.path + ":" + entry.sha256);
  std::sort(lines.begin(), lines.end());
  std::string joined;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) joined += '\n';
    joined += lines[i];
  }
  return sha256Hex(joined);
}

void SnapshotSync::refuseIfBodyTooLarge(const std::vector<SnapshotFile>& entries) {
  // Two bytes for the whole plus each path's length and 100 bytes for the rest of its entry. With
  // 40-byte paths an entry counts 140, so 29,959 files give 4,194,262 and pass the limit of
  // 4,194,304, while one more file is refused.
  std::int64_t estimate = 2;
  for (const SnapshotFile& entry : entries) estimate += static_cast<std::int64_t>(entry.path.size()) + 100;
  if (estimate > SnapshotTooLargeException::kLimitBytes)
    throw SnapshotTooLargeException(static_cast<std::int64_t>(entries.size()));
}

base::Future<RevisionSummary> SnapshotSync::push(std::string projectId, std::vector<SyncFile> files) {
  // The list is copied here because the readers are still taken from it below.
  base::Future<std::vector<SnapshotFile>> hashed = manifestEntries(files);
  const std::vector<SnapshotFile> entries = co_await hashed;
  refuseIfBodyTooLarge(entries);
  auto readers = std::make_shared<Readers>();
  // manifestEntries keeps the order, so entry i describes file i. Files with equal content share
  // one key and the last reader wins, which does no harm as they hashed to the same bytes.
  for (std::size_t i = 0; i < entries.size(); ++i) (*readers)[entries[i].sha256] = files[i].read;
  try {
    base::Future<RevisionSummary> first = negotiateUploadCommit_(projectId, entries, readers);
    co_return co_await first;
  } catch (const PlatformApiException& problem) {
    // Other platform errors go straight to the caller. The second round stands after the block
    // because co_await is not allowed inside a catch handler.
    if (problem.code != "incomplete_snapshot") throw;
  }
  // The platform lost a blob between negotiate and commit: one more round, whatever it gives.
  base::Future<RevisionSummary> second = negotiateUploadCommit_(projectId, entries, readers);
  co_return co_await second;
}

base::Future<RevisionSummary> SnapshotSync::negotiateUploadCommit_(std::string projectId,
                                                                   std::vector<SnapshotFile> entries,
                                                                   std::shared_ptr<Readers> readers) {
  base::Future<NegotiateResult> negotiated = snapshots_.negotiate(projectId, std::move(entries));
  const NegotiateResult result = co_await negotiated;
  base::Future<void> uploaded = uploadMissing_(result.upload, readers);
  co_await uploaded;
  // Reached only when the uploads ended without a failure, since uploadMissing_ throws otherwise
  // and the revision stays uncommitted.
  base::Future<RevisionSummary> committed = snapshots_.commit(projectId, result.revisionId);
  co_return co_await committed;
}

base::Future<void> SnapshotSync::uploadMissing_(std::vector<UploadTarget> targets,
                                                std::shared_ptr<Readers> readers) {
  if (targets.empty()) co_return;
  auto run = std::make_shared<UploadRun>();
  run->targets = std::move(targets);
  // No more workers than targets: two targets start two workers, ten start four.
  const std::size_t workers = std::min<std::size_t>(kUploadWorkers, run->targets.size());
  std::vector<base::Future<void>> running;
  for (std::size_t i = 0; i < workers; ++i) running.push_back(uploadWorker(run, http_, readers));
  base::Future<void> all = base::whenAll(std::move(running));
  co_await all;
  // Rethrown only after the workers have all finished, so no upload of this run is still going
  // when the caller sees the error.
  if (run->firstFailure) std::rethrow_exception(run->firstFailure);
}

}  // namespace tovik::platform
