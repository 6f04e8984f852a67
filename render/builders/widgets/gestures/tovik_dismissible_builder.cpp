/*
 * Builds a view that the user can swipe away, with up to two background views behind it. `build`
 * sorts the children into content and backgrounds, reads the timings and the direction, and makes
 * the Dismissible inside a Builder, whose context the dismissal callback needs. Bad numbers are
 * replaced before they reach the toolkit.
 */
#include "render/builders/widgets/gestures/tovik_dismissible_builder.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "quillon/interaction/dismissible.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/gestures/gesture_reads.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {
namespace {

// Tells whether a child is meant for a background, so that it is not taken as the content. A child
// without an id, or with an id that is not text, counts as content.
bool isBackgroundSlot(const language::TovikElementPtr& child) {
  const language::TovikValue* id = child->params.find("id");
  // An element that is not mounted may have its id only among the raw parameters, so those are
  // tried when the first lookup finds nothing.
  if (!id && !child->mounted) id = child->rawParams().find(language::TovikParamKey("id"));
  return id && id->isText() && (id->asText() == "background" || id->asText() == "secondaryBackground");
}

// Durations from a document never go negative.
std::chrono::milliseconds nonNegative(const language::TovikDuration& duration) {
  // For example, -50 becomes 0 and 200 stays 200. The explicit type makes both arguments of max
  // agree.
  return std::chrono::milliseconds(std::max<std::int64_t>(duration.milliseconds, 0));
}

// Takes the default from the table's text, so "200" there becomes 200 milliseconds and the number
// is written in one place. A default that is missing or does not parse gives 0.
language::TovikDuration tableDuration(const TovikParams& params, const TovikParamTable& table, const char* key) {
  const std::int64_t fallback =
      detail::tovikParseTableDefault<std::int64_t>(detail::tovikTableSpec(table, key).defaultValue).value_or(0);
  return params.get<language::TovikDuration>(key, language::TovikDuration{fallback});
}

}  // namespace

const TovikParamTable* TovikDismissibleBuilder::paramTable() const {
  static const TovikParamTable table{
      "A child that the user swipes away, over its background children.",
      {tovikParamSpec("direction", "String?", "horizontal", "Which ways it may be swiped away.",
                        tovikDismissDirectionWords()),
       tovikParamSpec("movementDuration", "Duration", "200", "How long it takes to slide out or back (ms)."),
       tovikParamSpec("resizeDuration", "Duration", "300", "How long it takes to collapse after sliding out (ms)."),
       tovikParamSpec("crossAxisEndOffset", "double", "0.0", "How far it moves across by the end, in its sizes."),
       tovikParamSpec("onDismissed", "Function?", std::nullopt, "Called once it is dismissed."),
       tovikParamSpec("key", "String?", std::nullopt, "Its key; absent: a new one at every build.")},
      {{std::nullopt, true}, {std::string("background"), false}, {std::string("secondaryBackground"), false}}};
  return &table;
}

quillon::ViewRef TovikDismissibleBuilder::build(const TovikParamsPtr& params,
                                                const std::vector<language::TovikElementPtr>& children) const {
  const TovikParamTable& table = *paramTable();
  language::TovikElementPtr contentElement;
  // The first child outside the background slots is the content; further ones are ignored.
  for (const auto& child : children) {
    if (!isBackgroundSlot(child)) {
      contentElement = child;
      break;
    }
  }
  // If every child is a background, the first one serves as the content too.
  if (!contentElement && !children.empty()) contentElement = children.front();
  quillon::ViewRef content = contentElement ? buildWidgetFromTovikElement(contentElement) : nullptr;
  // The Dismissible needs a child, so an empty box stands in when there is none or it builds to
  // nothing.
  if (!content) content = tovikEmptyBox();
  quillon::ViewRef background;
  if (auto element = tovikGetChildById(children, "background")) background = buildWidgetFromTovikElement(element);
  quillon::ViewRef secondary;
  if (auto element = tovikGetChildById(children, "secondaryBackground")) secondary = buildWidgetFromTovikElement(element);

  // A missing attribute gives "horizontal" from the table, while an unknown word is parsed as
  // down.
  const quillon::DismissDirection direction =
      tovikParseDismissDirection(tovikTableGet<std::string>(*params, table, "direction"));
  const auto movement = nonNegative(tableDuration(*params, table, "movementDuration"));
  const auto resize = nonNegative(tableDuration(*params, table, "resizeDuration"));
  double crossAxisEndOffset = tovikTableGet<double>(*params, table, "crossAxisEndOffset");
  // NaN and the infinities become 0, so the view does not move across.
  if (!std::isfinite(crossAxisEndOffset)) crossAxisEndOffset = 0;
  const TovikVoidCallback onDismissed = params->getVoidCallback("onDismissed");
  quillon::KeyRef key = params->getWidgetKey();
  // Made outside the lambda, so rebuilds of the Builder keep the same key; a new one comes only
  // when this method runs again.
  if (!key) key = std::make_shared<quillon::UniqueKey>();

  // Captures by value because the lambda runs after this method has returned.
  return quillon::makeView<quillon::Builder>([=](quillon::BuildContext& context) -> quillon::ViewRef {
    auto dismissible = std::make_shared<quillon::Dismissible>(key, content);
    dismissible->background = background;
    dismissible->secondaryBackground = secondary;
    dismissible->direction = direction;
    dismissible->movementDuration = movement;
    dismissible->resizeDuration = resize;
    dismissible->crossAxisEndOffset = crossAxisEndOffset;
    // Without a callback the handler stays unset. The direction of the swipe is dropped, as the
    // document's callback takes no arguments.
    if (auto bound = tovikBindVoidCallback(onDismissed, context)) {
      dismissible->onDismissed = [bound](quillon::DismissDirection) { bound(); };
    }
    return dismissible;
  });
}

}  // namespace tovik::render
