#include "render/builders/widgets/logic/tovik_animated_builder.h"

#include "render/builders/widgets/logic/tovik_animated_state.h"
#include "render/builders/widgets/logic/tovik_logic_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/register/tovik_register.h"

namespace tovik::render {
namespace {

// A `value` that is no variable cannot receive the output: the element fails as a whole, as an
// element the pipeline could not build does, and the rest of the document still renders.
quillon::ViewRef failedAnimatedView(const TovikParams& p) {
  TovikErrorInfo info;
  info.elementName = "Animated";
  info.message = "Animated: value must be a variable";
  info.sourceFile = p.sourceFile();
  info.sourceOffset = p.sourceOffset();
  if (tovikRenderHost().build.onError) tovikRenderHost().build.onError(info);
  quillon::ViewRef view =
      tovikRenderHost().build.errorViewBuilder ? tovikRenderHost().build.errorViewBuilder(info) : nullptr;
  return view ? view : tovikEmptyBox();
}

}  // namespace

std::unique_ptr<quillon::State> TovikAnimatedWidget::createState() const {
  return std::make_unique<TovikAnimatedState>();
}

quillon::ViewRef TovikAnimatedBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const language::TovikValue rawValue = p["value"];
  auto valueVariable = rawValue.objectAs<language::TovikSubscribeVariable>();
  if (!rawValue.isNone() && !valueVariable) return failedAnimatedView(p);

  auto widget = std::make_shared<TovikAnimatedWidget>(p.getWidgetKey());
  widget->valueVariable = std::move(valueVariable);
  widget->ofGiven = !p["of"].isNone();
  if (widget->ofGiven) widget->ofValue = p.get<language::TovikValue>("of");
  const language::TovikValue rawController = p["controller"];
  if (auto variable = tovikRawVariable(p, "controller")) {
    widget->controllerValue = variable->value();
    widget->controllerVariable = std::move(variable);
  } else {
    widget->controllerValue = rawController;
  }
  widget->from = p.get<double>("from", 0.0);
  widget->to = p.get<double>("to", 1.0);
  widget->durationMs = p.get<std::int64_t>("duration", widget->ofGiven ? 400 : 600);
  widget->curveName = p.get<std::optional<std::string>>("curve");
  widget->loop = p.get<bool>("loop", false);
  widget->delayMs = p.get<std::int64_t>("delay", 0);
  widget->paused = p.get<bool>("paused", false);
  widget->child = child;
  return widget;
}

const TovikParamTable* TovikAnimatedBuilder::paramTable() const {
  static const TovikParamTable table{
      "Publishes a number (or any value with of) that moves along a curve: looping, following of, or by commands.",
      {
          tovikNamedParam("value", "dynamic", "The variable that receives the output."),
          tovikNamedParam("controller", "dynamic",
                          "A command (forward, reverse, stop, pause, reset, fromStartToEnd, fromEndToStart) or a "
                          "number in from..to."),
          tovikNamedParam("of", "dynamic", "A target to follow: each change animates from the shown value to it."),
          tovikNamedParam("from", "double?", "The output at the start of the curve.", "0.0"),
          tovikNamedParam("to", "double?", "The output at the end of the curve.", "1.0"),
          tovikNamedParam("duration", "int?", "The length of one run in milliseconds (400 with of).", "600"),
          tovikNamedParam("curve", "String?", "The curve name; an unknown one eases out.", "easeOut"),
          tovikNamedParam("loop", "bool?", "Runs from start to end again and again.", "false"),
          tovikNamedParam("delay", "int?", "Loop: milliseconds before the first run; negative starts at a phase.",
                          "0"),
          tovikNamedParam("paused", "bool?", "Loop: does not run.", "false"),
          tovikNamedParam("key", "String?", "The view's key; \"#name\" gives a global key."),
      },
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::render
