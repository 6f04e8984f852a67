#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::render {
class TovikAssetBundle;
}

namespace tovik::app {

class RevisionStore;

// Where a revision's signed manifest and sealed blobs come from.
class RevisionSource {
 public:
  virtual ~RevisionSource() = default;
  // The revision held now; none when there is none.
  virtual base::Future<std::optional<std::string>> revisionId() = 0;
  virtual base::Future<std::optional<base::Json>> manifest() = 0;
  // The stored (sealed) form of one file.
  virtual base::Future<std::optional<std::vector<std::uint8_t>>> blob(const std::string& path) = 0;
};

// The store's current revision, looked up afresh at every call.
class StoredRevisionSource : public RevisionSource {
 public:
  explicit StoredRevisionSource(std::shared_ptr<RevisionStore> store) : store_(std::move(store)) {}
  base::Future<std::optional<std::string>> revisionId() override;
  base::Future<std::optional<base::Json>> manifest() override;
  // Throws ArgumentError for a path that leaves the revision.
  base::Future<std::optional<std::vector<std::uint8_t>>> blob(const std::string& path) override;

 private:
  std::shared_ptr<RevisionStore> store_;
};

// The seed copy installed with the program; its identifier is always "bundled".
class BundledRevisionSource : public RevisionSource {
 public:
  BundledRevisionSource(std::shared_ptr<render::TovikAssetBundle> assets, std::string assetRoot)
      : assets_(std::move(assets)), assetRoot_(std::move(assetRoot)) {}
  base::Future<std::optional<std::string>> revisionId() override;
  // Every failure answers none.
  base::Future<std::optional<base::Json>> manifest() override;
  base::Future<std::optional<std::vector<std::uint8_t>>> blob(const std::string& path) override;

 private:
  std::string assetKey(const std::string& path) const;
  std::shared_ptr<render::TovikAssetBundle> assets_;
  std::string assetRoot_;
};

}  // namespace tovik::app
