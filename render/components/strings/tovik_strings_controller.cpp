/*
 * Chooses the language of a rendered application, loads its string table and publishes both as the
 * ambient name `strings`. The selection, locale_, is either a declared locale or "system";
 * effectiveLocale turns it into the locale whose table is shown. Each change goes the same way:
 * update the state, republish a newly composed map, then ensureLoaded, whose answer comes back
 * through stringsLoaded and republishes if that locale is still the effective one. Until a table
 * is there, translate falls back to the key itself. Storage only remembers the selection, so its
 * failures never stop a change.
 */
#include "render/components/strings/tovik_strings_controller.h"

#include <exception>

#include "base/async/future.h"
#include "language/expression/tovik_expression_context.h"
#include "language/expression/tovik_invocable.h"
#include "language/values/tovik_json.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"
#include "render/runtime/hosts/tovik_storage_interface.h"

namespace tovik::render {

using language::TovikMap;
using language::TovikMapPtr;
using language::TovikValue;

namespace {

constexpr const char* kStringsAmbientName = "strings";
// A selection rather than a locale: it is stored and published as it stands, and effectiveLocale
// resolves it against systemLocale_.
constexpr const char* kSystemLocale = "system";
// The last resort when no locale is declared at all.
constexpr const char* kNoLocale = "en";

// Returns the render host's own slot by reference, so create and dispose can assign through it.
std::weak_ptr<TovikStringsController>& currentStringsController() {
  return tovikRenderHost().caches.currentStringsController;
}

// "pt_BR" and "pt-BR" both give "pt"; a tag without a separator comes back whole, since
// find_first_of then gives npos.
std::string languagePart(const std::string& tag) { return tag.substr(0, tag.find_first_of("_-")); }

void replaceAll(std::string& text, const std::string& placeholder, const std::string& value) {
  // An empty placeholder would match at every position and the loop would not end.
  if (placeholder.empty()) return;
  for (std::size_t at = text.find(placeholder); at != std::string::npos; at = text.find(placeholder, at)) {
    text.replace(at, placeholder.size(), value);
    // Past the inserted text: a value that holds a placeholder is not filled again.
    at += value.size();
  }
}

// A failed request counts as a missing file.
base::Future<void> loadStringsText(std::weak_ptr<TovikStringsController> weak, std::shared_ptr<TovikDataLoaderInterface> loader,
                                   std::string path,
                                   std::function<void(TovikStringsController&, const std::optional<std::string>&)> done) {
  std::optional<std::string> text;
  try {
    // Named first: temporaries inside a co_await expression are not safe with this compiler.
    base::Future<std::optional<std::string>> read = loader->loadString(path);
    text = co_await read;
  } catch (const std::exception&) {
    // From here on a failed read looks like a file that is absent, and stringsLoaded drops both.
    text.reset();
  }
  // Locked only after the read, so a slow load does not keep the controller alive; if it is gone,
  // the text is dropped.
  if (auto self = weak.lock()) done(*self, text);
}

}  // namespace

// Without a given scope, heldScope_ stays null and scope_ points at the default one; create tells
// the two cases apart by that.
TovikStringsController::TovikStringsController(PassKey, std::shared_ptr<TovikAmbientScope> scope,
                                               std::shared_ptr<TovikDataLoaderInterface> loader,
                                               TovikStringsControllerOptions options)
    : heldScope_(std::move(scope)),
      scope_(heldScope_ ? heldScope_.get() : &TovikAmbient::scope()),
      dataLoader_(std::move(loader)),
      storage_(std::move(options.storage)),
      sources_(std::move(options.sources)),
      fallbackLocale_(std::move(options.fallbackLocale)) {}

TovikStringsController::~TovikStringsController() = default;

std::shared_ptr<TovikStringsController> TovikStringsController::create(
    std::optional<std::string> initialSelection, std::shared_ptr<TovikDataLoaderInterface> dataLoader,
    TovikStringsControllerOptions options) {
  // Taken out first, because options itself is handed on in the next call.
  std::shared_ptr<TovikAmbientScope> scope = options.scope;
  auto self = std::make_shared<TovikStringsController>(PassKey{}, std::move(scope), std::move(dataLoader),
                                                       std::move(options));
  self->initialSelection_ = std::move(initialSelection);
  std::weak_ptr<TovikStringsController> weak = self;
  // Both functions hold the controller weakly: it owns published_, whose map holds them, so a
  // strong capture would close a cycle and it would never be freed.
  self->setFunction_ = std::make_shared<language::TovikInvocable>(
      [weak](const std::vector<TovikValue>& positional, const TovikMapPtr& named) -> TovikValue {
        auto controller = weak.lock();
        return controller ? controller->ambientSet(positional, named) : TovikValue();
      });
  self->translateFunction_ = std::make_shared<language::TovikInvocable>(
      [weak](const std::vector<TovikValue>& positional, const TovikMapPtr& named) -> TovikValue {
        auto controller = weak.lock();
        return controller ? TovikValue(controller->translate(positional, named)) : TovikValue();
      });

  // A storage that answers at once decides the selection before the first publish. A slower one is
  // kept in pendingStored, and the first map is composed as if nothing were stored.
  std::optional<base::Future<TovikValue>> pendingStored;
  TovikValue stored;
  if (self->storage_) {
    try {
      base::Future<TovikValue> read = self->storage_->getValue(kStorageKey);
      if (read.isReady()) {
        if (!read.hasError()) stored = read.get();
      } else {
        pendingStored = std::move(read);
      }
    } catch (const std::exception&) {
      // An unreadable store holds no choice.
    }
  }
  self->locale_ = self->resolveSelection(stored);
  std::vector<std::string> declared = self->locales();
  if (self->fallbackLocale_ && self->isDeclared(*self->fallbackLocale_)) {
    self->systemLocale_ = *self->fallbackLocale_;
  } else if (declared.empty()) {
    self->systemLocale_ = kNoLocale;
  } else {
    self->systemLocale_ = declared.front();
  }
  // Composed only now, since compose reads the selection, the system locale and both functions set
  // above.
  self->published_ = std::make_shared<language::TovikSubscribeVariable>(TovikValue(self->compose()));
  // A controller with a separate scope of its own leaves the current one in place.
  if (!self->heldScope_ || self->heldScope_.get() == &TovikAmbient::scope()) currentStringsController() = self;
  self->scope_->stringsController = self;
  // The variable is registered rather than the map, so republish reaches readers without
  // registering again.
  self->scope_->registerApi(kStringsAmbientName, TovikValue(self->published_));
  // Comes after published_ is made, because the arrival of a table republishes through it.
  self->ensureLoaded(self->effectiveLocale());

  if (pendingStored) {
    // A storage that answers later still decides the first selection, unless the user chose first.
    base::detach(pendingStored->then([weak](TovikValue value) {
      if (auto controller = weak.lock()) controller->applyStoredSelection(value);
    }));
  }
  return self;
}

void TovikStringsController::applyStoredSelection(const TovikValue& stored) {
  // setLocale sets this flag, and so does setSources when it has to replace the selection; a late
  // answer must not undo either.
  if (selectionChanged_) return;
  std::string selection = resolveSelection(stored);
  if (selection == locale_) return;
  const std::string before = effectiveLocale();
  // Not written back, as the value came from the storage or is a default that nobody chose.
  locale_ = std::move(selection);
  republish();
  if (effectiveLocale() != before) ensureLoaded(effectiveLocale());
}

bool TovikStringsController::isDeclared(const std::string& locale) const {
  return loaded_.contains(locale) || sources_.contains(locale);
}

// Loaded locales come first, then those with only a source, without duplicates: with sources en
// and de and only de loaded, the result is de, en. Callers take the front as the default.
std::vector<std::string> TovikStringsController::locales() const {
  std::vector<std::string> out;
  for (const auto& [locale, strings] : loaded_) out.push_back(locale);
  for (const auto& [locale, path] : sources_) {
    if (!loaded_.contains(locale)) out.push_back(locale);
  }
  return out;
}

// Takes the first usable of the stored choice, the initial one, the first declared locale and
// "en". A stored "fr" that is no longer declared is passed over, so an initial "system" then wins.
std::string TovikStringsController::resolveSelection(const TovikValue& stored) const {
  if (stored.isText() && stored.asText() == kSystemLocale) return kSystemLocale;
  if (stored.isText() && isDeclared(stored.asText())) return stored.asText();
  if (initialSelection_ && *initialSelection_ == kSystemLocale) return kSystemLocale;
  if (initialSelection_ && isDeclared(*initialSelection_)) return *initialSelection_;
  std::vector<std::string> declared = locales();
  if (!declared.empty()) return declared.front();
  return kNoLocale;
}

// Tries the exact tag, then the first locale of the same language, then the fallback, then the
// first declared. With en and pt_PT declared, "pt-BR" gives pt_PT and "ja" gives the fallback.
std::string TovikStringsController::resolveAvailable(const std::string& tag) const {
  if (isDeclared(tag)) return tag;
  std::vector<std::string> declared = locales();
  const std::string language = languagePart(tag);
  for (const std::string& locale : declared) {
    if (languagePart(locale) == language) return locale;
  }
  if (fallbackLocale_ && isDeclared(*fallbackLocale_)) return *fallbackLocale_;
  if (declared.empty()) return kNoLocale;
  return declared.front();
}

std::string TovikStringsController::effectiveLocale() const {
  if (locale_ != kSystemLocale) return locale_;
  return resolveAvailable(systemLocale_);
}

// Stores the selection and not the effective locale, so "system" goes on following the system in
// the next run.
void TovikStringsController::writeSelection() {
  if (!storage_) return;
  try {
    (void)storage_->setValue(kStorageKey, TovikValue(locale_));
  } catch (const std::exception&) {
    // The choice still holds for this run.
  }
}

// An undeclared locale is ignored without a report; ambientSet finds that out by comparing locale_
// before and after.
void TovikStringsController::setLocale(const std::string& locale) {
  if (locale == locale_) return;
  if (locale != kSystemLocale && !isDeclared(locale)) return;
  locale_ = locale;
  selectionChanged_ = true;
  writeSelection();
  // Published before the table is loaded, so readers see the new locale at once and its strings
  // when they arrive.
  republish();
  ensureLoaded(effectiveLocale());
}

void TovikStringsController::setSystemLocale(const std::string& tag) {
  if (tag == systemLocale_) return;
  // Must be read before the assignment, to compare what is shown. With only "en" declared, going
  // from "en_US" to "en_GB" resolves to "en" both times and nothing is published.
  const std::string before = effectiveLocale();
  systemLocale_ = tag;
  if (locale_ != kSystemLocale || effectiveLocale() == before) return;
  republish();
  ensureLoaded(effectiveLocale());
}

void TovikStringsController::setFallbackLocale(std::optional<std::string> locale) {
  if (locale == fallbackLocale_) return;
  const std::string before = effectiveLocale();
  fallbackLocale_ = std::move(locale);
  // The fallback counts only while the system is followed and no declared locale shares its
  // language, so other changes of it publish nothing.
  if (locale_ != kSystemLocale || effectiveLocale() == before) return;
  republish();
  ensureLoaded(effectiveLocale());
}

void TovikStringsController::setSources(TovikStringSources sources) {
  sources_ = std::move(sources);
  // Loads already under way carry the old number, and stringsLoaded drops their text instead of
  // mixing it into the new sources.
  ++sourcesGeneration_;
  // Cleared before the check below, as isDeclared also accepts loaded locales and would let a
  // removed one pass.
  loaded_.clear();
  if (locale_ != kSystemLocale && !isDeclared(locale_)) {
    std::vector<std::string> declared = locales();
    // With no locale left, the selection stays as it was and nothing is written.
    if (!declared.empty()) {
      locale_ = declared.front();
      selectionChanged_ = true;
      writeSelection();
    }
  }
  // Needed even when the selection stays, because its old strings have just been dropped.
  republish();
  ensureLoaded(effectiveLocale());
}

// Builds a new map each time, so one published earlier is not changed under its readers.
TovikMapPtr TovikStringsController::compose() const {
  auto result = std::make_shared<TovikMap>();
  if (const TovikMapPtr* strings = loaded_.find(effectiveLocale())) {
    for (const auto& [key, value] : (*strings)->entries()) result->set(key, value);
  }
  // Set after the strings, so a project string named "locale", "effectiveLocale", "set" or "t"
  // cannot hide these entries.
  result->set("locale", locale_);
  result->set("effectiveLocale", effectiveLocale());
  result->set("set", TovikValue(setFunction_));
  result->set("t", TovikValue(translateFunction_));
  return result;
}

void TovikStringsController::republish() { published_->setValue(TovikValue(compose())); }

// The first positional argument is the key and the rest fill numbered placeholders: with "greet"
// as "Hi {0}", the arguments "greet" and "Ann" give "Hi Ann". Without a key the result is empty.
std::string TovikStringsController::translate(const std::vector<TovikValue>& positional, const TovikMapPtr& named) const {
  std::string key;
  if (!positional.empty() && !positional.front().isNone()) key = language::tovikTextForm(positional.front());
  const std::string effective = effectiveLocale();
  const TovikMapPtr* table = loaded_.find(effective);
  const TovikValue* found = table && !key.empty() ? (*table)->find(TovikValue(key)) : nullptr;
  // Reported only once the table is loaded; before that, every key would look missing.
  if (!key.empty() && table && !found && tovikRenderHost().build.onStringsKeyMissing) {
    tovikRenderHost().build.onStringsKeyMissing(key, effective);
  }
  // An unknown key stands in for its own text, and its placeholders are filled too.
  std::string result = found ? language::tovikTextForm(*found) : key;
  if (named) {
    for (const auto& [name, value] : named->entries()) {
      replaceAll(result, "{" + language::tovikTextForm(name) + "}", language::tovikTextForm(value));
    }
  }
  for (std::size_t i = 1; i < positional.size(); ++i) {
    // Index 0 is the key, so argument i fills the placeholder numbered i - 1.
    replaceAll(result, "{" + std::to_string(i - 1) + "}", language::tovikTextForm(positional[i]));
  }
  return result;
}

std::shared_ptr<TovikStringsController> TovikStringsController::current() { return currentStringsController().lock(); }

void TovikStringsController::dispose() {
  // Each slot is cleared only while it still points here, since a controller made later may have
  // taken it over.
  if (currentStringsController().lock().get() == this) currentStringsController().reset();
  if (scope_->stringsController.lock().get() == this) scope_->stringsController.reset();
  scope_->unregisterApi(kStringsAmbientName);
}

// Does nothing for a table already loaded, without a loader, or for a locale without a source. A
// failed load leaves no mark, so a later call reads the file again.
void TovikStringsController::ensureLoaded(const std::string& locale) {
  if (loaded_.contains(locale) || !dataLoader_) return;
  const std::string* path = sources_.find(locale);
  if (!path) return;
  // The callback copies the number and the locale; callers often pass a temporary string that is
  // gone before the text arrives.
  const std::uint64_t generation = sourcesGeneration_;
  (void)loadStringsText(weak_from_this(), dataLoader_, *path,
                        [locale, generation](TovikStringsController& self, const std::optional<std::string>& text) {
                          self.stringsLoaded(locale, generation, text);
                        });
}

void TovikStringsController::stringsLoaded(const std::string& locale, std::uint64_t generation,
                                           const std::optional<std::string>& text) {
  if (generation != sourcesGeneration_ || !text) return;
  language::TovikJsonResult decoded = language::tovikJsonDecode(*text);
  // Text that is not a JSON map leaves the locale unloaded, and translate goes on answering with
  // keys.
  if (!decoded.ok || !decoded.value.isMap()) return;
  auto strings = std::make_shared<TovikMap>();
  for (const auto& [key, value] : decoded.value.asMap()->entries()) {
    // Keys are brought to text because translate looks them up by a text value.
    strings->set(key.isText() ? key : TovikValue(language::tovikTextForm(key)), value);
  }
  loaded_.set(locale, strings);
  // A table that arrives after the language moved on is kept for a later switch but not published.
  if (locale == effectiveLocale()) republish();
}

// Returns the selection that holds after the call, so a call without a locale simply reads it. A
// positional argument goes before the named "locale".
TovikValue TovikStringsController::ambientSet(const std::vector<TovikValue>& positional, const TovikMapPtr& named) {
  TovikValue requested;
  if (!positional.empty()) {
    requested = positional.front();
  } else if (named) {
    requested = named->get("locale");
  }
  if (requested.isNone()) return locale_;
  if (!requested.isText()) {
    language::TovikExpressionContext::reportArgumentDegraded(
        "strings.set", "the locale must be text, got " + language::tovikTypeName(requested) +
                           " \u2014 the language did not change");
    return locale_;
  }
  const std::string text = requested.asText();
  const std::string before = locale_;
  setLocale(text);
  // An unchanged selection means setLocale refused the text. With "en" selected, an undeclared
  // "xx" is reported, while asking for "en" again is not.
  if (locale_ == before && text != before) {
    language::TovikExpressionContext::reportArgumentDegraded(
        "strings.set", "\"" + text + "\" is not one of the project locales \u2014 the language did not change");
  }
  return locale_;
}

}  // namespace tovik::render
