#pragma once

// The part of a large document's drop that runs on several threads. Each thread takes a share of
// the top-level lines and tears down the elements of it that only the walk holds. What may be
// reached from elsewhere (an element someone else holds or another document made, a collection,
// an object, an expression that was prepared) it leaves to the one-thread walk that follows.

#include <vector>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_element_arena.h"

namespace tovik::language {

class TovikExpressionContext;

// What the threads left, for the one-thread walk.
struct TovikTeardownLeftovers {
  std::vector<TovikElementPtr> elements;
  std::vector<TovikValue> values;
  std::vector<std::shared_ptr<TovikExpressionContext>> expressions;
};

class TovikExclusiveTeardown {
 public:
  // `arenas` are where the document made its elements; room goes back there from any thread.
  explicit TovikExclusiveTeardown(const std::vector<TovikElementArena*>& arenas) : arenas_(&arenas) {}

  // Tears down lines [from, to) of `lines`, moving them out; names go back through `names`.
  void run(TovikCompactVector<TovikElementPtr>& lines, std::size_t from, std::size_t to,
           TovikNameReleaseBatch& names);
  void reservePending(std::size_t count) { pending_.reserve(count); }
  TovikTeardownLeftovers left;

 private:
  bool madeHere(const TovikElementArena* arena) const;
  bool tearsHere(const TovikElementPtr& element) const;
  void visit(TovikElementPtr element, TovikNameReleaseBatch& names);
  void dropValue(TovikValue& value, TovikNameReleaseBatch& names);

  const std::vector<TovikElementArena*>* arenas_;
  std::vector<TovikElementPtr> pending_;
};

// Tears down `lines` (a root's children, which it empties) on `threads` threads, a share of
// neighbouring lines each. Returns what they left.
TovikTeardownLeftovers tearDownLinesOnThreads(TovikCompactVector<TovikElementPtr>& lines,
                                              const std::vector<TovikElementArena*>& arenas, unsigned threads);

}  // namespace tovik::language
