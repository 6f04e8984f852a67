/*
 * Builds a project's theme map from embedded documents and loaded layer files, and publishes it as
 * the ambient variable `theme`. A change of selection, platform brightness, size class or layers
 * updates its field and then goes through republish, which composes a new map for the main
 * variable and for each live local theme. Layer files arrive asynchronously: ensureLoaded starts
 * the requests and layersLoaded merges the results, so a theme is first published from its
 * document alone. Controllers are tracked by weak references, and ownership stays with the callers
 * of create.
 */
#include "render/components/theme/tovik_theme_controller.h"

#include <algorithm>
#include <exception>

#include "base/async/future.h"
#include "language/expression/tovik_expression_context.h"
#include "language/expression/tovik_invocable.h"
#include "language/values/tovik_json.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"
#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::render {

using language::TovikMap;
using language::TovikMapPtr;
using language::TovikValue;

namespace {

constexpr const char* kThemeAmbientName = "theme";
constexpr const char* kSystemThemeMode = "system";
// Top-level theme keys that compose never takes for colours, even when their value is not a map.
constexpr const char* kReserved[] = {"colors", "radii",    "typography", "textStyle", "spacing",
                                     "shadows", "gradients", "material", "cupertino", "brightness"};

// Weak entries, so the list never keeps a controller alive; all() removes the expired ones.
std::vector<std::weak_ptr<TovikThemeController>>& allControllers() {
  static std::vector<std::weak_ptr<TovikThemeController>> controllers;
  return controllers;
}

std::weak_ptr<TovikThemeController>& currentThemeController() {
  static std::weak_ptr<TovikThemeController> controller;
  return controller;
}

// Each number is the smallest width of its class: 599 is still compact, 600 is medium. The order
// counts too, because sizeClassFor falls back to the first entry.
TovikMapPtr defaultBreakpoints() {
  auto map = std::make_shared<TovikMap>();
  map->set("compact", 0);
  map->set("medium", 600);
  map->set("expanded", 1240);
  return map;
}

// Factors for font size and letter spacing per size class: a 20 unit font becomes 18 on compact
// and 19 on medium.
TovikMapPtr defaultResponsive() {
  auto map = std::make_shared<TovikMap>();
  map->set("compact", 0.9);
  map->set("medium", 0.95);
  map->set("expanded", 1.0);
  return map;
}

std::string keyText(const TovikValue& key) { return key.isText() ? key.asText() : language::tovikTextForm(key); }

// The number entries of an object, or the default when the value is no object.
TovikMapPtr numericFilter(const TovikValue& value, TovikMapPtr fallback) {
  // A map without any number gives an empty map, not the fallback. For breakpoints sizeClassFor
  // covers that case by using the defaults; for the responsive factors it means no scaling.
  if (!value.isMap()) return fallback;
  auto map = std::make_shared<TovikMap>();
  for (const auto& [key, entry] : value.asMap()->entries()) {
    if (entry.isNumber()) map->set(keyText(key), entry);
  }
  return map;
}

// The class itself comes first, then the nearest substitutes. Medium tries expanded before
// compact, and an unfamiliar class name is treated like expanded.
std::vector<const char*> preferenceOrder(const std::string& sizeClass) {
  if (sizeClass == "compact") return {"compact", "medium", "expanded"};
  if (sizeClass == "medium") return {"medium", "expanded", "compact"};
  return {"expanded", "medium", "compact"};
}

// Takes the first value present in preference order. With {"compact": 4, "expanded": 8}, medium
// yields 8. A map that has none of the three names yields its first entry, and an empty map an
// empty value.
TovikValue pickClass(const TovikMap& byClass, const std::string& sizeClass) {
  for (const char* name : preferenceOrder(sizeClass)) {
    if (const TovikValue* value = byClass.find(TovikValue(name)); value && !value->isNone()) return *value;
  }
  if (byClass.empty()) return {};
  return byClass.entries().front().second;
}

bool isReserved(const std::string& key) {
  return std::any_of(std::begin(kReserved), std::end(kReserved), [&](const char* name) { return key == name; });
}

std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out += ", ";
    out += part;
  }
  return out;
}

// Every path is asked for at once; a failed request counts as a missing file.
base::Future<void> loadLayerTexts(std::weak_ptr<TovikThemeController> weak, std::string mode,
                                  std::shared_ptr<TovikDataLoaderInterface> loader, std::vector<std::string> paths,
                                  std::function<void(TovikThemeController&, const std::string&,
                                                     std::vector<std::optional<std::string>>)> done) {
  // The parameters are taken by value because the coroutine goes on after its caller has returned.
  // The controller is held only weakly, so a slow load does not prolong its life.
  std::vector<base::Future<std::optional<std::string>>> requests;
  requests.reserve(paths.size());
  for (const std::string& path : paths) {
    try {
      requests.push_back(loader->loadString(path));
    } catch (const std::exception&) {
      requests.push_back(base::makeReadyFuture(std::optional<std::string>()));
    }
  }
  std::vector<std::optional<std::string>> texts;
  texts.reserve(requests.size());
  // Awaited in the order of the paths, whichever answers first, so texts[i] belongs to paths[i].
  // layersLoaded relies on this order when later files override earlier ones.
  for (auto& request : requests) {
    try {
      texts.push_back(co_await request);
    } catch (const std::exception&) {
      texts.emplace_back();
    }
  }
  if (auto self = weak.lock()) done(*self, mode, std::move(texts));
}

}  // namespace

// scope_ points to the given scope, or to the default ambient scope when none was given. It is
// fixed here, so dispose acts on the same scope that create registered in. heldScope_ keeps a
// given scope alive for as long as the controller.
TovikThemeController::TovikThemeController(PassKey, std::shared_ptr<TovikAmbientScope> scope,
                                           std::shared_ptr<TovikDataLoaderInterface> loader,
                                           TovikThemeControllerOptions options)
    : heldScope_(std::move(scope)),
      scope_(heldScope_ ? heldScope_.get() : &TovikAmbient::scope()),
      dataLoader_(std::move(loader)),
      storage_(std::move(options.storage)),
      storageKey_(std::move(options.storageKey)),
      sourceLayers_(std::move(options.sourceLayers)) {}

TovikThemeController::~TovikThemeController() = default;

// The order of the steps matters: the documents must be in place before the selection is resolved,
// the selection and both functions must exist before the first compose, and the variable must
// exist before it is registered. Loading starts last, since its results are published through that
// variable.
std::shared_ptr<TovikThemeController> TovikThemeController::create(std::optional<std::string> initialSelection,
                                                                   std::shared_ptr<TovikDataLoaderInterface> dataLoader,
                                                                   const TovikThemeDocuments& themeDocuments,
                                                                   TovikThemeControllerOptions options) {
  // Copied out first, because options is moved into the constructor in the next statement.
  std::shared_ptr<TovikAmbientScope> scope = options.scope;
  auto self = std::make_shared<TovikThemeController>(PassKey{}, std::move(scope), std::move(dataLoader),
                                                     std::move(options));
  // A null document becomes an empty map, so its mode still counts as declared. The top level of
  // each document is copied, so entries the caller later adds to its own map do not show up here.
  for (const auto& [mode, document] : themeDocuments) {
    self->themeDocuments_.set(mode, document ? std::make_shared<TovikMap>(*document) : std::make_shared<TovikMap>());
  }
  self->initialSelection_ = std::move(initialSelection);

  // The controller owns both functions, and a strong capture would form a cycle that is never
  // freed. Once the controller is gone, a function still held elsewhere returns an empty value.
  std::weak_ptr<TovikThemeController> weak = self;
  self->setFunction_ = std::make_shared<language::TovikInvocable>(
      [weak](const std::vector<TovikValue>& positional, const TovikMapPtr& named) -> TovikValue {
        auto controller = weak.lock();
        return controller ? controller->ambientSet(positional, named) : TovikValue();
      });
  self->toggleFunction_ = std::make_shared<language::TovikInvocable>(
      [weak](const std::vector<TovikValue>&, const TovikMapPtr&) -> TovikValue {
        auto controller = weak.lock();
        return controller ? controller->ambientToggle() : TovikValue();
      });

  // An answer that is ready at once takes part in the first selection, so the first published
  // theme is already the stored one. A slower answer is kept aside and applied after registration;
  // a failed read leaves the stored value empty.
  std::optional<base::Future<TovikValue>> pendingStored;
  TovikValue stored;
  if (self->storage_) {
    try {
      base::Future<TovikValue> read = self->storage_->getValue(self->storageKey_);
      if (read.isReady()) {
        if (!read.hasError()) stored = read.get();
      } else {
        pendingStored = std::move(read);
      }
    } catch (const std::exception&) {
      // An unreadable store holds no choice.
    }
  }
  self->mode_ = self->resolveSelection(stored, self->initialSelection_);
  self->published_ = std::make_shared<language::TovikSubscribeVariable>(TovikValue(self->compose(std::nullopt)));
  // Only a controller on the default scope becomes the current one, and it replaces the previous
  // holder of that slot.
  if (!self->heldScope_ || self->heldScope_.get() == &TovikAmbient::scope()) currentThemeController() = self;
  allControllers().push_back(self);
  self->scope_->themeController = self;
  self->scope_->registerApi(kThemeAmbientName, TovikValue(self->published_));
  self->ensureLoaded(self->effectiveMode());

  if (pendingStored) {
    // A storage that answers later still decides the first selection, unless the user chose first.
    base::detach(pendingStored->then([weak](TovikValue value) {
      if (auto controller = weak.lock()) controller->applyStoredSelection(value);
    }));
  }
  return self;
}

// Runs when a slow storage read completes. A selection changed in the meantime, by setMode or by
// setSourceLayers, takes precedence. The value goes through the same resolution as in create and
// is not written back.
void TovikThemeController::applyStoredSelection(const TovikValue& stored) {
  if (selectionChanged_) return;
  std::string selection = resolveSelection(stored, initialSelection_);
  if (selection == mode_) return;
  mode_ = std::move(selection);
  republish();
  ensureLoaded(effectiveMode());
}

bool TovikThemeController::isDeclared(const std::string& mode) const {
  return themeDocuments_.contains(mode) || sourceLayers_.contains(mode);
}

// Modes with a document come first, then those that have only source layers, without duplicates.
// The first one serves as the default in resolveSelection, effectiveMode and setSourceLayers.
std::vector<std::string> TovikThemeController::modes() const {
  std::vector<std::string> out;
  for (const auto& [mode, document] : themeDocuments_) out.push_back(mode);
  for (const auto& [mode, layers] : sourceLayers_) {
    if (!themeDocuments_.contains(mode)) out.push_back(mode);
  }
  return out;
}

// The stored choice wins over the initial one, and that over the first declared mode; "light" is
// the last resort. A stored mode that is no longer declared is passed over, so the result is
// "system", a declared mode or "light".
std::string TovikThemeController::resolveSelection(const TovikValue& stored,
                                                   const std::optional<std::string>& initial) const {
  if (stored.isText() && stored.asText() == kSystemThemeMode) return kSystemThemeMode;
  if (stored.isText() && isDeclared(stored.asText())) return stored.asText();
  if (initial && *initial == kSystemThemeMode) return kSystemThemeMode;
  if (initial && isDeclared(*initial)) return *initial;
  std::vector<std::string> declared = modes();
  if (!declared.empty()) return declared.front();
  return "light";
}

// The mode whose document and layers are used. Under "system" that is the platform brightness if
// it is declared or if nothing is. With only "sepia" declared, a dark platform still gives
// "sepia".
std::string TovikThemeController::effectiveMode() const {
  if (mode_ != kSystemThemeMode) return mode_;
  std::vector<std::string> declared = modes();
  if (declared.empty() || isDeclared(systemBrightness_)) return systemBrightness_;
  return declared.front();
}

// The result of the write is not awaited, so the new theme never waits for the storage.
void TovikThemeController::writeSelection() {
  if (!storage_) return;
  try {
    (void)storage_->setValue(storageKey_, TovikValue(mode_));
  } catch (const std::exception&) {
    // The choice still holds for this run.
  }
}

// Repeated and undeclared modes are dropped without notice; ambientSet depends on mode_ staying as
// it was to detect that. selectionChanged_ is set before listeners run, so a late storage answer
// can no longer replace this choice. Publishing comes before loading, so the change shows at once
// and the layers follow.
void TovikThemeController::setMode(const std::string& mode) {
  if (mode == mode_) return;
  if (mode != kSystemThemeMode && !isDeclared(mode)) return;
  mode_ = mode;
  selectionChanged_ = true;
  republish();
  writeSelection();
  ensureLoaded(effectiveMode());
}

// Raising the generation discards answers still under way for the old layers, and clearing
// loadedLayers_ makes ensureLoaded ask again. A selection that is no longer declared moves to the
// first declared mode and is stored; if nothing is declared, it stays.
void TovikThemeController::setSourceLayers(TovikThemeLayers sourceLayers) {
  sourceLayers_ = std::move(sourceLayers);
  ++layersGeneration_;
  loadedLayers_.clear();
  if (mode_ != kSystemThemeMode && !isDeclared(mode_)) {
    std::vector<std::string> declared = modes();
    if (!declared.empty()) {
      mode_ = declared.front();
      selectionChanged_ = true;
      writeSelection();
    }
  }
  republish();
  ensureLoaded(effectiveMode());
}

void TovikThemeController::setSystemBrightness(const std::string& brightness) {
  if (brightness != "light" && brightness != "dark") return;
  if (brightness == systemBrightness_) return;
  // Taken before the field changes, to tell whether the new brightness alters the result. The
  // brightness is recorded even under an explicit mode, so a later switch to "system" uses it.
  // Nothing is published when, say, only "light" is declared.
  const std::string before = effectiveMode();
  systemBrightness_ = brightness;
  if (mode_ != kSystemThemeMode || effectiveMode() == before) return;
  republish();
  ensureLoaded(effectiveMode());
}

// Uses the breakpoints of the theme published last, so a project's own limits apply. Widths within
// the same class cause no new theme, because setSizeClass ignores an unchanged class.
void TovikThemeController::setViewWidth(double width) {
  TovikMapPtr breakpoints;
  TovikValue value = published_ ? published_->value() : TovikValue();
  if (value.isMap()) {
    breakpoints = numericFilter(value.asMap()->get("breakpoints"), defaultBreakpoints());
  } else {
    breakpoints = defaultBreakpoints();
  }
  setSizeClass(sizeClassFor(breakpoints, TovikValue(width)));
}

// The size class affects only how a theme is composed, not which files it needs, so nothing is
// loaded here.
void TovikThemeController::setSizeClass(const std::string& sizeClass) {
  if (sizeClass == sizeClass_) return;
  sizeClass_ = sizeClass;
  republish();
}

// Picks the entry with the largest minimum that does not exceed the width, whatever the order of
// the entries. With 0, 600 and 1240, a width of 800 gives medium and 1240 gives expanded. Of two
// equal minimums the later one wins. If every minimum is above the width, the first key is
// returned.
std::string TovikThemeController::sizeClassFor(const TovikMapPtr& breakpoints, const TovikValue& width) {
  TovikMapPtr map = breakpoints && !breakpoints->empty() ? breakpoints : defaultBreakpoints();
  const auto& entries = map->entries();
  std::string first = keyText(entries.front().first);
  // A width that is missing, infinite or not a number cannot be compared, so the first class
  // stands in.
  if (!width.isNumber() || !width.isFiniteNumber()) return first;
  const double w = width.asDouble();
  std::optional<std::string> best;
  double bestMinimum = 0;
  for (const auto& [key, minimum] : entries) {
    if (!minimum.isNumber()) continue;
    const double m = minimum.asDouble();
    if (m > w) continue;
    if (!best || m >= bestMinimum) {
      best = keyText(key);
      bestMinimum = m;
    }
  }
  return best ? *best : first;
}

// Maps are merged key by key at every depth, while any other value from override replaces the one
// below. {"a": {"x": 1, "y": 2}} with {"a": {"y": 3}} gives {"a": {"x": 1, "y": 3}}. Either side
// may be null. Neither input is changed, as nested maps are rebuilt even without an override.
TovikMapPtr TovikThemeController::deepMerge(const TovikMapPtr& base, const TovikMapPtr& override) {
  auto result = std::make_shared<TovikMap>();
  if (base) {
    for (const auto& [key, value] : base->entries()) {
      result->set(key, value.isMap() ? TovikValue(deepMerge(value.asMap(), nullptr)) : value);
    }
  }
  if (override) {
    for (const auto& [key, value] : override->entries()) {
      const TovikValue* existing = result->find(key);
      if (value.isMap()) {
        // A map laid over a value that is not a map replaces it entirely.
        const TovikMapPtr under = existing && existing->isMap() ? existing->asMap() : nullptr;
        result->set(key, TovikValue(deepMerge(under, value.asMap())));
      } else {
        result->set(key, value);
      }
    }
  }
  return result;
}

// Without a mode it composes the effective one; with a mode it composes that one for a local
// theme. A mode with neither document nor loaded layers still yields a complete map with the
// default breakpoints and factors.
TovikMapPtr TovikThemeController::compose(const std::optional<std::string>& mode) const {
  const std::string composed = mode ? *mode : effectiveMode();
  const TovikMapPtr* document = themeDocuments_.find(composed);
  const TovikMapPtr* layers = loadedLayers_.find(composed);
  // A fresh deep copy, so the sections below may be changed in place.
  TovikMapPtr resolved = deepMerge(document ? *document : nullptr, layers ? *layers : nullptr);

  TovikMapPtr breakpoints = numericFilter(resolved->get("breakpoints"), defaultBreakpoints());
  TovikMapPtr responsive = numericFilter(resolved->get("responsive"), defaultResponsive());
  double factor = 1;
  // A size class without a factor is left unscaled.
  if (const TovikValue* f = responsive->find(TovikValue(sizeClass_)); f && f->isNumber()) factor = f->asDouble();

  // Spacing and radii entries may be given per size class. {"md": {"compact": 8, "expanded": 16}}
  // becomes {"md": 8} on compact, so readers of the theme find a single value.
  for (const char* section : {"spacing", "radii"}) {
    TovikValue value = resolved->get(section);
    if (!value.isMap()) continue;
    for (auto& [key, entry] : value.asMap()->entries()) {
      if (entry.isMap()) value.asMap()->set(key, pickClass(*entry.asMap(), sizeClass_));
    }
  }

  // The numbers scaled here belong to the fresh copy, so the factor does not pile up from one
  // compose to the next.
  if (factor != 1) {
    TovikValue styles = resolved->get("textStyle");
    if (styles.isMap()) {
      for (const auto& [name, style] : styles.asMap()->entries()) {
        if (!style.isMap()) continue;
        for (const char* scaled : {"fontSize", "letterSpacing"}) {
          TovikValue number = style.asMap()->get(scaled);
          if (number.isNumber()) style.asMap()->set(scaled, number.asDouble() * factor);
        }
      }
    }
  }

  // Colours come from the "colors" section and from top-level entries that are neither maps nor
  // reserved. The top level is read second, so it wins when both define a name.
  auto colors = std::make_shared<TovikMap>();
  if (TovikValue section = resolved->get("colors"); section.isMap()) {
    for (const auto& [key, value] : section.asMap()->entries()) colors->set(keyText(key), value);
  }
  for (const auto& [key, value] : resolved->entries()) {
    const std::string name = keyText(key);
    if (isReserved(name) || value.isMap()) continue;
    colors->set(name, value);
  }

  // Later writes win. Colours are spread first for direct access, the theme's own entries then
  // cover colours of the same name, and the computed entries come last so that no document can
  // replace "mode", "set" or "toggle".
  auto result = std::make_shared<TovikMap>();
  for (const auto& [key, value] : colors->entries()) result->set(key, value);
  for (const auto& [key, value] : resolved->entries()) result->set(key, value);
  result->set("colors", TovikValue(colors));
  // "mode" may read "system", while "brightness" names the mode actually composed, such as "dark".
  result->set("mode", mode ? *mode : mode_);
  result->set("brightness", composed);
  result->set("breakpoints", TovikValue(breakpoints));
  result->set("responsive", TovikValue(responsive));
  result->set("sizeClass", sizeClass_);
  result->set("set", TovikValue(setFunction_));
  result->set("toggle", TovikValue(toggleFunction_));
  return result;
}

// Local themes are composed again too, since they depend on the same size class, documents and
// layers. Variables that nobody holds any more are dropped first.
void TovikThemeController::republish() {
  published_->setValue(TovikValue(compose(std::nullopt)));
  std::erase_if(localThemes_, [](const auto& entry) { return entry.first.expired(); });
  // Copied: setting a local value runs listeners that may ask for new local themes.
  auto locals = localThemes_;
  for (const auto& [weak, mode] : locals) {
    if (auto variable = weak.lock()) variable->setValue(TovikValue(compose(knownMode(mode))));
  }
}

// Gives a mode that compose can use for a local theme. A declared mode also has its layers
// requested, so the caller composes with whatever is loaded so far; an undeclared one is reported
// and replaced by the effective mode.
std::string TovikThemeController::knownMode(const std::string& mode) {
  if (isDeclared(mode)) {
    ensureLoaded(mode);
    return mode;
  }
  language::TovikExpressionContext::reportArgumentDegraded(
      "Theme.mode", "\"" + mode + "\" is not a theme this project declares (" + joined(modes()) +
                        ") \u2014 the surrounding theme is kept");
  return effectiveMode();
}

language::TovikSubscribeVariablePtr TovikThemeController::localTheme(const std::string& mode) {
  auto variable = std::make_shared<language::TovikSubscribeVariable>(TovikValue(compose(knownMode(mode))));
  // Only a weak reference is kept, so the caller decides how long the local theme lives. The
  // requested mode is recorded even if it is undeclared, so it takes effect once setSourceLayers
  // declares it.
  localThemes_.emplace_back(variable, mode);
  return variable;
}

void TovikThemeController::retargetLocal(language::TovikSubscribeVariable& local, const std::string& mode) {
  for (auto& [weak, recorded] : localThemes_) {
    auto variable = weak.lock();
    // An expired entry locks to null and so never matches. A variable that this controller did not
    // create leaves everything unchanged.
    if (variable.get() != &local) continue;
    if (recorded == mode) return;
    // Recorded before the value is set, so a republish started by a listener already uses the new
    // mode.
    recorded = mode;
    variable->setValue(TovikValue(compose(knownMode(mode))));
    // The loop must end here: listeners run by setValue may add local themes and thereby
    // invalidate the iteration over localThemes_.
    return;
  }
}

bool TovikThemeController::ownsLocal(const language::TovikSubscribeVariable& variable) const {
  return std::any_of(localThemes_.begin(), localThemes_.end(), [&](const auto& entry) {
    auto held = entry.first.lock();
    return held && held.get() == &variable;
  });
}

// Finds the controller by the identity of its published variable, not by the content of the theme.
// A local theme's variable therefore gives null, as does any value that is not a variable.
std::shared_ptr<TovikThemeController> TovikThemeController::publishing(const TovikValue& value) {
  auto* variable = value.objectPtr<language::TovikSubscribeVariable>();
  if (!variable) return nullptr;
  for (auto& controller : all()) {
    if (controller->published_.get() == variable) return controller;
  }
  return nullptr;
}

// Returns strong references in order of creation, so the controllers stay alive while the caller
// goes through them.
std::vector<std::shared_ptr<TovikThemeController>> TovikThemeController::all() {
  auto& controllers = allControllers();
  std::erase_if(controllers, [](const auto& weak) { return weak.expired(); });
  std::vector<std::shared_ptr<TovikThemeController>> live;
  for (const auto& weak : controllers) {
    if (auto controller = weak.lock()) live.push_back(std::move(controller));
  }
  return live;
}

std::shared_ptr<TovikThemeController> TovikThemeController::current() { return currentThemeController().lock(); }

void TovikThemeController::dispose() {
  // Each slot is emptied only if it still holds this controller; a newer one may have taken it
  // over.
  if (currentThemeController().lock().get() == this) currentThemeController().reset();
  if (scope_->themeController.lock().get() == this) scope_->themeController.reset();
  scope_->unregisterApi(kThemeAmbientName);
}

// Does nothing if the mode's layers are already loaded, or without a loader or paths. A mode whose
// files gave nothing usable is not recorded as loaded, so a later call requests them again.
void TovikThemeController::ensureLoaded(const std::string& mode) {
  if (loadedLayers_.contains(mode) || !dataLoader_) return;
  const std::vector<std::string>* paths = sourceLayers_.find(mode);
  if (!paths || paths->empty()) return;
  // Captured by value now, to be compared with the counter as it stands when the files arrive.
  const std::uint64_t generation = layersGeneration_;
  (void)loadLayerTexts(weak_from_this(), mode, dataLoader_, *paths,
                       [generation](TovikThemeController& self, const std::string& loadedMode,
                                    std::vector<std::optional<std::string>> texts) {
                         // Files of layers that were replaced meanwhile never land.
                         if (generation == self.layersGeneration_) self.layersLoaded(loadedMode, std::move(texts));
                       });
}

// Merges the files in path order, so a key in the second file overrides the same key in the first.
// Missing files, invalid JSON and documents that are not objects are skipped, and one bad layer
// does not block the others. If none is usable, nothing is stored or published.
void TovikThemeController::layersLoaded(const std::string& mode, std::vector<std::optional<std::string>> texts) {
  TovikMapPtr merged;
  for (const auto& text : texts) {
    if (!text) continue;
    language::TovikJsonResult decoded = language::tovikJsonDecode(*text);
    if (!decoded.ok || !decoded.value.isMap()) continue;
    merged = deepMerge(merged, decoded.value.asMap());
  }
  if (!merged) return;
  loadedLayers_.set(mode, merged);
  if (mode == effectiveMode()) republish();
}

// Backs `theme.set`. A positional argument takes precedence over the named "mode", and a call
// without either just reads the selection. The return value is the selection in force afterwards,
// also when the request was refused.
TovikValue TovikThemeController::ambientSet(const std::vector<TovikValue>& positional, const TovikMapPtr& named) {
  TovikValue requested;
  if (!positional.empty()) {
    requested = positional.front();
  } else if (named) {
    requested = named->get("mode");
  }
  if (requested.isNone()) return mode_;
  if (!requested.isText()) {
    language::TovikExpressionContext::reportArgumentDegraded(
        "theme.set", "the mode must be text, got " + language::tovikTypeName(requested) +
                         " \u2014 the theme did not change");
    return mode_;
  }
  const std::string text = requested.asText();
  const std::string before = mode_;
  setMode(text);
  // setMode gives no result, so a refusal shows as an unchanged mode_ although a different one was
  // requested. Asking for the current mode again is not reported.
  if (mode_ == before && text != before) {
    std::vector<std::string> choices{kSystemThemeMode};
    for (std::string& mode : modes()) choices.push_back(std::move(mode));
    language::TovikExpressionContext::reportArgumentDegraded(
        "theme.set", "\"" + text + "\" is not a theme this project declares (" + joined(choices) +
                         ") \u2014 the theme did not change");
  }
  return mode_;
}

// Decides by the effective mode, so toggling under "system" on a dark platform selects "light"
// explicitly and stops following the platform. Every mode other than "dark" goes to "dark"; if the
// target is not declared, setMode leaves the selection alone.
TovikValue TovikThemeController::ambientToggle() {
  setMode(effectiveMode() == "dark" ? "light" : "dark");
  return mode_;
}

}  // namespace tovik::render
