#pragma once

// Turns document text into an element tree: drives the reader line by line, attaches lines
// by indentation, stores parameters, builds expressions, expands macro usages in passes and,
// asynchronously, loads imports through the caller's loader. Keeps no state between calls.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/async/future.h"
#include "language/elements/tovik_root_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/parser/tovik_parse_observer.h"

namespace tovik::language {

// Gives a document's text for a normalised path, or none when there is no such document.
using TovikImportLoader = std::function<base::Future<std::optional<std::string>>(const std::string& path)>;

class TovikElementParser {
 public:
  // Synchronous: imports are not loaded; import lines stay in the tree as import elements.
  // Throws what value conversion throws (TovikNumberFormatError) and TovikParseLimitError.
  static TovikRootElementPtr fromString(std::string_view text, TovikParseObserver* observer = nullptr,
                                        TovikRootElement* parent = nullptr,
                                        std::optional<std::string> sourcePath = std::nullopt);

  // The same, read in one pass on the calling thread (fromString reads a large document in
  // stretches on several threads, into the same tree).
  static TovikRootElementPtr fromStringInOnePass(std::string_view text, TovikParseObserver* observer = nullptr,
                                                 TovikRootElement* parent = nullptr,
                                                 std::optional<std::string> sourcePath = std::nullopt);

  // Parses, then loads every import once per topmost root, one after the other in map order,
  // and expands again with the imported macros. A loader failure fails the future. The text is
  // read before the call returns, so a large document is not copied for the imports' waits.
  static base::Future<TovikRootElementPtr> asyncFromString(std::string_view text, std::string sourcePath,
                                                           TovikImportLoader loader,
                                                           TovikParseObserver* observer = nullptr,
                                                           TovikRootElement* parent = nullptr);

  // Expands one usage into a "Macros" element that takes the usage's place.
  static std::shared_ptr<TovikMacrosBuiltElement> createElementFromMacros(TovikElement& usage,
                                                                          const TovikMacrosElement& definition,
                                                                          int depth);

  // Expansion passes over the root's pending usages (at most 100). A usage left because its copy
  // would nest too deep, or pass the expansion budget, is told to `reportTooDeepTo`, or else to
  // `reportUnresolvedTo`: unlike a missing definition, which an import may still bring, that
  // refusal is final.
  static void expandMacroUsages(TovikRootElement& root, TovikParseObserver* reportUnresolvedTo = nullptr,
                                TovikParseObserver* reportTooDeepTo = nullptr);

  static constexpr int kMaxExpansionPasses = 100;
  // Imports loaded per topmost root at most; a loader that keeps inventing new paths stops here.
  static constexpr std::size_t kMaxImports = 1000;

 private:
  // The imports of a parsed `root`, loaded and expanded.
  static base::Future<TovikRootElementPtr> loadImportsOf(TovikRootElementPtr root, std::string sourcePath,
                                                         TovikImportLoader loader, TovikParseObserver* observer);
};

}  // namespace tovik::language
