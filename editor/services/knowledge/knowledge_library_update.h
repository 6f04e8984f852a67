#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/async/lifetime.h"

namespace tovik::agents {
class DocCorpus;
}

namespace tovik::platform {
class ArtifactFetcher;
}

namespace tovik::editor {

// The recipe library agents consult: the copy installed with the program, replaced by a newer
// "knowledge"/"editor" artifact of the store's stable channel. It never goes back to an older one.
class KnowledgeLibraryUpdate {
 public:
  static constexpr const char* kPackAsset = "assets/knowledge/knowledge.json";
  static constexpr const char* kVersionAsset = "assets/knowledge/version";

  struct Wiring {
    // An installed asset's text, none when it is not there.
    std::function<base::Future<std::optional<std::string>>(std::string key)> readAsset;
    std::function<std::string()> storeManifestsBaseUrl;
    std::string cacheRoot;
    std::shared_ptr<platform::ArtifactFetcher> fetcher;
    std::function<void(const std::string&)> log;
  };

  explicit KnowledgeLibraryUpdate(Wiring wiring);
  ~KnowledgeLibraryUpdate();

  // Loads the installed copy, then looks for a newer one in the store; once, later calls join it.
  base::Future<void> warm();
  base::Future<void> updateFromStore(std::optional<int> installed);

  std::shared_ptr<const agents::DocCorpus> library() const { return library_; }
  std::optional<int> version() const { return version_; }

 private:
  base::Future<void> warmOnce_();
  base::Future<std::optional<int>> loadInstalled_();
  base::Future<void> takeFromStore_(std::optional<int> installed);

  Wiring wiring_;
  std::shared_ptr<const agents::DocCorpus> library_;
  std::optional<int> version_;
  std::optional<base::Future<void>> warming_;
  base::Lifetime alive_;
};

// A store version text as a whole number; none for anything else ("x9", "8.1", "").
std::optional<int> knowledgeVersionOf(const std::string& text);

}  // namespace tovik::editor
