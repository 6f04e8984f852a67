#pragma once

// The document root, with the import, abbreviation and pending-usage state of a parse.

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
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
  void setKeyOrValue(std::string_view token, TovikPendingKey& pendingKey) override;
  std::string typeName() const override { return "TovikRootElement"; }

  // The long form recorded for a short name in an abbreviated document, or null.
  const std::string* getUnpackedKey(const std::string& key) const;

  void registerFutureLoadingElement(const std::shared_ptr<TovikFutureLoadingElement>& placeholder);
  bool hasPendingUsages() const { return !pendingUsages.empty(); }

  // A document's imports find the definitions of the documents that import it, up to the topmost.
  TovikMacrosElement* getMacrosElement(const std::string& name) const override;
  // While a document's imports load its own lines and parameters stay as they are and the topmost
  // root's children only grow, so what its imports look up through it is remembered until then.
  void setLoadingImports(bool loading);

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
  // A document parsed in stretches: each stretch is read into a root of its own, on its own
  // thread, and then joined into the first one.
  //
  // Whether this root is as a new one is, apart from its children and what it keeps for them:
  // no line set its own parameters, values or header. Only such a stretch can be joined.
  bool holdsOnlyLines() const;
  // How far repointTo has come through this root's children, kept elements and usages.
  struct RepointMark {
    std::size_t children = 0;
    std::size_t retained = 0;
    std::size_t usages = 0;
  };
  // Makes the elements this root took since `mark` (its children and what it keeps, with all
  // below them) name `target` as their root instead, and as their parent or parse parent where
  // they named this root; moves the mark past them. Touches only this root's elements, so
  // stretches do it on their own threads, each time a line goes under the root: the lines before
  // it are finished then, and still in the cache.
  void repointTo(TovikRootElement& target, RepointMark& mark);
  // Takes the children, kept elements, pending usages and arenas of stretches that `repointTo`
  // pointed here, in order, after this root's own. Room for them all is made at once: lists
  // grown a stretch at a time would leave the old ones' room to the heap at the parse's peak.
  void absorb(const std::vector<TovikRootElement*>& stretches);

  // Counts expanded elements against the budget that stops hostile macro fan-out.
  bool consumeExpansionBudget(std::size_t elements);
  std::size_t remainingExpansionBudget();
  // Whether the budget refused an expansion: the tree then holds placeholders where the
  // document's macros would have gone on copying.
  bool expansionBudgetRefused();
  // Counts one import load of the whole document against `limit`; false, counting nothing, once
  // `limit` loads were counted.
  bool takeImportLoad(std::size_t limit);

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
  // How many threads drop this document's lines; 0 for the one-thread walk alone.
  unsigned teardownThreads() const;

  std::vector<std::shared_ptr<TovikRootElement>> importedRoots_;
  // The arenas of stretches joined here, which made some of this document's elements.
  std::vector<std::shared_ptr<TovikElementArena>> stretchArenas_;
  // repointTo's walk, kept between its calls.
  std::vector<TovikElement*> repointPending_;
  std::size_t expandedElements_ = 0;
  bool expansionRefused_ = false;
  std::size_t importCursor_ = 0;
  std::size_t importLoads_ = 0;

  const TovikRootElement& topmost() const;
  const TovikRootElement* importingRoot() const;
  TovikMacrosElement* macrosBelowTopmost(const std::string& name) const;
  TovikMacrosElement* macrosFromTopmost(const std::string& name) const;
  // The topmost root, found once for the parent it was found through: an import chain is walked
  // for every line and every import otherwise.
  mutable const TovikRootElement* topmost_ = nullptr;
  mutable const TovikElement* topmostFor_ = nullptr;
  bool loadingImports_ = false;
  // Remembered while the imports load: below the topmost, the definitions found from this root
  // up; on the topmost, the first definition among its children, as far as `childMacrosIndexed_`.
  mutable std::unordered_map<std::string, TovikMacrosElement*> macrosFound_;
  mutable std::size_t childMacrosIndexed_ = 0;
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
