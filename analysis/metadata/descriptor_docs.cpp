/*
 * Loads one table of translations from English text and looks texts up in it. ensureLoaded tries
 * the installed file, then the checkout file, and stores the result under the language code;
 * translate reads that map and falls back to the text it was given. Until ensureLoaded has run,
 * translate returns its input unchanged. The table map and the warning sink are function-local
 * statics shared by the whole process.
 */
#include "analysis/metadata/descriptor_docs.h"

#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <unordered_map>

#include "analysis/metadata/doc_translation.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/text/whitespace.h"

namespace tovik::analysis {
namespace {

using Table = std::unordered_map<std::string, std::string>;

// Language code -> English text -> translation. Process-wide: every hover and inspector view
// of the studio reads the same tables.
std::map<std::string, Table, std::less<>>& tablesByLanguage() {
  // The transparent comparator lets find take a string_view without building a string for each
  // lookup.
  static std::map<std::string, Table, std::less<>> tables;
  return tables;
}

std::function<void(const std::string&)>& warningSink() {
  static std::function<void(const std::string&)> sink = [](const std::string& line) {
    std::cerr << line << '\n';
  };
  return sink;
}

std::optional<Table> readInstalled(const std::string& path) {
  if (path.empty() || !base::isFile(path)) return std::nullopt;
  try {
    return parseDocTranslations(base::readFile(path));
  } catch (const std::exception&) {
    // A broken installed file counts as absent and is passed over without a warning, so the
    // checkout file gets its turn.
    return std::nullopt;
  }
}

std::optional<Table> readCheckout(const DocTranslationSources& sources) {
  if (sources.checkoutFile.empty()) return std::nullopt;
  const std::string path = base::isAbsolutePath(sources.checkoutFile)
                               ? sources.checkoutFile
                               : base::joinPath(sources.workingDirectory, sources.checkoutFile);
  // A missing file is normal outside a checkout and gives no warning; one that exists but fails to
  // read or parse does.
  if (!base::isFile(path)) return std::nullopt;
  try {
    return parseDocTranslations(base::readFile(path));
  } catch (const std::exception& error) {
    warningSink()("[doc-l10n] не прочитал " + path + ": " + error.what());
    return std::nullopt;
  }
}

}  // namespace

base::Future<void> DescriptorDocs::ensureLoaded() { return ensureLoaded(defaultSources()); }

base::Future<void> DescriptorDocs::ensureLoaded(const DocTranslationSources& sources) {
  auto& tables = tablesByLanguage();
  // The key's presence, not the table's contents, marks the load as done. A second call with other
  // sources therefore changes nothing until resetForTesting.
  if (tables.find(kRussian) == tables.end()) {
    std::optional<Table> table = readInstalled(sources.installedFile);
    if (!table) table = readCheckout(sources);
    // An empty table is stored too, so a missing file is not looked for again.
    tables.emplace(std::string(kRussian), table ? std::move(*table) : Table());
  }
  // The reading has already happened on the calling thread, so the future is ready when returned.
  return base::makeReadyFuture();
}

DocTranslationSources DescriptorDocs::defaultSources() {
  DocTranslationSources sources;
  std::error_code error;
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
  // If the link cannot be read, installedFile stays empty, which readInstalled treats as no file.
  if (!error) sources.installedFile = (program.parent_path() / std::string(kTranslationsFile)).string();
  sources.checkoutFile = std::string(kTranslationsFile);
  sources.workingDirectory = base::currentDirectory();
  return sources;
}

std::string DescriptorDocs::translate(const std::string& text, std::string_view languageCode) {
  const auto& tables = tablesByLanguage();
  const auto table = tables.find(languageCode);
  if (table == tables.end()) return text;
  // Only the lookup key is trimmed; a miss returns the text with its outer whitespace intact.
  const auto found = table->second.find(std::string(base::trim(text)));
  return found == table->second.end() ? text : found->second;
}

void DescriptorDocs::setWarningSink(std::function<void(const std::string&)> sink) {
  warningSink() = std::move(sink);
}

void DescriptorDocs::resetForTesting() { tablesByLanguage().clear(); }

}  // namespace tovik::analysis
