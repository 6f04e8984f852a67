/*
 * Builds the two ink elements, which share most of their parameters and one building function.
 * Each builder passes its own table and a kind to buildInk, which reads the parameters, settles
 * shape, corners and containment, and captures the results in a builder view that makes the
 * toolkit's ink when it runs. The response kind reads two further parameters that only its table
 * declares, so the kind and the table passed must belong together.
 */
#include "render/builders/widgets/gestures/tovik_ink_builders.h"

#include "quillon/theme/ink_well.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/gestures/gesture_reads.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

// Returns a new list on each call, so one table can append to its copy without changing the
// other's.
std::vector<TovikParamSpec> inkWellSpecs() {
  return {tovikParamSpec("onTap", "Function?", std::nullopt, "A tap: a callback or an action text."),
          tovikParamSpec("onDoubleTap", "Function?", std::nullopt, "A double tap: a callback or an action text."),
          tovikParamSpec("onLongPress", "Function?", std::nullopt, "A long press: a callback or an action text."),
          tovikParamSpec("splashColor", "Color?", std::nullopt, "The splash's colour."),
          tovikParamSpec("highlightColor", "Color?", std::nullopt, "The colour while pressed."),
          tovikParamSpec("hoverColor", "Color?", std::nullopt, "The colour while the mouse is over it."),
          tovikParamSpec("focusColor", "Color?", std::nullopt, "The colour while it has focus."),
          tovikParamSpec("borderRadius", "BorderRadius?", std::nullopt, "The corners of the highlight and splash."),
          tovikParamSpec("customBorder", "OutlinedBorder?", std::nullopt, "The shape of the highlight and splash.")};
}

// Decides whether containedInkWell and radius are read; a well keeps the contained splash and no
// radius of its own.
enum class InkKind { well, response };

// Everything is read here, before the view is built, except the binding of the three callbacks,
// which waits for a context.
quillon::ViewRef buildInk(const TovikParams& params, const TovikParamTable& table, const quillon::ViewRef& child,
                          InkKind kind) {
  const TovikVoidCallback onTap = params.getVoidCallback("onTap");
  const TovikVoidCallback onDoubleTap = params.getVoidCallback("onDoubleTap");
  const TovikVoidCallback onLongPress = params.getVoidCallback("onLongPress");
  const std::optional<quillon::Color> splashColor = params.getColor("splashColor");
  const std::optional<quillon::Color> highlightColor = params.getColor("highlightColor");
  const std::optional<quillon::Color> hoverColor = params.getColor("hoverColor");
  // Read so that a wrong value is reported; the toolkit's ink has no focus highlight to give it to.
  (void)params.getColor("focusColor");
  // Handed by address to both object reads below, so it has to outlive them.
  const TovikValueReportFunction report = tovikReporter(params);
  std::optional<quillon::BorderRadius> borderRadius;
  if (auto object = tovikObjectParam(params, "borderRadius", "BorderRadius", &report)) {
    borderRadius = TovikValueParser::parseBorderRadius(*object);
  }
  // A circular customBorder changes only the shape, and a borderRadius that was read is still
  // passed along with it. With another border the shape stays a rectangle, and the border's
  // corners are used only if borderRadius gave none: with corners of 8 in borderRadius and 20 in
  // the border, 8 wins.
  quillon::BoxShape shape = quillon::BoxShape::rectangle;
  if (auto object = tovikObjectParam(params, "customBorder", "OutlinedBorder", &report)) {
    const TovikOutlinedBorder border = TovikValueParser::parseOutlinedBorder(*object);
    if (border.shape == TovikOutlinedShape::circle) shape = quillon::BoxShape::circle;
    else if (!borderRadius) borderRadius = border.borderRadius;
  }
  quillon::InkContainment containment = quillon::InkContainment::contained;
  std::optional<double> radius;
  if (kind == InkKind::response) {
    // The table's default is false, so a response that doesn't mention containedInkWell gets an
    // unbounded splash.
    if (!tovikTableGet<bool>(params, table, "containedInkWell")) containment = quillon::InkContainment::unbounded;
    radius = tovikTableGet<std::optional<double>>(params, table, "radius");
    // Comparisons with NaN are false, so the negated test catches it as well: -1 and NaN are
    // reset, while 0 is kept.
    if (radius && !(*radius >= 0)) radius.reset();  // a negative or NaN radius draws the toolkit's own
  }
  const quillon::KeyRef key = params.getWidgetKey();

  // Captures by value because the function runs after buildInk has returned and its locals are
  // gone.
  return quillon::makeView<quillon::Builder>([=](quillon::BuildContext& context) -> quillon::ViewRef {
    auto ink = std::make_shared<quillon::InkWell>(child, key);
    ink->onTap = tovikBindVoidCallback(onTap, context);
    ink->onDoubleTap = tovikBindVoidCallback(onDoubleTap, context);
    ink->onLongPress = tovikBindVoidCallback(onLongPress, context);
    ink->splashColor = splashColor;
    ink->highlightColor = highlightColor;
    ink->hoverColor = hoverColor;
    ink->borderRadius = borderRadius;
    ink->highlightShape = shape;
    ink->containment = containment;
    ink->radius = radius;
    return ink;
  });
}

}  // namespace

const TovikParamTable* TovikInkWellBuilder::paramTable() const {
  static const TovikParamTable table{"Answers taps with ink on the nearest material.", inkWellSpecs(),
                                     {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikInkWellBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  return buildInk(*params, *paramTable(), child, InkKind::well);
}

const TovikParamTable* TovikInkResponseBuilder::paramTable() const {
  // Filled by a lambda because the two extra specs must be appended to the shared ones before the
  // table becomes const.
  static const TovikParamTable table = [] {
    TovikParamTable t{"Answers taps with ink that may spread beyond its child.", inkWellSpecs(),
                      {{std::nullopt, false}}};
    t.params.push_back(tovikParamSpec("containedInkWell", "bool", "false", "Whether the splash stays inside the child."));
    t.params.push_back(tovikParamSpec("radius", "double?", std::nullopt, "The splash's largest radius."));
    return t;
  }();
  return &table;
}

quillon::ViewRef TovikInkResponseBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  // The table must be this builder's own: buildInk looks up containedInkWell and radius in it for
  // this kind.
  return buildInk(*params, *paramTable(), child, InkKind::response);
}

}  // namespace tovik::render
