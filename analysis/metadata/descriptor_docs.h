#pragma once

// Russian translations of the builders' documentation texts, loaded once per process and
// shown by hover and the inspector when the studio speaks Russian.

#include <functional>
#include <string>
#include <string_view>

#include "base/async/future.h"

namespace tovik::analysis {

// Where the translations file is looked for: the installed asset first, then the same file
// relative to the working directory of a development checkout.
struct DocTranslationSources {
  std::string installedFile;
  std::string checkoutFile;
  std::string workingDirectory;

  friend bool operator==(const DocTranslationSources&, const DocTranslationSources&) = default;
};

class DescriptorDocs {
 public:
  static constexpr std::string_view kRussian = "ru";
  static constexpr std::string_view kTranslationsFile = "assets/doc_l10n/ru.json";

  // Loads the Russian table once; never fails (the worst outcome is an empty table).
  static base::Future<void> ensureLoaded();
  static base::Future<void> ensureLoaded(const DocTranslationSources& sources);
  // Where a running studio looks: beside the program, then the checkout.
  [[nodiscard]] static DocTranslationSources defaultSources();

  // The translation of the trimmed text, or the text unchanged.
  [[nodiscard]] static std::string translate(const std::string& text, std::string_view languageCode);

  // Receives the line printed when the checkout's file cannot be read (standard error by
  // default); tests listen here.
  static void setWarningSink(std::function<void(const std::string&)> sink);
  // Forgets every loaded table, so a test can load again.
  static void resetForTesting();
};

}  // namespace tovik::analysis
