/*
 * Turns element attributes and child lists into the values that builders assign to toolkit views.
 * Insets, shapes, radii and text styles share one object reader, which gets the expected type name
 * and a small parser; words and clips are resolved first and then tested by kind. Absence comes
 * back as an empty optional, an empty function or a null element, so the caller decides on the
 * default.
 */
#include "render/builders/widgets/page/tovik_page_reads.h"

#include "quillon/views/layout_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/pipeline/build/tovik_build_pipeline.h"

namespace tovik::render {

std::optional<quillon::EdgeInsets> tovikInsetsParam(const TovikParams& params, const std::string& key) {
  return tovikReadObjectAttribute(params, key, "EdgeInsets", [](const TovikValueObject& o) {
    return TovikValueParser::parseEdgeInsets(o);
  });
}

std::optional<quillon::ButtonShape> tovikShapeParam(const TovikParams& params, const std::string& key) {
  return tovikReadObjectAttribute(params, key, "OutlinedBorder", [](const TovikValueObject& o) {
    return tovikToolkitButtonShape(TovikValueParser::parseOutlinedBorder(o));
  });
}

std::optional<quillon::BorderRadius> tovikBorderRadiusParam(const TovikParams& params,
                                                            const std::string& key) {
  return tovikReadObjectAttribute(params, key, "BorderRadius", [](const TovikValueObject& o) {
    return TovikValueParser::parseBorderRadius(o);
  });
}

std::optional<quillon::TextStyle> tovikTextStyleParam(const TovikParams& params, const std::string& key) {
  return tovikReadObjectAttribute(params, key, "TextStyle", [](const TovikValueObject& o) {
    // Keeps just the `style` part of the parse result.
    return TovikValueParser::parseTextStyle(o).style;
  });
}

std::optional<std::string> tovikWordParam(const TovikParams& params, const std::string& key) {
  const language::TovikValue value = TovikParams::resolve(params[key]);
  // A number or flag is not turned into text: 5 gives none, not "5".
  if (!value.isText()) return std::nullopt;
  return value.asText();
}

std::optional<quillon::Clip> tovikClipParam(const TovikParams& params, const std::string& key) {
  const language::TovikValue value = TovikParams::resolve(params[key]);
  if (value.isNone()) return std::nullopt;
  // A value of another kind, such as a number, still goes to the parser, so it is not mistaken for
  // an absent clip.
  return TovikValueParser::parseClip(value.isText() ? value.asText() : std::string());
}

std::function<void(int)> tovikIndexCallback(const TovikParams& params, const std::string& key) {
  TovikNamedCall call = tovikNamedCallback(params, key);
  // The early return matters: a lambda around an empty call would look like a usable callback to
  // the caller.
  if (!call) return {};
  return [call](int index) { call("index", language::TovikValue(std::int64_t(index))); };
}

std::vector<language::TovikElementPtr> tovikSlotElements(
    const std::vector<language::TovikElementPtr>& children, const std::string& slot) {
  std::vector<language::TovikElementPtr> found;
  for (const language::TovikElementPtr& child : children) {
    if (!child) continue;
    const language::TovikValue* id = child->params.find("id");
    // An `id` that is not text matches no slot; several children with the same `id` are all kept.
    if (id && id->isText() && id->asText() == slot) found.push_back(child);
  }
  return found;
}

language::TovikElementPtr tovikFirstChildWithoutId(const std::vector<language::TovikElementPtr>& children) {
  for (const language::TovikElementPtr& child : children)
    if (child && !child->params.find("id")) return child;
  return nullptr;
}

quillon::ViewRef tovikBuildOrEmpty(const language::TovikElementPtr& element) {
  quillon::ViewRef built = element ? buildWidgetFromTovikElement(element) : nullptr;
  return built ? built : quillon::makeView<quillon::SizedBox>(0.0, 0.0);
}

quillon::BorderRadius tovikShapeRadius(const quillon::ButtonShape& shape) {
  // A stadium's radius depends on the box, which is not known here, so it gets one far beyond the
  // usual need: a box 48 high needs 24.
  if (shape.kind == quillon::ButtonShapeKind::stadium) return quillon::BorderRadius::circular(9999.0);
  return shape.effectiveRadius();
}

}  // namespace tovik::render
