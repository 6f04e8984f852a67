#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "language/elements/tovik_ordered_map.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_subscribe_variable.h"

namespace tovik::language {
class TovikInvocable;
}

namespace tovik::render {

class TovikAmbientScope;
class TovikDataLoaderInterface;
class TovikStorageInterface;

// Mode name to theme document.
using TovikThemeDocuments = language::TovikOrderedMap<std::string, language::TovikMapPtr>;
// Mode name to the project files layered over its document, later files winning.
using TovikThemeLayers = language::TovikOrderedMap<std::string, std::vector<std::string>>;

struct TovikThemeControllerOptions {
  // Absent: the default ambient scope.
  std::shared_ptr<TovikAmbientScope> scope;
  TovikThemeLayers sourceLayers;
  // Absent: the selection is not kept across runs.
  std::shared_ptr<TovikStorageInterface> storage;
  std::string storageKey = "themeMode";
};

// Owns the theme of a rendered project: the declared modes, the user's selection ("system" or a
// mode), the platform brightness and the view's size class. It composes one theme map from the
// mode's document and its loaded layers and publishes it as the ambient variable `theme`.
class TovikThemeController : public std::enable_shared_from_this<TovikThemeController> {
 public:
  // Registers in the scope and starts loading the layers of the effective mode.
  static std::shared_ptr<TovikThemeController> create(std::optional<std::string> initialSelection,
                                                      std::shared_ptr<TovikDataLoaderInterface> dataLoader,
                                                      const TovikThemeDocuments& themeDocuments,
                                                      TovikThemeControllerOptions options = {});
  ~TovikThemeController();
  TovikThemeController(const TovikThemeController&) = delete;
  TovikThemeController& operator=(const TovikThemeController&) = delete;

  // The selection: "system" or a declared mode.
  const std::string& mode() const { return mode_; }
  // The mode actually shown.
  std::string effectiveMode() const;
  // The documents' modes in their order, then the layers' modes not among them.
  std::vector<std::string> modes() const;
  const std::string& systemBrightness() const { return systemBrightness_; }
  const std::string& sizeClass() const { return sizeClass_; }
  // The variable registered as `theme`; its value is the composed theme map.
  const language::TovikSubscribeVariablePtr& published() const { return published_; }
  TovikAmbientScope& scope() const { return *scope_; }

  // Ignores the current selection and texts that are neither "system" nor a declared mode.
  void setMode(const std::string& mode);
  // Forgets every loaded layer.
  void setSourceLayers(TovikThemeLayers sourceLayers);
  // Only "light" and "dark" are taken.
  void setSystemBrightness(const std::string& brightness);
  // Logical pixels; picks the size class from the published breakpoints.
  void setViewWidth(double width);
  void setSizeClass(const std::string& sizeClass);
  // The name of the entry with the largest minimum width not above `width` (the later of equal
  // ones); the first name when the width is below every minimum or is no number. An empty or
  // absent map means the default breakpoints.
  static std::string sizeClassFor(const language::TovikMapPtr& breakpoints, const language::TovikValue& width);

  // A new variable holding the theme composed for `mode`, which follows every republish. The
  // controller holds it weakly.
  language::TovikSubscribeVariablePtr localTheme(const std::string& mode);
  // Recomposes one of this controller's local themes for another mode; others are left alone.
  void retargetLocal(language::TovikSubscribeVariable& local, const std::string& mode);
  bool ownsLocal(const language::TovikSubscribeVariable& variable) const;

  // The live controller whose published variable `value` is, or null.
  static std::shared_ptr<TovikThemeController> publishing(const language::TovikValue& value);
  // The live controllers in construction order.
  static std::vector<std::shared_ptr<TovikThemeController>> all();
  // The last controller made on the default scope, until it is disposed.
  static std::shared_ptr<TovikThemeController> current();

  // Unregisters `theme` and empties the slots that still hold this controller; loads under way
  // go on.
  void dispose();

  // A new map: the base copied deeply, then the override applied, objects merging and anything
  // else replacing. Either may be null.
  static language::TovikMapPtr deepMerge(const language::TovikMapPtr& base, const language::TovikMapPtr& override);

 private:
  struct PassKey {};

 public:
  TovikThemeController(PassKey, std::shared_ptr<TovikAmbientScope> scope, std::shared_ptr<TovikDataLoaderInterface> loader,
                       TovikThemeControllerOptions options);

 private:
  bool isDeclared(const std::string& mode) const;
  std::string resolveSelection(const language::TovikValue& stored, const std::optional<std::string>& initial) const;
  void applyStoredSelection(const language::TovikValue& stored);
  void writeSelection();
  // `mode` absent: the effective mode.
  language::TovikMapPtr compose(const std::optional<std::string>& mode) const;
  void republish();
  // A declared mode starts loading and is used; anything else is reported and replaced by the
  // effective mode.
  std::string knownMode(const std::string& mode);
  void ensureLoaded(const std::string& mode);
  void layersLoaded(const std::string& mode, std::vector<std::optional<std::string>> texts);
  language::TovikValue ambientSet(const std::vector<language::TovikValue>& positional, const language::TovikMapPtr& named);
  language::TovikValue ambientToggle();

  std::shared_ptr<TovikAmbientScope> heldScope_;
  TovikAmbientScope* scope_ = nullptr;
  std::shared_ptr<TovikDataLoaderInterface> dataLoader_;
  std::shared_ptr<TovikStorageInterface> storage_;
  std::string storageKey_;
  TovikThemeDocuments themeDocuments_;
  TovikThemeLayers sourceLayers_;
  std::uint64_t layersGeneration_ = 0;
  language::TovikOrderedMap<std::string, language::TovikMapPtr> loadedLayers_;
  std::string mode_;
  std::optional<std::string> initialSelection_;
  // A selection made before a slow storage answered wins over the stored one.
  bool selectionChanged_ = false;
  std::string systemBrightness_ = "dark";
  std::string sizeClass_ = "expanded";
  language::TovikSubscribeVariablePtr published_;
  std::shared_ptr<language::TovikInvocable> setFunction_;
  std::shared_ptr<language::TovikInvocable> toggleFunction_;
  std::vector<std::pair<std::weak_ptr<language::TovikSubscribeVariable>, std::string>> localThemes_;
};

}  // namespace tovik::render
