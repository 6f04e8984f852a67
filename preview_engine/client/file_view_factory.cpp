#include "preview_engine/client/file_view_factory.h"

#include "base/files/path.h"
#include "preview_engine/client/async_tovik_view.h"
#include "quillon/foundation/change_notifier.h"
#include "quillon/foundation/key.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::preview_engine {

// What the factory's views read: the counter they hold, the rest through a weak pointer.
struct FileViewFactory::Shared {
  std::string baseFolder;
  std::map<std::string, std::string> unsaved;
  std::shared_ptr<quillon::ValueNotifier<int>> reloadCounter = std::make_shared<quillon::ValueNotifier<int>>(0);
  std::function<void()> viewLoaded;
};

FileViewFactory::FileViewFactory() : shared_(std::make_shared<Shared>()) {}
FileViewFactory::~FileViewFactory() = default;

void FileViewFactory::reload() { shared_->reloadCounter->setValue(shared_->reloadCounter->value() + 1); }
int FileViewFactory::reloadCount() const { return shared_->reloadCounter->value(); }

void FileViewFactory::setBaseFolder(std::string folder) { shared_->baseFolder = std::move(folder); }
const std::string& FileViewFactory::baseFolder() const { return shared_->baseFolder; }
void FileViewFactory::setUnsavedTexts(std::map<std::string, std::string> texts) { shared_->unsaved = std::move(texts); }
const std::map<std::string, std::string>& FileViewFactory::unsavedTexts() const { return shared_->unsaved; }
void FileViewFactory::setViewLoaded(std::function<void()> callback) { shared_->viewLoaded = std::move(callback); }

std::optional<std::string> FileViewFactory::routeFile(const std::string& path) const {
  const std::string& base = shared_->baseFolder;
  if (base.empty()) return std::nullopt;
  std::string name = path;
  if (!name.empty() && name.front() == '/') name.erase(0, 1);
  name += ".tovik";
  // An absolute path stays itself; the view refuses it when it lies outside the project.
  return base::isAbsolutePath(name) ? base::normalizePath(name) : base::joinPath(base, name);
}

std::string FileViewFactory::projectFolder() const {
  const std::string& base = shared_->baseFolder;
  if (base.find('/') == std::string::npos) return base;
  const std::string parent = base::parentPath(base);
  return parent == base ? base : parent;
}

quillon::ViewRef FileViewFactory::buildView(const std::string& path) {
  const std::optional<std::string> file = routeFile(path);
  if (!file) {
    quillon::TextStyle grey;
    grey.color = quillon::Color(0xFF9E9E9E);
    return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>("Preview: " + path, grey));
  }
  std::weak_ptr<Shared> weak = shared_;
  AsyncTovikView::Source source{
      *file,
      shared_->baseFolder,
      projectFolder(),
      shared_->reloadCounter,
      [weak] {
        const auto shared = weak.lock();
        return shared ? shared->unsaved : std::map<std::string, std::string>{};
      },
      [weak] {
        if (const auto shared = weak.lock(); shared && shared->viewLoaded) shared->viewLoaded();
      }};
  // Keyed by the file, so a view of another file starts with a state of its own.
  return quillon::makeView<AsyncTovikView>(std::move(source), quillon::makeValueKey(*file));
}

}  // namespace tovik::preview_engine
