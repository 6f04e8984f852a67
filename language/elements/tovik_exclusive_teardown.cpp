#include "language/elements/tovik_exclusive_teardown.h"

#include <algorithm>
#include <iterator>
#include <system_error>
#include <thread>

#include "language/elements/tovik_multi_child_element.h"
#include "language/elements/tovik_single_child_element.h"
#include "language/elements/tovik_teardown_rings.h"
#include "language/expression/tovik_expression_context.h"

namespace tovik::language {

namespace {

// Whether a collection holds texts, numbers and the like only, and nothing else holds it.
bool holdsOnlyPlainValues(const TovikValue& value) {
  const auto plain = [](const TovikValue& item) { return !item.isList() && !item.isMap() && !item.isObject(); };
  if (value.isList()) {
    const TovikListPtr& list = value.asList();
    return list.use_count() == 1 && std::all_of(list->items.begin(), list->items.end(), plain);
  }
  const TovikMapPtr& map = value.asMap();
  return map.use_count() == 1 && std::all_of(map->entries().begin(), map->entries().end(), [&](const auto& entry) {
           return plain(entry.first) && plain(entry.second);
         });
}

// Whether a weak pointer names anything (an expired one still holds its control block).
bool namesAnything(const std::weak_ptr<TovikElement>& weak) {
  const std::weak_ptr<TovikElement> none;
  return weak.owner_before(none) || none.owner_before(weak);
}

}  // namespace

bool TovikExclusiveTeardown::madeHere(const TovikElementArena* arena) const {
  return !arena || std::find(arenas_->begin(), arenas_->end(), arena) != arenas_->end();
}

bool TovikExclusiveTeardown::tearsHere(const TovikElementPtr& element) const {
  if (element.use_count() != 1 || element->kind() == TovikElementKind::root) return false;
  if (!madeHere(element->arena())) return false;
  // A clone's origin may be the last hold on another element's memory.
  return !element->hasFullExtras() || !namesAnything(element->heldFullExtras()->origin);
}

void TovikExclusiveTeardown::dropValue(TovikValue& value, TovikNameReleaseBatch& names) {
  if (value.isObject()) {
    // An object parameter that only this value holds is torn down like a child.
    if (value.asObject().use_count() == 1 && value.objectPtr<TovikElement>()) {
      pending_.push_back(std::static_pointer_cast<TovikElement>(value.asObject()));
      value = TovikValue();
    } else {
      left.values.push_back(std::move(value));
    }
    return;
  }
  if (value.isList() || value.isMap()) {
    // A collection of plain values lives on the heap and leads nowhere: it can go on any thread.
    if (holdsOnlyPlainValues(value)) {
      value = TovikValue();
    } else {
      left.values.push_back(std::move(value));
    }
    return;
  }
  value.giveTextTo(names);
}

void TovikExclusiveTeardown::visit(TovikElementPtr element, TovikNameReleaseBatch& names) {
  if (!tearsHere(element)) {
    left.elements.push_back(std::move(element));
    return;
  }
  for (auto& [key, value] : element->params) {
    names.take(key);
    dropValue(value, names);
  }
  for (TovikValue& value : element->positional) dropValue(value, names);
  element->params.clear();
  element->positional.clear();
  if (TovikElementExtras* extras = element->extras_) {
    for (auto& [key, value] : extras->rawParams) dropValue(value, names);
    for (auto& [key, expression] : extras->expressions) {
      if (expression && (expression.use_count() != 1 || !expression->holdsOnlyItsText() ||
                         !madeHere(expression->arena()))) {
        left.expressions.push_back(std::move(expression));
      }
    }
    extras->rawParams.clear();
    extras->expressions.clear();
  }
  if (element->isSingleChildKind()) {
    TovikElementPtr& child = static_cast<TovikSingleChildElement&>(*element).child;
    if (child) pending_.push_back(std::move(child));
  } else if (element->isMultiChildKind()) {
    auto& children = static_cast<TovikMultiChildElement&>(*element).children;
    for (TovikElementPtr& child : children) {
      if (child) pending_.push_back(std::move(child));
    }
    children.clear();
  }
  TovikName name = element->name.take();
  names.take(name);
  // The element dies here: only this walk held it.
}

void TovikExclusiveTeardown::run(TovikCompactVector<TovikElementPtr>& lines, std::size_t from, std::size_t to,
                                 TovikNameReleaseBatch& names) {
  for (std::size_t i = from; i < to; ++i) {
    if (lines[i]) pending_.push_back(std::move(lines[i]));
  }
  TovikTeardownRings rings;
  rings.walk(pending_, [&](TovikElementPtr element) { visit(std::move(element), names); });
}

TovikTeardownLeftovers tearDownLinesOnThreads(TovikCompactVector<TovikElementPtr>& lines,
                                              const std::vector<TovikElementArena*>& arenas, unsigned threads) {
  const std::size_t count = lines.size();
  std::vector<TovikExclusiveTeardown> teardowns(threads, TovikExclusiveTeardown(arenas));
  for (TovikExclusiveTeardown& teardown : teardowns) teardown.reservePending(1024);
  std::vector<TovikElementArena::ReleaseTally> tallies(threads);
  const auto work = [&](unsigned k) {
    const TovikElementArena::TallyOnThisThread counting(tallies[k]);
    // Given back before the thread ends, so that no hold outlives the work.
    TovikNameReleaseBatch names;
    teardowns[k].run(lines, count * k / threads, count * (k + 1) / threads, names);
  };

  for (TovikElementArena* arena : arenas) arena->setSharedByThreads(true);
  // Every share has a thread and this one only waits: a new thread starts on its maker's core,
  // and one made first would wait there for this one's share to end. The arenas are shared only
  // while the threads run.
  std::vector<std::thread> started;
  started.reserve(threads);
  unsigned startedShares = 0;
  try {
    for (; startedShares < threads; ++startedShares) started.emplace_back(work, startedShares);
  } catch (const std::system_error&) {
    // The shares without a thread are torn down here.
  }
  for (unsigned k = startedShares; k < threads; ++k) work(k);
  for (std::thread& thread : started) thread.join();
  for (TovikElementArena* arena : arenas) arena->setSharedByThreads(false);
  for (TovikElementArena::ReleaseTally& tally : tallies) tally.settle();
  lines.clear();

  TovikTeardownLeftovers left;
  for (TovikExclusiveTeardown& teardown : teardowns) {
    auto& from = teardown.left;
    left.elements.insert(left.elements.end(), std::make_move_iterator(from.elements.begin()),
                         std::make_move_iterator(from.elements.end()));
    left.values.insert(left.values.end(), std::make_move_iterator(from.values.begin()),
                       std::make_move_iterator(from.values.end()));
    left.expressions.insert(left.expressions.end(), std::make_move_iterator(from.expressions.begin()),
                            std::make_move_iterator(from.expressions.end()));
  }
  return left;
}

}  // namespace tovik::language
