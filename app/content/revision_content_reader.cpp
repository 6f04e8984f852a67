/*
 * Turns a signed revision from a source into readable files. Reads first pass through open_(),
 * which verifies the manifest against the trusted roots, opens the project key and indexes the
 * files by path. That result is reused while the source reports the same revision identifier.
 * read() then fetches one blob and restores it with its manifest entry and the project key.
 */
#include "app/content/revision_content_reader.h"

#include <stdexcept>

#include "app/content/revision_source.h"
#include "base/json/json.h"
#include "base/text/utf8.h"
#include "platform/content_crypto/content_hash.h"
#include "platform/content_crypto/content_keys.h"

namespace tovik::app {

RevisionContentReader::RevisionContentReader(std::shared_ptr<RevisionSource> source,
                                             platform::X25519KeyPair keys, platform::TrustedRoots roots)
    : source_(std::move(source)), keys_(std::move(keys)), roots_(std::move(roots)) {}

RevisionContentReader::~RevisionContentReader() = default;

// The four values form one state and are cleared together. The next open_() then verifies the
// manifest again, even for the same identifier.
void RevisionContentReader::invalidate() {
  openedId_.reset();
  payload_.reset();
  entries_.reset();
  projectKey_.reset();
}

base::Future<void> RevisionContentReader::open_() {
  std::shared_ptr<RevisionSource> source = source_;
  base::Future<std::optional<std::string>> asked = source->revisionId();
  const std::optional<std::string> id = co_await asked;
  if (!id) {
    invalidate();
    co_return;
  }
  if (id == openedId_) co_return;
  // Clearing first means that a failure below leaves nothing open, not the files of the previous
  // revision. The identifier also stays empty, so the next call tries again.
  invalidate();
  base::Future<std::optional<base::Json>> fetched = source->manifest();
  const std::optional<base::Json> json = co_await fetched;
  if (!json) co_return;
  // A manifest of the wrong shape throws to the caller.
  const platform::SignedRevisionManifest manifest = platform::SignedRevisionManifest::fromJson(*json);
  platform::ManifestCheck check = platform::verifyManifest(manifest, roots_);
  // The payload is used only past this check. A refused manifest, like a project key that cannot
  // be opened, reads as no revision and raises no error.
  if (check.verdict != platform::ManifestVerdict::valid) co_return;
  std::vector<std::uint8_t> projectKey;
  try {
    projectKey = platform::openProjectKey(keys_, check.payload->sealedProjectKey);
  } catch (const std::exception&) {
    co_return;
  }
  std::map<std::string, platform::ManifestFile> entries;
  // If a path is listed twice, the later entry wins.
  for (const platform::ManifestFile& file : check.payload->files) entries.insert_or_assign(file.path, file);
  // Members are set only after every step has succeeded, with no wait in between, so other
  // coroutines on the same thread do not see a half-opened revision.
  projectKey_ = std::move(projectKey);
  payload_ = std::move(check.payload);
  entries_ = std::move(entries);
  openedId_ = id;
}

base::Future<std::optional<platform::RevisionManifestPayload>> RevisionContentReader::current() {
  base::Future<void> opened = open_();
  co_await opened;
  co_return payload_;
}

base::Future<std::optional<std::vector<std::uint8_t>>> RevisionContentReader::read(std::string path) {
  base::Future<void> opened = open_();
  co_await opened;
  if (!entries_ || !projectKey_) co_return std::nullopt;
  const auto entry = entries_->find(path);
  if (entry == entries_->end()) co_return std::nullopt;
  // The entry and the key are copied because another call may invalidate or reopen the reader
  // during the wait below, which would leave the iterator and a reference to the key dangling.
  const platform::ManifestFile file = entry->second;
  const std::vector<std::uint8_t> projectKey = *projectKey_;
  std::shared_ptr<RevisionSource> source = source_;
  base::Future<std::optional<std::vector<std::uint8_t>>> fetched = source->blob(path);
  const std::optional<std::vector<std::uint8_t>> blob = co_await fetched;
  if (!blob) co_return std::nullopt;
  co_return platform::restoreFile(*blob, file, projectKey);
}

base::Future<std::optional<std::string>> RevisionContentReader::readString(std::string path) {
  base::Future<std::optional<std::vector<std::uint8_t>>> bytes = read(std::move(path));
  const std::optional<std::vector<std::uint8_t>> content = co_await bytes;
  if (!content) co_return std::nullopt;
  std::string text(content->begin(), content->end());
  // Text that is not UTF-8 throws, so a caller can tell it from a missing file, which gives none.
  if (!base::isValidUtf8(text)) throw std::runtime_error("the file is not UTF-8");
  co_return text;
}

// Opens nothing itself: it answers from the revision opened last, and gives none before the first
// successful open or after invalidate().
std::optional<std::string> RevisionContentReader::blobHashOf(const std::string& path) const {
  if (!entries_) return std::nullopt;
  const auto entry = entries_->find(path);
  if (entry == entries_->end()) return std::nullopt;
  return platform::hex(entry->second.blobSha256);
}

}  // namespace tovik::app
