/*
 * Keeps the recipe library and its version in step while they are loaded from installed assets and
 * then replaced from the store. Warming runs the two stages in order, because the installed
 * version is the mark a store version has to beat. Each stage holds a lifetime token and checks it
 * after waiting before it touches members, as the object may be gone by then. Failures of either
 * stage end as log lines, and whatever library is held stays in use.
 */
#include "editor/services/knowledge/knowledge_library_update.h"

#include <charconv>
#include <stdexcept>
#include <vector>

#include "agents/knowledge/doc_corpus.h"
#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/text/whitespace.h"
#include "editor/services/knowledge/knowledge_library.h"
#include "platform/store/tovik_store.h"

namespace tovik::editor {
namespace {

constexpr const char* kCategory = "knowledge";
constexpr const char* kArtifact = "editor";

// The wiring is read only before the wait; afterwards just the key and the text are used, so the
// object that owns the wiring may go meanwhile.
base::Future<std::string> installedText(const KnowledgeLibraryUpdate::Wiring& wiring, std::string key) {
  base::Future<std::optional<std::string>> reading = wiring.readAsset(key);
  std::optional<std::string> text = co_await reading;
  if (!text) throw std::runtime_error(key + " is not installed");
  co_return std::move(*text);
}

// Versions that are not whole numbers are passed over: "8", "x9" and "12" give 8 and 12.
std::vector<int> offeredVersions(const std::vector<platform::StoreArtifact>& artifacts) {
  std::vector<int> versions;
  for (const platform::StoreArtifact& each : artifacts)
    if (each.id == kArtifact)
      if (const std::optional<int> version = knowledgeVersionOf(each.version)) versions.push_back(*version);
  return versions;
}

}  // namespace

std::optional<int> knowledgeVersionOf(const std::string& text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  // Parsing has to use up the whole text: "8.1" stops at the point and gives none, as does a
  // number too large for an int. Spaces are not skipped either, which is why the installed version
  // is trimmed first.
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

KnowledgeLibraryUpdate::KnowledgeLibraryUpdate(Wiring wiring) : wiring_(std::move(wiring)) {
  // With an empty function in place, the log calls below need no check.
  if (!wiring_.log) wiring_.log = [](const std::string&) {};
}

KnowledgeLibraryUpdate::~KnowledgeLibraryUpdate() { alive_.end(); }

base::Future<void> KnowledgeLibraryUpdate::warm() {
  // The future is kept after it ends, so a later call gets the finished result instead of loading
  // again.
  if (!warming_) warming_ = warmOnce_();
  return *warming_;
}

base::Future<void> KnowledgeLibraryUpdate::warmOnce_() {
  const base::LifetimeToken alive = alive_.token();
  base::Future<std::optional<int>> loading = loadInstalled_();
  const std::optional<int> installed = co_await loading;
  if (alive.ended()) co_return;
  base::Future<void> updating = updateFromStore(installed);
  co_await updating;
}

base::Future<std::optional<int>> KnowledgeLibraryUpdate::loadInstalled_() {
  const base::LifetimeToken alive = alive_.token();
  std::optional<int> installed;
  std::exception_ptr failure;
  try {
    base::Future<std::string> packing = installedText(wiring_, kPackAsset);
    const std::string packed = co_await packing;
    if (alive.ended()) co_return std::nullopt;
    library_ = bundledLibrary(packed);
    if (!library_) wiring_.log("[knowledge] вшитый пакет не разобрался — библиотека недоступна");
    base::Future<std::string> versioning = installedText(wiring_, kVersionAsset);
    const std::string version = co_await versioning;
    installed = knowledgeVersionOf(std::string(base::trim(version)));
  } catch (...) {
    // Nothing of the object is touched here, since the failure may arrive after it has gone;
    // logging waits for the lifetime check below.
    failure = std::current_exception();
  }
  if (alive.ended()) co_return std::nullopt;
  if (failure) {
    wiring_.log("[knowledge] вшитый пакет не прочитан (" + base::exceptionText(failure) +
                ") — библиотека недоступна");
    co_return std::nullopt;
  }
  // The version describes the library held, so it is recorded only when the pack gave one.
  if (library_) version_ = installed;
  co_return installed;
}

base::Future<void> KnowledgeLibraryUpdate::updateFromStore(std::optional<int> installed) {
  const base::LifetimeToken alive = alive_.token();
  std::exception_ptr failure;
  try {
    base::Future<void> taking = takeFromStore_(installed);
    co_await taking;
  } catch (...) {
    failure = std::current_exception();
  }
  // The failure stops here: a caller of the update sees it finish normally, with the earlier
  // library still held.
  if (failure && alive.alive())
    wiring_.log("[knowledge] обновление библиотеки не удалось (" + base::exceptionText(failure) +
                ") — остаёмся на вшитом");
}

base::Future<void> KnowledgeLibraryUpdate::takeFromStore_(std::optional<int> installed) {
  const base::LifetimeToken alive = alive_.token();
  // The library always comes from the stable manifests, whatever channel the studio follows.
  const std::string base = wiring_.storeManifestsBaseUrl ? wiring_.storeManifestsBaseUrl() : std::string();
  std::shared_ptr<platform::TovikStore> store =
      platform::TovikStore::forUrl(base + "/stable", wiring_.cacheRoot, wiring_.fetcher);
  base::Future<void> opening = store->init();
  co_await opening;
  base::Future<std::vector<platform::StoreArtifact>> listing = store->listCategory(kCategory);
  const std::vector<platform::StoreArtifact> artifacts = co_await listing;
  if (alive.ended()) co_return;
  // A newer copy taken earlier in the run is never traded for an older one.
  const std::optional<int> current =
      version_ && (!installed || *version_ > *installed) ? version_ : installed;
  // The higher of the held and the installed version counts as current. With 5 installed and 8
  // held, an offered 7 is refused and an offered 9 is taken.
  const std::optional<int> chosen = shouldTakeFromStore(current, offeredVersions(artifacts));
  if (!chosen) co_return;
  base::Future<std::string> resolving = store->resolve(kCategory, kArtifact, std::to_string(*chosen));
  const std::string path = co_await resolving;
  if (alive.ended()) co_return;
  std::shared_ptr<agents::InMemoryDocCorpus> taken = bundledLibrary(base::readTextFile(path));
  if (!taken) {
    wiring_.log("[knowledge] пакет " + std::to_string(*chosen) +
                " из стора не разобрался — остаёмся на вшитом");
    co_return;
  }
  // Library and version change with no wait between them, so they always match for other tasks on
  // this loop. Anyone still using the former corpus keeps it alive through their own pointer.
  library_ = std::move(taken);
  version_ = chosen;
  wiring_.log("[knowledge] библиотека обновлена из стора до " + std::to_string(*chosen));
}

}  // namespace tovik::editor
