#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "render/runtime/hosts/tovik_view_factory.h"

namespace quillon {
template <typename T>
class ValueNotifier;
}

namespace tovik::preview_engine {

// The guest's views for route paths: a route shows the document of that name beside the
// previewed document ("/home" → <base folder>/home.tovik), with the unsaved texts of the last
// render, and every such view reads its file again on `reload`. One per guest.
class FileViewFactory final : public render::TovikViewFactory {
 public:
  FileViewFactory();
  ~FileViewFactory() override;

  quillon::ViewRef buildView(const std::string& path) override;
  // Every document view loads again.
  void reload();
  int reloadCount() const;

  // The folder of the previewed document; empty means none.
  void setBaseFolder(std::string folder);
  const std::string& baseFolder() const;
  void setUnsavedTexts(std::map<std::string, std::string> texts);
  const std::map<std::string, std::string>& unsavedTexts() const;
  // Called after a document view has shown its loaded document.
  void setViewLoaded(std::function<void()> callback);

  // The file a route path names, made absolute from the base folder; none without one.
  std::optional<std::string> routeFile(const std::string& path) const;
  // The folder route views may read: the parent of the base folder, or the base folder itself
  // when it has none.
  std::string projectFolder() const;

 private:
  struct Shared;
  std::shared_ptr<Shared> shared_;
};

}  // namespace tovik::preview_engine
