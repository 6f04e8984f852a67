#include "render/builders/widgets/scrolling/tovik_lazy_column_readers.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "quillon/rendering/render_object.h"
#include "quillon/scrolling/render_sliver_multi_box_adaptor.h"
#include "quillon/scrolling/scrollable.h"
#include "quillon/views/binding.h"
#include "quillon/views/build_owner.h"
#include "quillon/views/global_key.h"
#include "render/builders/widgets/scrolling/tovik_lazy_column_rows.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/screen_facts/render_element_tag.h"
#include "render/screen_facts/screen_facts_encoder.h"

namespace tovik::render {
namespace {

// A lazily built column of the views holding the anchor, with the anchor's row.
struct AnchorColumn {
  quillon::Element* element = nullptr;
  int row = 0;
};

void findAnchorColumn(quillon::Element& element, const std::string& id, std::optional<AnchorColumn>& found) {
  if (found) return;
  if (const auto* lazy = dynamic_cast<const TovikLazyColumnView*>(&element.view())) {
    if (const std::optional<int> row = lazy->rows->rowOfAnchor(id)) {
      found = AnchorColumn{&element, *row};
      return;
    }
  }
  element.visitChildren([&](quillon::Element& child) { findAnchorColumn(child, id, found); });
}

quillon::ScrollableState* lazyColumnScrollableIn(quillon::Element& element) {
  if (auto* state = dynamic_cast<quillon::ScrollableState*>(element.stateOrNull())) return state;
  quillon::ScrollableState* found = nullptr;
  element.visitChildren([&](quillon::Element& child) {
    if (!found) found = lazyColumnScrollableIn(child);
  });
  return found;
}

quillon::RenderSliverLazyList* lazyListIn(quillon::RenderObject& object) {
  if (auto* list = dynamic_cast<quillon::RenderSliverLazyList*>(&object)) return list;
  quillon::RenderSliverLazyList* found = nullptr;
  object.visitChildren([&](quillon::RenderObject& child) {
    if (!found) found = lazyListIn(child);
  });
  return found;
}

// The scroll offset that brings `row` near the viewport: from the rows built, the others
// estimated at their average extent.
double offsetTowards(const quillon::RenderSliverLazyList& list, int row) {
  const auto& children = list.children();
  const quillon::RenderBox& first = *children.begin()->second;
  const quillon::RenderBox& last = *children.rbegin()->second;
  const int firstRow = children.begin()->first;
  const int lastRow = children.rbegin()->first;
  const double start = quillon::RenderSliverMultiBoxAdaptor::layoutOffsetOf(first);
  const double end = quillon::RenderSliverMultiBoxAdaptor::layoutOffsetOf(last) + last.size().height;
  const double average = (end - start) / double(lastRow - firstRow + 1);
  double offset = start;
  if (row > lastRow)
    offset = end + double(row - lastRow - 1) * average;
  else if (row < firstRow)
    offset = start - double(firstRow - row) * average;
  else if (const quillon::RenderBox* built = list.childAtIndex(row))
    offset = quillon::RenderSliverMultiBoxAdaptor::layoutOffsetOf(*built);
  return offset + list.constraints().precedingScrollExtent;
}

// Each step moves the list once and looks again after the frame; a few reach any row, as each
// move measures the rows it passes.
constexpr int kRevealSteps = 12;

void revealStep(quillon::WidgetsQuillonBinding& binding, const std::string& id,
                const std::function<void(quillon::Element&)>& reached, int stepsLeft) {
  const quillon::KeyRef key = std::make_shared<quillon::GlobalValueKey<quillon::State>>(id);
  if (quillon::Element* anchor = binding.buildOwner().elementForGlobalKey(key); anchor && anchor->mounted()) {
    reached(*anchor);
    return;
  }
  std::optional<AnchorColumn> column;
  for (const int64_t view : binding.viewIds())
    if (quillon::Element* root = binding.rootElement(view)) findAnchorColumn(*root, id, column);
  if (!column || stepsLeft <= 0) return;
  quillon::ScrollableState* scrollable = lazyColumnScrollableIn(*column->element);
  quillon::RenderObject* object = column->element->findRenderObject();
  quillon::RenderSliverLazyList* list = object ? lazyListIn(*object) : nullptr;
  if (!scrollable || !scrollable->position() || !list || list->children().empty()) return;
  quillon::ScrollPosition& position = *scrollable->position();
  position.jumpTo(
      std::clamp(offsetTowards(*list, column->row), position.minScrollExtent(), position.maxScrollExtent()));
  binding.scheduler().addPostFrameCallback([&binding, id, reached, stepsLeft](quillon::FrameDuration) {
    revealStep(binding, id, reached, stepsLeft - 1);
  });
  binding.scheduler().scheduleFrame();
}

void layOutEveryRow(quillon::Element& element, bool every) {
  if (dynamic_cast<const TovikLazyColumnView*>(&element.view())) {
    if (quillon::RenderObject* object = element.findRenderObject())
      if (quillon::RenderSliverLazyList* list = lazyListIn(*object)) list->setLaysOutEveryChild(every);
  }
  element.visitChildren([every](quillon::Element& child) { layOutEveryRow(child, every); });
}

// Whether an element not mounted yet declares a variable: its `@name` attributes are still raw.
bool declaresVariables(const language::TovikElement& element) {
  auto declared = [](const language::TovikParamKey& key) {
    return key.isText() && !key.text().empty() && key.text()[0] == '@';
  };
  for (const auto& [key, value] : element.rawParams())
    if (declared(key)) return true;
  for (const auto& [key, expression] : element.expressions())
    if (declared(key)) return true;
  return false;
}

// Mounts the elements of `element`'s tree that declare variables, each after its ancestors not
// mounted yet (`pending`, outermost first), in the order building mounts them. A repeat not built
// is left alone, as it rewrites its templates before they are mounted, and so is a macro's
// definition, which is never mounted.
void mountDeclaring(language::TovikElement& element, std::vector<language::TovikElement*>& pending) {
  if (element.kind() == language::TovikElementKind::macros) return;
  if (!element.mounted && element.name && *element.name == "Repeat") return;
  const std::size_t depth = pending.size();
  if (!element.mounted && declaresVariables(element)) {
    for (language::TovikElement* ancestor : pending) mountTovikElement(*ancestor);
    pending.clear();
    mountTovikElement(element);
  } else if (!element.mounted) {
    pending.push_back(&element);
  }
  element.visitChildElements([&](const language::TovikElementPtr& child) {
    if (child) mountDeclaring(*child, pending);
  });
  if (pending.size() > depth) pending.resize(depth);
}

void mountRowVariables(quillon::Element& element) {
  if (const auto* lazy = dynamic_cast<const TovikLazyColumnView*>(&element.view());
      lazy && !lazy->rows->variablesMounted) {
    lazy->rows->variablesMounted = true;
    std::vector<language::TovikElement*> pending;
    for (const std::weak_ptr<language::TovikElement>& weak : lazy->rows->elements)
      if (const language::TovikElementPtr row = weak.lock()) mountDeclaring(*row, pending);
  }
  element.visitChildren(mountRowVariables);
}

// The rows of a part of a long column's walk: enough that the walks of the rest of the tree, one
// per part, cost little, few enough that a part's views take a small share of what the whole
// column's would.
constexpr int kRowsPerPart = 200;

// The lazily built columns under `element`: their lists and row counts.
struct LazyColumnList {
  quillon::RenderSliverLazyList* list = nullptr;
  int rows = 0;
};

void findLazyLists(quillon::Element& element, std::vector<LazyColumnList>& found) {
  if (const auto* lazy = dynamic_cast<const TovikLazyColumnView*>(&element.view())) {
    if (quillon::RenderObject* object = element.findRenderObject())
      if (quillon::RenderSliverLazyList* list = lazyListIn(*object))
        found.push_back({list, int(lazy->rows->elements.size())});
  }
  element.visitChildren([&found](quillon::Element& child) { findLazyLists(child, found); });
}

// From the root down to `object`.
std::vector<const quillon::RenderObject*> chainTo(const quillon::RenderObject& object) {
  std::vector<const quillon::RenderObject*> chain;
  for (const quillon::RenderObject* at = &object; at; at = at->parent()) chain.push_back(at);
  std::reverse(chain.begin(), chain.end());
  return chain;
}

// The row of `list` that holds `object`, if one does.
std::optional<int> rowOf(const quillon::RenderObject& object, const quillon::RenderSliverLazyList& list) {
  for (const quillon::RenderObject* at = &object; at && at->parent(); at = at->parent())
    if (at->parent() == &list)
      return quillon::RenderSliverMultiBoxAdaptor::indexOf(static_cast<const quillon::RenderBox&>(*at));
  return std::nullopt;
}

// Whether `object`, outside the list, comes before it in a walk of the tree: an ancestor of it,
// or under a child visited before the list's side.
bool comesBefore(const quillon::RenderObject& object,
                 const std::vector<const quillon::RenderObject*>& listChain) {
  const std::vector<const quillon::RenderObject*> chain = chainTo(object);
  std::size_t at = 0;
  while (at < chain.size() && at < listChain.size() && chain[at] == listChain[at]) ++at;
  if (at == chain.size()) return true;
  if (at == listChain.size() || at == 0) return false;
  bool before = false, decided = false;
  chain[at - 1]->visitChildren([&](quillon::RenderObject& child) {
    if (decided) return;
    if (&child == chain[at])
      before = decided = true;
    else if (&child == listChain[at])
      decided = true;
  });
  return before;
}

std::string everyRowAtOnce(quillon::Element& root, quillon::RenderObject& view,
                           quillon::PipelineOwner& pipeline) {
  layOutEveryRow(root, true);
  pipeline.flushLayout();
  std::string facts = screenFactsJson(view);
  layOutEveryRow(root, false);
  pipeline.flushLayout();
  return facts;
}

}  // namespace

std::string tovikEveryRowScreenFactsJson(quillon::Element& root, quillon::RenderObject& view,
                                         quillon::PipelineOwner& pipeline) {
  std::vector<LazyColumnList> lists;
  findLazyLists(root, lists);
  if (lists.size() != 1 || lists.front().rows <= kRowsPerPart) return everyRowAtOnce(root, view, pipeline);
  quillon::RenderSliverLazyList& list = *lists.front().list;
  const std::vector<const quillon::RenderObject*> listChain = chainTo(list);
  ScreenFactsJsonWriter writer(view);
  quillon::RenderSliverLazyList::Part part{0, kRowsPerPart, 0};
  for (bool firstPart = true;; firstPart = false) {
    list.setLaysOutPart(part);
    pipeline.flushLayout();
    // The previous part's views go now, not at the frame's end, so that this part reuses their room.
    if (quillon::BuildOwner* owner = root.owner()) owner->unmountInactive();
    const bool lastPart = list.partReachedEnd();
    const int end = part.first + part.count;
    // Each walk gives the part's rows; the rest of the tree is taken from the first walk up to
    // the list, and from the last one after it.
    writer.add(view, [&](const ScreenNode& node) {
      if (const std::optional<int> row = rowOf(*node.tag, list)) return *row >= part.first && *row < end;
      if (!firstPart && !lastPart) return false;
      const bool before = comesBefore(*node.tag, listChain);
      return (firstPart && before) || (lastPart && !before);
    });
    if (lastPart) break;
    part = {end, kRowsPerPart, list.partEnd()};
  }
  list.setLaysOutPart(std::nullopt);
  pipeline.flushLayout();
  if (quillon::BuildOwner* owner = root.owner()) owner->unmountInactive();
  return std::move(writer).finish();
}

void tovikMountLazyRowVariables(quillon::Element& root) { mountRowVariables(root); }

void tovikLayOutEveryLazyRow(quillon::Element& root, bool every) { layOutEveryRow(root, every); }

bool tovikRevealLazyAnchor(quillon::WidgetsQuillonBinding& binding, const std::string& id,
                           std::function<void(quillon::Element&)> reached) {
  std::optional<AnchorColumn> column;
  for (const int64_t view : binding.viewIds())
    if (quillon::Element* root = binding.rootElement(view)) findAnchorColumn(*root, id, column);
  if (!column) return false;
  revealStep(binding, id, reached, kRevealSteps);
  return true;
}

}  // namespace tovik::render
