#pragma once

// The document root, with the import, abbreviation and pending-usage state of a parse.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "language/elements/tovik_element_arena.h"
#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_name_table.h"

namespace tovik::language {

class TovikFutureLoadingElement;

class TovikRootElement : public TovikMultiChildElement {
 public:
  TovikRootElement();
  ~TovikRootElement() override;

  TovikElementKind kind() const override { return TovikElementKind::root; }
  // Throws: a root is never cloned.
  TovikElementPtr createElement(const TovikArenaPtr& arena = nullptr) const override;
  void setKeyOrValue(std::string_view token) override;
  std::string typeName() const override { return "TovikRootElement"; }

  // The long form recorded for a short name in an abbreviated document, or null.
  const std::string* getUnpackedKey(const std::string& key) const;

  void registerFutureLoadingElement(const std::shared_ptr<TovikFutureLoadingElement>& placeholder);
  bool hasPendingUsages() const { return !pendingUsages.empty(); }

  // Imports, all answered by the topmost root.
  TovikRootElement& topmostRoot();
  void registerImports(const TovikElement& importElement, const std::optional<std::string>& importingPath);
  std::vector<std::string> neededImports();
  // The first path of neededImports(), found without copying them.
  std::optional<std::string> firstNeededImport();
  bool isNeededLoadingImports();
  void setImportAsLoaded(const std::string& path);
  void applyImportMacrosAndParams(const std::shared_ptr<TovikRootElement>& imported);
  static std::string normalizePath(const std::string& importingPath, const std::string& path);

  // Keeps an element alive that left the tree while parsing (a replaced element, a line under
  // an object parameter): the parser and pending placeholders may still point at it.
  void retain(TovikElementPtr element);
  // Counts expanded elements against the budget that stops hostile macro fan-out.
  bool consumeExpansionBudget(std::size_t elements);
  std::size_t remainingExpansionBudget();

  // Set while an observer watches the parse: it may hold any line it was told of, so an
  // element that a container replaces is kept as long as the document.
  bool keepsReplacedElements = false;

  // The last resort of variable lookup for the elements below this root (only a topmost one
  // is asked).
  TovikResolverSlot resolver;
  // The one copy of each name and parameter key read from this document.
  TovikNameTable names;
  // Where the parser makes this document's elements.
  std::shared_ptr<TovikElementArena> arena = TovikElementArena::make();

  TovikOrderedMap<std::string, bool> imports;
  bool needsImports = false;
  std::vector<std::shared_ptr<TovikFutureLoadingElement>> pendingUsages;
  bool packed = false;
  TovikOrderedMap<std::string, std::string> unpackedKeys;

 private:
  std::vector<TovikElementPtr> retained_;
  std::vector<std::shared_ptr<TovikRootElement>> importedRoots_;
  std::size_t expandedElements_ = 0;
  std::size_t importCursor_ = 0;
};

using TovikRootElementPtr = std::shared_ptr<TovikRootElement>;

// Hostile-input bounds. A document nests at most this many levels; deeper lines end the
// parse with TovikParseLimitError.
inline constexpr int kTovikMaxNestingLevel = 1000;
// Collection literals nest at most this deep.
inline constexpr int kTovikMaxCollectionDepth = 256;
// Macro expansion copies at most this many elements per topmost root; usages beyond it stay
// placeholders, as a macro that keeps expanding does after 100 passes.
inline constexpr std::size_t kTovikMaxExpandedElements = 500000;

class TovikParseLimitError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace tovik::language
