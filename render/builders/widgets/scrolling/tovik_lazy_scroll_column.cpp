#include "render/builders/widgets/scrolling/tovik_lazy_scroll_column.h"

#include <memory>
#include <optional>
#include <vector>

#include "quillon/foundation/alignment.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/flex/tovik_flex_builders.h"
#include "render/builders/widgets/flex/tovik_spacing.h"
#include "render/builders/widgets/scrolling/tovik_lazy_column_rows.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/register/tovik_register.h"
#include "render/screen_facts/tovik_element_tag.h"

namespace tovik::render {
namespace {

using language::TovikElement;
using language::TovikElementPtr;

// The register the rows are built against, set while one row is built during layout. A row
// keeps nothing in the element cache (`keepsBuiltViews`): its views go with it when it leaves
// the viewport, or the walk of the screen checks that built it, instead of staying for as long
// as the document.
class LazyColumnRegisterInUse {
 public:
  LazyColumnRegisterInUse(TovikRegister& tovikRegister, bool keepsBuiltViews)
      : savedRegister_(tovikRenderHost().build.current),
        savedKeeps_(tovikRenderHost().build.keepsBuiltViews) {
    tovikRenderHost().build.current = &tovikRegister;
    tovikRenderHost().build.keepsBuiltViews = keepsBuiltViews;
  }
  ~LazyColumnRegisterInUse() {
    tovikRenderHost().build.current = savedRegister_;
    tovikRenderHost().build.keepsBuiltViews = savedKeeps_;
  }
  LazyColumnRegisterInUse(const LazyColumnRegisterInUse&) = delete;
  LazyColumnRegisterInUse& operator=(const LazyColumnRegisterInUse&) = delete;

 private:
  TovikRegister* savedRegister_;
  bool savedKeeps_;
};

// A row the Column's own layout must see: one sharing its free space or placed by it, one that
// expands into several rows, a sliver (reported as misplaced by the whole build).
bool rowNeedsWholeColumn(TovikElement& row, TovikRegister& tovikRegister) {
  if (row.name && *row.name == "Repeat") return true;
  const TovikElementBuilderPtr builder = row.name ? tovikRegister.builderFor(*row.name) : nullptr;
  if (tovikBuilderHas<TovikParentDataMixin>(builder.get())) return true;
  return tovikElementIsSliver(row, &tovikRegister);
}

// The spacing in pixels when it needs neither the constraints nor the window.
std::optional<double> plainSpacing(const TovikParams& params) {
  const std::optional<TovikLength> spacing = tovikLengthParam(params, "spacing");
  if (spacing && spacing->unit != TovikLengthUnit::px) return std::nullopt;
  return tovikSpacing(params, "spacing", spacing, TovikLengthScope{});
}

// The rows of the column when it can be built lazily, else null.
std::shared_ptr<TovikLazyColumnRows> lazyRowsOf(TovikElement& column, TovikRegister& tovikRegister) {
  if (!column.name || *column.name != "Column") return nullptr;
  const auto* builder =
      dynamic_cast<const TovikFlexBuilderBase*>(tovikRegister.builderFor(*column.name).get());
  if (!builder) return nullptr;
  mountTovikElement(column);
  const TovikParamsPtr params = TovikParams::fromElement(column);
  if (params->isNeedWrapBuilder() || params->getWidgetKey() || !tovikChildConditions(column).empty())
    return nullptr;
  const quillon::CrossAxisAlignment cross = builder->readAttributes(*params).config.crossAxisAlignment;
  if (cross != quillon::CrossAxisAlignment::stretch && cross != quillon::CrossAxisAlignment::center)
    return nullptr;
  const std::optional<double> spacing = plainSpacing(*params);
  if (!spacing) return nullptr;
  const std::vector<TovikElementPtr> rows = tovikIncludedChildren(column);
  if (rows.size() < kTovikLazyColumnMinChildren) return nullptr;
  auto lazy = std::make_shared<TovikLazyColumnRows>();
  lazy->elements.reserve(rows.size());
  for (const TovikElementPtr& row : rows) {
    if (rowNeedsWholeColumn(*row, tovikRegister)) return nullptr;
    lazy->elements.push_back(row);
  }
  lazy->tovikRegister = &tovikRegister;
  lazy->spacing = *spacing;
  lazy->stretch = cross == quillon::CrossAxisAlignment::stretch;
  return lazy;
}

// Row `index` as the Column places it: the spacing before it, and centred unless stretched.
quillon::ViewRef buildRow(const TovikLazyColumnRows& rows, int index) {
  const TovikElementPtr element = rows.elements[std::size_t(index)].lock();
  if (!element) return tovikEmptyBox();
  quillon::ViewRef view;
  {
    LazyColumnRegisterInUse inUse(*rows.tovikRegister, false);
    view = tovikBuildElementUncached(element, *rows.tovikRegister);
  }
  // A row that builds nothing takes no place, as in the Column.
  if (!view) return tovikEmptyBox();
  if (!rows.stretch)
    view = quillon::makeView<quillon::Align>(quillon::Alignment::topCenter(), view, std::nullopt, 1.0);
  if (index > 0 && rows.spacing != 0)
    view = quillon::makeView<quillon::Padding>(quillon::EdgeInsets{0, rows.spacing, 0, 0}, view);
  return view;
}

quillon::ViewRef lazyList(const std::shared_ptr<TovikLazyColumnRows>& rows,
                          const TovikScrollAttributes& attributes, const quillon::KeyRef& key) {
  auto list = std::make_shared<quillon::ListView>(
      quillon::SliverChildBuilderDelegate{
          [rows](quillon::BuildContext&, int index) { return buildRow(*rows, index); },
          int(rows->elements.size())},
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

}  // namespace

quillon::ViewRef tovikLazyScrollColumn(const TovikScrollAttributes& attributes, const quillon::KeyRef& key,
                                       const TovikElementPtr& column, TovikRegister& tovikRegister,
                                       std::function<quillon::ViewRef()> whole) {
  if (attributes.scrollDirection != quillon::Axis::vertical || attributes.reverse || !column) return nullptr;
  std::shared_ptr<TovikLazyColumnRows> rows = lazyRowsOf(*column, tovikRegister);
  if (!rows) return nullptr;
  // Each form is made once and kept, so that a new layout with the same kind of constraints
  // keeps the list's state (its scroll position and the rows it built).
  struct Forms {
    quillon::ViewRef lazy;
    quillon::ViewRef whole;
  };
  auto forms = std::make_shared<Forms>();
  forms->lazy = std::make_shared<TovikLazyColumnView>(
      rows, taggedAsColumn(*column, tovikRegister, lazyList(rows, attributes, key)));
  TovikRegister* registerPtr = &tovikRegister;
  return std::make_shared<quillon::LayoutBuilder>(
      [forms, registerPtr, whole = std::move(whole)](quillon::BuildContext&,
                                                     const quillon::BoxConstraints& constraints) {
        if (constraints.isTight()) return forms->lazy;
        if (!forms->whole) {
          LazyColumnRegisterInUse inUse(*registerPtr, tovikRenderHost().build.keepsBuiltViews);
          forms->whole = whole();
        }
        return forms->whole;
      });
}

}  // namespace tovik::render
