#include "editor/services/git/snapshot_world.h"

#include <algorithm>
#include <functional>

#include "base/loop/event_loop.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::editor {
namespace {

std::string worldBase36(std::size_t value) {
  const char* digits = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::string text;
  do {
    text.insert(text.begin(), digits[value % 36]);
    value /= 36;
  } while (value > 0);
  return text;
}

// Resolves once the loop has run the work queued before it: the controllers' first loads.
base::Future<void> afterOneLoopTurn() {
  auto turned = std::make_shared<base::Promise<void>>();
  base::EventLoop::current().post([turned] { turned->setValue(); });
  return turned->future();
}

}  // namespace

std::string RevisionDataLoader::normalisedPath(const std::string& path) {
  std::string normal = path;
  std::replace(normal.begin(), normal.end(), '\\', '/');
  while (normal.starts_with("./")) normal.erase(0, 2);
  while (normal.starts_with("/")) normal.erase(0, 1);
  return normal;
}

base::Future<std::optional<std::string>> RevisionDataLoader::loadString(const std::string& path) {
  const auto found = files_.find(normalisedPath(path));
  if (found == files_.end()) return base::makeReadyFuture(std::optional<std::string>());
  return base::makeReadyFuture(std::optional<std::string>(found->second));
}

std::string SnapshotWorld::nameOf(const std::string& source,
                                  const std::map<std::string, std::string>& files) {
  std::string joined = source;
  for (const auto& [path, text] : files) joined += '\0' + path;
  for (const auto& [path, text] : files) joined += '\0' + text;
  return worldBase36(std::hash<std::string>{}(joined));
}

base::Future<std::unique_ptr<SnapshotWorld>> SnapshotWorld::open(AmbientRecipe recipe,
                                                                 std::map<std::string, std::string> files,
                                                                 std::string source) {
  const bool themed = !recipe.themeDocuments.empty() || !recipe.themeLayers.empty();
  const bool translated = !recipe.stringSources.empty();
  if (!themed && !translated) co_return nullptr;
  std::unique_ptr<SnapshotWorld> world(new SnapshotWorld());
  world->key_ = std::string(render::kTovikGitSnapScopePrefix) + nameOf(source, files);
  auto loader = std::make_shared<RevisionDataLoader>(std::move(files));
  world->ambient_ = std::make_shared<render::TovikAmbientScope>();
  if (themed) {
    render::TovikThemeControllerOptions options;
    options.scope = world->ambient_;
    options.sourceLayers = recipe.themeLayers;
    world->theme_ = render::TovikThemeController::create(recipe.themeMode, loader, recipe.themeDocuments,
                                                         std::move(options));
  }
  if (translated) {
    render::TovikStringsControllerOptions options;
    options.scope = world->ambient_;
    options.sources = recipe.stringSources;
    options.fallbackLocale = recipe.fallbackLocale;
    world->strings_ = render::TovikStringsController::create(recipe.locale, loader, std::move(options));
  }
  auto settled = afterOneLoopTurn();
  co_await settled;
  render::TovikRegister::scopes()[world->key_] = std::make_shared<render::TovikRuntimeScope>(
      render::TovikRuntimeScope{world->key_, loader, world->ambient_});
  co_return world;
}

SnapshotWorld::~SnapshotWorld() {
  if (!key_.empty()) render::TovikRegister::scopes().erase(key_);
  if (theme_) theme_->dispose();
  if (strings_) strings_->dispose();
}

}  // namespace tovik::editor
