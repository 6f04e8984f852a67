#include "app/content/app_content_source.h"

#include "app/content/content_bundle.h"
#include "app/content/runtime_project_config.h"
#include "app/content/tovik_content_source.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/register/tovik_register.h"

namespace tovik::app {
namespace {

struct Slots {
  std::shared_ptr<TovikContentSource> source;
  std::shared_ptr<ContentBundle> bundle;
  std::shared_ptr<quillon::ValueNotifier<int>> generation = std::make_shared<quillon::ValueNotifier<int>>(0);
  // No runtime configuration is installed with the program yet, so nothing is ever polled.
  bool configured = false;
  bool resumed = false;
  bool healthyNoted = false;
};

Slots& slots() {
  static Slots instance;
  return instance;
}

}  // namespace

std::shared_ptr<TovikContentSource> AppContentSource::install() {
  Slots& s = slots();
  const std::string root = RuntimeProjectConfig::projectRoot();
  std::shared_ptr<render::TovikAssetBundle> assets = render::TovikFileAssetBundle::root();
  if (!s.source) s.source = std::make_shared<TovikContentSource>(root, assets);
  if (!s.bundle) s.bundle = std::make_shared<ContentBundle>(root, s.source, assets);
  render::TovikRegister::contentBundle = s.bundle;
  render::TovikContentHooks::contentRoot = root;
  render::TovikContentHooks::contentGeneration = s.generation;
  return s.source;
}

base::Future<void> AppContentSource::attach() {
  install();
  // Without a runtime configuration the content source serves the installed copy directly.
  slots().source->storedReader = nullptr;
  slots().source->seedReader = nullptr;
  return base::makeReadyFuture();
}

base::Future<ContentStatus> AppContentSource::status() { return base::makeReadyFuture(ContentStatus{}); }

base::Future<void> AppContentSource::noteHealthy() {
  slots().healthyNoted = true;
  return base::makeReadyFuture();
}

void AppContentSource::suspend() { slots().resumed = false; }

void AppContentSource::resume() { slots().resumed = true; }

bool AppContentSource::polling() { return slots().configured && slots().resumed; }

bool AppContentSource::notedHealthy() { return slots().healthyNoted; }

render::TovikViewLoader AppContentSource::viewLoader() {
  const std::shared_ptr<TovikContentSource>& source = slots().source;
  if (!source || (!source->storedReader && !source->seedReader)) return nullptr;
  return [source](const std::string& viewPath) { return source->loadView(viewPath); };
}

std::shared_ptr<quillon::ValueNotifier<int>> AppContentSource::generation() { return slots().generation; }

void AppContentSource::reloadContent() { slots().generation->setValue(slots().generation->value() + 1); }

void AppContentSource::resetForTesting() {
  Slots& s = slots();
  if (render::TovikRegister::contentBundle == s.bundle) render::TovikRegister::contentBundle = nullptr;
  render::TovikContentHooks::contentRoot.reset();
  render::TovikContentHooks::contentGeneration.reset();
  s = Slots{};
}

}  // namespace tovik::app
