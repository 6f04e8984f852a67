#include "render/builders/widgets/scrolling/tovik_lazy_scroll_column.h"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "quillon/foundation/alignment.h"
#include "quillon/scrolling/render_sliver_multi_box_adaptor.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/scrolling/scrollable.h"
#include "quillon/views/binding.h"
#include "quillon/views/global_key.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/flex/tovik_flex_builders.h"
#include "render/builders/widgets/flex/tovik_spacing.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/register/tovik_register.h"
#include "render/screen_facts/tovik_element_tag.h"

namespace tovik::render {
namespace {

using language::TovikElement;
using language::TovikElementPtr;

// The register the rows are built against, set while one row is built during layout.
class LazyColumnRegisterInUse {
 public:
  explicit LazyColumnRegisterInUse(TovikRegister& tovikRegister) : saved_(tovikRenderHost().build.current) {
    tovikRenderHost().build.current = &tovikRegister;
  }
  ~LazyColumnRegisterInUse() { tovikRenderHost().build.current = saved_; }
  LazyColumnRegisterInUse(const LazyColumnRegisterInUse&) = delete;
  LazyColumnRegisterInUse& operator=(const LazyColumnRegisterInUse&) = delete;

 private:
  TovikRegister* saved_;
};

// What the rows need to be built one at a time. The elements are held weakly, as the views built
// for a document never keep its elements alive.
struct LazyColumnRows {
  std::vector<std::weak_ptr<TovikElement>> elements;
  TovikRegister* tovikRegister = nullptr;
  double spacing = 0;
  bool stretch = true;
  // The row of each anchor in the rows' trees, read the first time an anchor is looked for.
  std::optional<std::map<std::string, int>> anchors;

  std::optional<int> rowOfAnchor(const std::string& id);
};

// The anchor name of an element's literal `key: "#name"`.
std::optional<std::string> anchorOf(const TovikElement& element) {
  const language::TovikValue* key = element.params.find("key");
  if (!key && !element.mounted) key = element.rawParams().find(language::TovikParamKey("key"));
  if (!key || !key->isText() || key->asText().size() < 2 || key->asText()[0] != '#') return std::nullopt;
  return key->asText().substr(1);
}

void collectAnchors(const TovikElement& element, int row, std::map<std::string, int>& into) {
  if (std::optional<std::string> anchor = anchorOf(element)) into.emplace(std::move(*anchor), row);
  for (const TovikElementPtr& child : element.childElements()) collectAnchors(*child, row, into);
}

std::optional<int> LazyColumnRows::rowOfAnchor(const std::string& id) {
  if (!anchors) {
    anchors.emplace();
    for (std::size_t row = 0; row < elements.size(); ++row)
      if (const TovikElementPtr element = elements[row].lock()) collectAnchors(*element, int(row), *anchors);
  }
  const auto found = anchors->find(id);
  return found == anchors->end() ? std::nullopt : std::optional<int>(found->second);
}

// The lazy form, known by its type to whoever looks for the row of an anchor.
class TovikLazyColumnView : public quillon::StatelessView {
 public:
  TovikLazyColumnView(std::shared_ptr<LazyColumnRows> rows, quillon::ViewRef child)
      : rows(std::move(rows)), child(std::move(child)) {}
  std::shared_ptr<LazyColumnRows> rows;
  quillon::ViewRef child;
  quillon::ViewRef build(quillon::BuildContext&) const override { return child; }
};

// A row the Column's own layout must see: one sharing its free space or placed by it, one that
// expands into several rows, a sliver (reported as misplaced by the whole build).
bool rowNeedsWholeColumn(TovikElement& row, TovikRegister& tovikRegister) {
  if (row.name && *row.name == "Repeat") return true;
  const TovikElementBuilderPtr builder = row.name ? tovikRegister.builderFor(*row.name) : nullptr;
  if (tovikBuilderHas<TovikParentDataMixin>(builder.get())) return true;
  return tovikElementIsSliver(row, &tovikRegister);
}

// Whether the row or an element inside it declares a variable: the state the studio reads and
// sets is that of the elements mounted, and a row not built is not.
bool declaresVariables(const TovikElement& element) {
  auto declared = [](const language::TovikParamKey& key) {
    return key.isText() && !key.text().empty() && key.text()[0] == '@';
  };
  for (const auto& [key, value] : element.rawParams())
    if (declared(key)) return true;
  for (const auto& [key, expression] : element.expressions())
    if (declared(key)) return true;
  bool found = false;
  element.visitChildElements([&](const TovikElementPtr& child) { found = found || (child && declaresVariables(*child)); });
  return found;
}

// The spacing in pixels when it needs neither the constraints nor the window.
std::optional<double> plainSpacing(const TovikParams& params) {
  const std::optional<TovikLength> spacing = tovikLengthParam(params, "spacing");
  if (spacing && spacing->unit != TovikLengthUnit::px) return std::nullopt;
  return tovikSpacing(params, "spacing", spacing, TovikLengthScope{});
}

// The rows of the column when it can be built lazily, else null.
std::shared_ptr<LazyColumnRows> lazyRowsOf(TovikElement& column, TovikRegister& tovikRegister) {
  if (!column.name || *column.name != "Column") return nullptr;
  const auto* builder = dynamic_cast<const TovikFlexBuilderBase*>(tovikRegister.builderFor(*column.name).get());
  if (!builder) return nullptr;
  mountTovikElement(column);
  const TovikParamsPtr params = TovikParams::fromElement(column);
  if (params->isNeedWrapBuilder() || params->getWidgetKey() || !tovikChildConditions(column).empty()) return nullptr;
  const quillon::CrossAxisAlignment cross = builder->readAttributes(*params).config.crossAxisAlignment;
  if (cross != quillon::CrossAxisAlignment::stretch && cross != quillon::CrossAxisAlignment::center) return nullptr;
  const std::optional<double> spacing = plainSpacing(*params);
  if (!spacing) return nullptr;
  const std::vector<TovikElementPtr> rows = tovikIncludedChildren(column);
  if (rows.size() < kTovikLazyColumnMinChildren) return nullptr;
  auto lazy = std::make_shared<LazyColumnRows>();
  lazy->elements.reserve(rows.size());
  for (const TovikElementPtr& row : rows) {
    if (rowNeedsWholeColumn(*row, tovikRegister) || declaresVariables(*row)) return nullptr;
    lazy->elements.push_back(row);
  }
  lazy->tovikRegister = &tovikRegister;
  lazy->spacing = *spacing;
  lazy->stretch = cross == quillon::CrossAxisAlignment::stretch;
  return lazy;
}

// Row `index` as the Column places it: the spacing before it, and centred unless stretched.
quillon::ViewRef buildRow(const LazyColumnRows& rows, int index) {
  const TovikElementPtr element = rows.elements[std::size_t(index)].lock();
  if (!element) return tovikEmptyBox();
  quillon::ViewRef view;
  {
    LazyColumnRegisterInUse inUse(*rows.tovikRegister);
    view = tovikBuildElementUncached(element, *rows.tovikRegister);
  }
  // A row that builds nothing takes no place, as in the Column.
  if (!view) return tovikEmptyBox();
  if (!rows.stretch) view = quillon::makeView<quillon::Align>(quillon::Alignment::topCenter(), view, std::nullopt, 1.0);
  if (index > 0 && rows.spacing != 0) view = quillon::makeView<quillon::Padding>(quillon::EdgeInsets{0, rows.spacing, 0, 0}, view);
  return view;
}

quillon::ViewRef lazyList(const std::shared_ptr<LazyColumnRows>& rows, const TovikScrollAttributes& attributes,
                          const quillon::KeyRef& key) {
  auto list = std::make_shared<quillon::ListView>(
      quillon::SliverChildBuilderDelegate{
          [rows](quillon::BuildContext&, int index) { return buildRow(*rows, index); }, int(rows->elements.size())},
      key);
  tovikApplyScrollAttributes(*list, attributes);
  return list;
}

// The column's inspector tag over the list, so that the column keeps its place in the tree.
quillon::ViewRef taggedAsColumn(TovikElement& column, TovikRegister& tovikRegister, quillon::ViewRef view) {
  const std::shared_ptr<InspectorRegistry>& inspector = tovikRegister.inspectorRegistryInUse();
  if (!inspector) return view;
  return std::make_shared<TovikInspectorTag>(column.sharedFromThis(), inspector, TovikVisualKind::visual,
                                             std::move(view));
}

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

quillon::ScrollableState* scrollableIn(quillon::Element& element) {
  if (auto* state = dynamic_cast<quillon::ScrollableState*>(element.stateOrNull())) return state;
  quillon::ScrollableState* found = nullptr;
  element.visitChildren([&](quillon::Element& child) {
    if (!found) found = scrollableIn(child);
  });
  return found;
}

quillon::RenderSliverLazyList* listIn(quillon::RenderObject& object) {
  if (auto* list = dynamic_cast<quillon::RenderSliverLazyList*>(&object)) return list;
  quillon::RenderSliverLazyList* found = nullptr;
  object.visitChildren([&](quillon::RenderObject& child) {
    if (!found) found = listIn(child);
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
  quillon::ScrollableState* scrollable = scrollableIn(*column->element);
  quillon::RenderObject* object = column->element->findRenderObject();
  quillon::RenderSliverLazyList* list = object ? listIn(*object) : nullptr;
  if (!scrollable || !scrollable->position() || !list || list->children().empty()) return;
  quillon::ScrollPosition& position = *scrollable->position();
  position.jumpTo(std::clamp(offsetTowards(*list, column->row), position.minScrollExtent(), position.maxScrollExtent()));
  binding.scheduler().addPostFrameCallback([&binding, id, reached, stepsLeft](quillon::FrameDuration) {
    revealStep(binding, id, reached, stepsLeft - 1);
  });
  binding.scheduler().scheduleFrame();
}

void layOutEveryRow(quillon::Element& element, bool every) {
  if (dynamic_cast<const TovikLazyColumnView*>(&element.view())) {
    if (quillon::RenderObject* object = element.findRenderObject())
      if (quillon::RenderSliverLazyList* list = listIn(*object)) list->setLaysOutEveryChild(every);
  }
  element.visitChildren([every](quillon::Element& child) { layOutEveryRow(child, every); });
}

}  // namespace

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

quillon::ViewRef tovikLazyScrollColumn(const TovikScrollAttributes& attributes, const quillon::KeyRef& key,
                                       const TovikElementPtr& column, TovikRegister& tovikRegister,
                                       std::function<quillon::ViewRef()> whole) {
  if (attributes.scrollDirection != quillon::Axis::vertical || attributes.reverse || !column) return nullptr;
  std::shared_ptr<LazyColumnRows> rows = lazyRowsOf(*column, tovikRegister);
  if (!rows) return nullptr;
  // Each form is made once and kept, so that a new layout with the same kind of constraints
  // keeps the list's state (its scroll position and the rows it built).
  struct Forms {
    quillon::ViewRef lazy;
    quillon::ViewRef whole;
  };
  auto forms = std::make_shared<Forms>();
  forms->lazy =
      std::make_shared<TovikLazyColumnView>(rows, taggedAsColumn(*column, tovikRegister, lazyList(rows, attributes, key)));
  TovikRegister* registerPtr = &tovikRegister;
  return std::make_shared<quillon::LayoutBuilder>(
      [forms, registerPtr, whole = std::move(whole)](quillon::BuildContext&, const quillon::BoxConstraints& constraints) {
        if (constraints.isTight()) return forms->lazy;
        if (!forms->whole) {
          LazyColumnRegisterInUse inUse(*registerPtr);
          forms->whole = whole();
        }
        return forms->whole;
      });
}

}  // namespace tovik::render
