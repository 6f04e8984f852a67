#include "app/views/tovik_view_bloc.h"

#include "app/content/app_content_source.h"
#include "app/content/dev_content_source.h"
#include "app/content/directory_data_loader.h"
#include "app/content/runtime_project_config.h"
#include "language/parser/tovik_element_parser.h"
#include "render/builders/precache/precache_collector.h"
#include "render/builders/precache/precache_coordinator.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"

namespace tovik::app {
namespace {

// A view path names a document below the documents folder and nothing else.
bool isContainedViewPath(const std::string& path) {
  const std::string name = !path.empty() && path.front() == '/' ? path.substr(1) : path;
  return isContainedProjectPath(name);
}

}  // namespace

std::shared_ptr<TovikViewBloc> TovikViewBloc::create(std::shared_ptr<TovikViewBloc> parent, std::string path,
                                                     render::TovikViewLoader viewLoader) {
  auto bloc = std::make_shared<TovikViewBloc>(std::move(parent), std::move(path), std::move(viewLoader));
  bloc->add(LoadTovikViewEvent{});
  return bloc;
}

TovikViewBloc::TovikViewBloc(std::shared_ptr<TovikViewBloc> parent, std::string path,
                             render::TovikViewLoader viewLoader)
    : SequentialBloc(TovikViewState::initial()),
      parent_(std::move(parent)),
      path_(std::move(path)),
      viewLoader_(std::move(viewLoader)) {}

render::TovikViewLoader TovikViewBloc::chooseViewLoader() {
  if (DevContentSource::enabled()) return DevContentSource::viewLoader();
  return AppContentSource::viewLoader();
}

base::Future<std::optional<std::string>> TovikViewBloc::loadFromAssetsFallback(std::string path) {
  if (path.empty() || path.front() != '/') path = "/" + path;
  const std::string key = std::string(kInterfaceDocumentsFolder) + path + ".tovik";
  try {
    base::Future<std::optional<std::string>> read = render::tovikContentBundle()->loadString(key);
    std::optional<std::string> text = co_await read;
    if (text) appLogger().debug(std::string(kFallbackLoaded) + key);
    co_return text;
  } catch (...) {
    co_return std::nullopt;
  }
}

base::Future<std::optional<std::string>> TovikViewBloc::loadText(const std::string& path) {
  if (!isContainedViewPath(path)) return base::makeReadyFuture(std::optional<std::string>());
  return viewLoader_ ? viewLoader_(path) : loadFromAssetsFallback(path);
}

base::Future<void> TovikViewBloc::mapEventToState(LoadTovikViewEvent, Emit emit) { return load(std::move(emit)); }

// survives-wait(this): the bloc's queue holds the bloc by its shared pointer until each event's handling
// ends.
base::Future<void> TovikViewBloc::load(Emit emit) {
  emit(TovikViewState::loading());
  try {
    base::Future<std::optional<std::string>> read = loadText(path_);
    std::optional<std::string> text = co_await read;
    if (!text) {
      emit(TovikViewState::error(kViewNotLoaded + path_));
      co_return;
    }
    std::weak_ptr<SequentialBloc> weak = weak_from_this();
    language::TovikImportLoader imports = [weak](const std::string& importPath) {
      auto self = std::static_pointer_cast<TovikViewBloc>(weak.lock());
      return self ? self->loadText(importPath) : base::makeReadyFuture(std::optional<std::string>());
    };
    language::TovikRootElement* parentRoot = parent_ ? parent_->rootElement().get() : nullptr;
    base::Future<language::TovikRootElementPtr> parse =
        language::TovikElementParser::asyncFromString(std::move(*text), path_, imports, nullptr, parentRoot);
    language::TovikRootElementPtr root = co_await parse;
    if (render::tovikRenderHost().ambient.runtimeScope)
      render::bindTovikRootToScope(*root, render::tovikRenderHost().ambient.runtimeScope);
    root_ = std::move(root);
  } catch (const std::exception& error) {
    emit(TovikViewState::error(error.what()));
    co_return;
  } catch (...) {
    emit(TovikViewState::error("unknown error"));
    co_return;
  }
  // The document's local data is there for its first frame; failures only mean a later load.
  try {
    std::vector<render::PrecacheRequest> requests = render::collectPrecacheRequests(*root_);
    if (!requests.empty()) {
      base::Future<void> warmed = render::PrecacheCoordinator::warmAll(requests);
      co_await warmed;
    }
  } catch (...) {
  }
  if (isClosed()) co_return;
  ++loadCount_;
  emit(TovikViewState::loaded(loadCount_));
}

}  // namespace tovik::app
