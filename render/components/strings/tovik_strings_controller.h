#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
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

// Locale name to the project path of its strings file.
using TovikStringSources = language::TovikOrderedMap<std::string, std::string>;

struct TovikStringsControllerOptions {
  TovikStringSources sources;
  std::optional<std::string> fallbackLocale;
  // Absent: the selection is not kept across runs.
  std::shared_ptr<TovikStorageInterface> storage;
  // Absent: the default ambient scope.
  std::shared_ptr<TovikAmbientScope> scope;
};

// Holds the localised strings of a rendered project: the user's choice of locale ("system" or a
// declared locale), the platform's locale and a fallback. It loads the strings file of the locale
// in effect and publishes the ambient variable `strings`.
class TovikStringsController : public std::enable_shared_from_this<TovikStringsController> {
 public:
  static constexpr const char* kStorageKey = "locale";

  // Registers in the scope and starts loading the strings of the effective locale.
  static std::shared_ptr<TovikStringsController> create(std::optional<std::string> initialSelection,
                                                        std::shared_ptr<TovikDataLoaderInterface> dataLoader,
                                                        TovikStringsControllerOptions options = {});
  ~TovikStringsController();
  TovikStringsController(const TovikStringsController&) = delete;
  TovikStringsController& operator=(const TovikStringsController&) = delete;

  // The selection: "system" or a declared locale.
  const std::string& locale() const { return locale_; }
  std::string effectiveLocale() const;
  // The locales with loaded strings in the order they loaded, then the other sources in order.
  std::vector<std::string> locales() const;
  const std::string& systemLocale() const { return systemLocale_; }
  const std::optional<std::string>& fallbackLocale() const { return fallbackLocale_; }
  // The variable registered as `strings`; its value is the composed strings map.
  const language::TovikSubscribeVariablePtr& published() const { return published_; }

  // Ignores the current selection and texts that are neither "system" nor a declared locale.
  void setLocale(const std::string& locale);
  // A language tag such as "de-AT", or a locale name.
  void setSystemLocale(const std::string& tag);
  void setFallbackLocale(std::optional<std::string> locale);
  // Forgets every loaded locale.
  void setSources(TovikStringSources sources);

  // The effective locale's text for the key (the key itself when there is none) with "{name}"
  // filled from the named arguments and "{0}", "{1}"… from the positional ones after the key.
  std::string translate(const std::vector<language::TovikValue>& positional, const language::TovikMapPtr& named) const;

  // The last controller made on the default scope of the render host in scope, until it is disposed.
  static std::shared_ptr<TovikStringsController> current();

  // Unregisters `strings` and empties the slots that still hold this controller.
  void dispose();

 private:
  struct PassKey {};

 public:
  TovikStringsController(PassKey, std::shared_ptr<TovikAmbientScope> scope,
                         std::shared_ptr<TovikDataLoaderInterface> loader, TovikStringsControllerOptions options);

 private:
  bool isDeclared(const std::string& locale) const;
  std::string resolveSelection(const language::TovikValue& stored) const;
  std::string resolveAvailable(const std::string& tag) const;
  void applyStoredSelection(const language::TovikValue& stored);
  void writeSelection();
  language::TovikMapPtr compose() const;
  void republish();
  void ensureLoaded(const std::string& locale);
  void stringsLoaded(const std::string& locale, std::uint64_t generation, const std::optional<std::string>& text);
  language::TovikValue ambientSet(const std::vector<language::TovikValue>& positional, const language::TovikMapPtr& named);

  std::shared_ptr<TovikAmbientScope> heldScope_;
  TovikAmbientScope* scope_ = nullptr;
  std::shared_ptr<TovikDataLoaderInterface> dataLoader_;
  std::shared_ptr<TovikStorageInterface> storage_;
  TovikStringSources sources_;
  // Bumped when the sources are replaced, so a file of the old sources never lands afterwards.
  std::uint64_t sourcesGeneration_ = 0;
  language::TovikOrderedMap<std::string, language::TovikMapPtr> loaded_;
  std::optional<std::string> fallbackLocale_;
  std::optional<std::string> initialSelection_;
  std::string locale_;
  bool selectionChanged_ = false;
  std::string systemLocale_;
  language::TovikSubscribeVariablePtr published_;
  std::shared_ptr<language::TovikInvocable> setFunction_;
  std::shared_ptr<language::TovikInvocable> translateFunction_;
};

}  // namespace tovik::render
