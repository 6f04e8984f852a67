#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"

namespace tovik::render {
class TovikAssetBundle;
class TovikDataLoaderInterface;
}

namespace tovik::app {

class ContentTransport;
class RevisionContentReader;

// Reads the interface project by project-relative path: the newest accepted revision, then the
// signed seed copy, then the plain program assets. Every failure reads as none.
// survives-wait(this): the process's content slots make it once and keep it for the process's run (only tests
// reset them).
class TovikContentSource {
 public:
  // `assets` is the program's own bundle (never the content bundle, which reads through this source).
  TovikContentSource(std::string root, std::shared_ptr<render::TovikAssetBundle> assets);
  ~TovikContentSource();
  TovikContentSource(const TovikContentSource&) = delete;
  TovikContentSource& operator=(const TovikContentSource&) = delete;

  base::Future<std::optional<std::string>> loadString(const std::string& path);
  base::Future<std::optional<std::vector<std::uint8_t>>> loadBytes(const std::string& path);
  base::Future<std::optional<std::string>> loadView(const std::string& viewPath);
  // "/main" → "tovik/main.tovik".
  static std::string viewPath(const std::string& viewPath);

  bool canFetchRemotely(const std::string& path) const;
  // Bytes whose SHA-256 is not the manifest's are dropped.
  base::Future<std::optional<std::vector<std::uint8_t>>> fetchRemote(const std::string& path);

  // The source as the renderer's text, bytes and remote loaders; made on first use.
  std::shared_ptr<render::TovikDataLoaderInterface> dataLoader();

  const std::string& root() const { return root_; }
  // Filled by the content runtime when it attaches; none again when attaching fails.
  std::shared_ptr<RevisionContentReader> storedReader;
  std::shared_ptr<RevisionContentReader> seedReader;
  std::shared_ptr<ContentTransport> transport;
  std::function<std::optional<std::string>(const std::string& path)> blobHashOf;

 private:
  std::string assetKey(const std::string& path) const;
  base::Future<std::optional<std::string>> readString(std::string path);
  base::Future<std::optional<std::vector<std::uint8_t>>> readBytes(std::string path);
  base::Future<std::optional<std::vector<std::uint8_t>>> fetchVerified(std::string path);
  std::string root_;
  std::shared_ptr<render::TovikAssetBundle> assets_;
  std::shared_ptr<render::TovikDataLoaderInterface> dataLoader_;
};

}  // namespace tovik::app
