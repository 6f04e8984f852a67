/*
 * Turns a `Popover` element and its two children into a TovikPopover view. The anchor is built
 * first, because without it the result is just an empty box; then come the content and the
 * attributes, which are copied one by one onto the popover's fields. The parameter table describes
 * the attributes and is also what the reads in build go through, so the names in both places have
 * to agree. Placing the panel and showing it are left to the popover view.
 */
#include "render/builders/widgets/popover/tovik_popover_builder.h"

#include "language/variables/tovik_callback_variable.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/dialogs/tovik_dialog_reads.h"
#include "render/builders/widgets/popover/tovik_popover.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/register/tovik_register.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

// A missing element or one without attributes declares nothing. A `constraints` object holding
// only `maxHeight` also gives false, so such a panel still becomes at least as wide as its anchor.
bool tovikDeclaresWidth(const language::TovikElement* content) {
  if (!content || content->params.empty()) return false;
  if (content->params.find("width")) return true;
  const language::TovikValue* constraints = content->params.find("constraints");
  // A `constraints` value that is not an element object leaves this null and counts as no declared
  // width.
  const auto* object = constraints ? constraints->objectPtr<language::TovikElement>() : nullptr;
  return object && (object->params.find("maxWidth") || object->params.find("minWidth"));
}

const TovikParamTable* TovikPopoverBuilder::paramTable() const {
  // Built on the first call and kept for the rest of the program, so the returned pointer stays
  // valid and build can fetch the table cheaply each time.
  static const TovikParamTable table{
      "A floating panel next to an anchor, drawn above the page while `open` holds; a tap outside calls "
      "`onDismiss`.",
      {tovikParamSpec("open", "bool", "false", "Whether the panel shows; bind it to a variable."),
       tovikParamSpec("anchor", "String?", std::nullopt,
                      "\"above\" puts the panel above the anchor; else below.", {"below", "above"}),
       tovikParamSpec("align", "String", "start", "Which edges line up; other texts: start.",
                      {"start", "center", "end"}),
       tovikParamSpec("matchAnchorWidth", "bool", "false",
                      "Whether the panel is exactly as wide as the anchor."),
       tovikParamSpec("offset", "Offset?", std::nullopt, "Moves the panel; the gap to the anchor."),
       tovikParamSpec("constraints", "BoxConstraints?", std::nullopt, "The panel's size limits."),
       tovikParamSpec("onDismiss", "Function?", std::nullopt,
                      "A callback called on a tap outside panel and anchor.")},
      {{std::string("anchor"), true}, {std::string("content"), false}}};
  return &table;
}

quillon::ViewRef TovikPopoverBuilder::build(const TovikParamsPtr& params,
                                            const std::vector<language::TovikElementPtr>& children) const {
  language::TovikElementPtr anchorElement = tovikGetChildById(children, "anchor");
  quillon::ViewRef anchor = anchorElement ? buildWidgetFromTovikElement(anchorElement) : nullptr;
  // There is nothing to place a panel against without an anchor, so this returns before the
  // content is built. Missing content does not stop the build: the popover then carries a null
  // content view.
  if (!anchor) return tovikEmptyBox();
  language::TovikElementPtr contentElement = tovikGetChildById(children, "content");
  quillon::ViewRef content = contentElement ? buildWidgetFromTovikElement(contentElement) : nullptr;

  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto popover = std::make_shared<TovikPopover>(anchor, p.getWidgetKey());
  // Asks the content's element, not its built view, since the attribute keys are found there.
  popover->fillAnchorWidth = !tovikDeclaresWidth(contentElement.get());
  popover->openValue = tovikTableGet<bool>(p, table, "open");
  popover->openNotifier = p.getValueNotifier("open", "bool");
  // Comparing optionals makes an absent attribute unequal to "above", so it means below, as does
  // any other text.
  popover->above =
      tovikTableGet<std::optional<std::string>>(p, table, "anchor") == std::optional<std::string>("above");
  popover->align = tovikTableGet<std::string>(p, table, "align");
  popover->matchAnchorWidth = tovikTableGet<bool>(p, table, "matchAnchorWidth");
  // When the attribute is absent the popover keeps its default offset.
  if (!p["offset"].isNone()) popover->offset = TovikValueParser::parseOffset(tovikParserValue(p, "offset"));
  popover->constraints = tovikConstraintsParam(p, "constraints");
  popover->onDismiss = p.getCallback<std::function<void()>>(
      "onDismiss", [](const language::TovikCallbackVariablePtr& callback) -> std::function<void()> {
        // The lambda holds its own copy of the callback pointer, so it does not depend on the
        // params after build returns. The callback receives an empty map as its argument.
        return [callback] { callback->call(std::make_shared<language::TovikMap>()); };
      });
  popover->content = content;
  return popover;
}

void addPopoverBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({std::make_shared<TovikPopoverBuilder>()});
}

}  // namespace tovik::render
