#include "render/builders/widgets/logic/tovik_pointer_data_builders.h"

#include "quillon/rendering/render_box.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/logic/tovik_logic_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {
namespace {

using language::TovikValue;

TovikParamTable pointerTable(std::string summary, std::vector<TovikParamSpec> rows) {
  rows.push_back(tovikNamedParam("key", "String?", "The view's key; \"#name\" gives a global key."));
  return TovikParamTable{std::move(summary), std::move(rows), {{std::nullopt, false}}, false};
}

}  // namespace

quillon::ViewRef TovikPointerDataBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const auto x = tovikRawVariable(p, "x");
  const auto y = tovikRawVariable(p, "y");
  const quillon::ViewRef shown = tovikChildOrEmpty(child);
  return quillon::makeView<quillon::Builder>(
      [x, y, shown](quillon::BuildContext& context) {
        auto region = std::make_shared<quillon::MouseRegion>(shown);
        region->opaque = false;
        quillon::BuildContext* place = &context;
        region->onHover = [x, y, place](const quillon::PointerEvent& event) {
          auto* box = dynamic_cast<quillon::RenderBox*>(place->findRenderObject());
          if (!box || !box->hasSize()) return;
          const quillon::Offset centre =
              box->localToGlobal(quillon::Offset(box->size().width / 2, box->size().height / 2));
          tovikWritePlainVariable(x, TovikValue(event.position.dx - centre.dx));
          tovikWritePlainVariable(y, TovikValue(event.position.dy - centre.dy));
        };
        region->onExit = [x, y](const quillon::PointerEvent&) {
          tovikWritePlainVariable(x, TovikValue(0.0));
          tovikWritePlainVariable(y, TovikValue(0.0));
        };
        return quillon::ViewRef(region);
      },
      p.getWidgetKey());
}

const TovikParamTable* TovikPointerDataBuilder::paramTable() const {
  static const TovikParamTable table = pointerTable(
      "Publishes the pointer's offset from the element's centre; 0 when it leaves.",
      {tovikNamedParam("x", "dynamic", "Receives the horizontal offset, positive to the right."),
       tovikNamedParam("y", "dynamic", "Receives the vertical offset, positive downwards.")});
  return &table;
}

quillon::ViewRef TovikHoveredBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const auto hovered = tovikRawVariable(p, "hovered");
  auto region = std::make_shared<quillon::MouseRegion>(tovikChildOrEmpty(child), p.getWidgetKey());
  region->opaque = false;
  region->onEnter = [hovered](const quillon::PointerEvent&) { tovikWritePlainVariable(hovered, TovikValue(true)); };
  region->onExit = [hovered](const quillon::PointerEvent&) { tovikWritePlainVariable(hovered, TovikValue(false)); };
  return region;
}

const TovikParamTable* TovikHoveredBuilder::paramTable() const {
  static const TovikParamTable table = pointerTable(
      "Publishes whether the pointer is over the element.",
      {tovikNamedParam("hovered", "dynamic", "Receives true on enter and false on exit.")});
  return &table;
}

}  // namespace tovik::render
