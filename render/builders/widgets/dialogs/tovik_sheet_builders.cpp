/*
 * Builds bottom sheets, snack bars, material banners and corner ribbons as ordinary views at their
 * place in the document. Each build method reads its attributes against its own static table,
 * replaces or drops values out of range, and fills a toolkit view. Three of them fill that view at
 * once. The snack bar reads everything first and then returns a Builder that makes the bar later,
 * because its action needs a build context.
 */
#include "render/builders/widgets/dialogs/tovik_sheet_builders.h"

#include <chrono>
#include <cmath>

#include "quillon/material/banner.h"
#include "quillon/material/bottom_sheet.h"
#include "quillon/material/material_banner.h"
#include "quillon/material/snack_bar.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/dialogs/tovik_dialog_reads.h"
#include "render/builders/widgets/slivers/tovik_sliver_app_bar_builders.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

// The material palette's primary red.
constexpr quillon::Color kMaterialRed{0xFFF44336};

// Keeps absent and unknown apart: no word gives an empty optional, which leaves the choice to the
// bar, while a word that matches nothing gives down. The match is exact, so "Up" also ends as
// down.
std::optional<quillon::DismissDirection> dismissDirectionOf(const std::optional<std::string>& word) {
  using D = quillon::DismissDirection;
  if (!word) return std::nullopt;
  if (*word == "horizontal") return D::horizontal;
  if (*word == "vertical") return D::vertical;
  if (*word == "up") return D::up;
  if (*word == "endToStart") return D::endToStart;
  if (*word == "startToEnd") return D::startToEnd;
  if (*word == "none") return D::none;
  // Reached by "down" itself as well as by unlisted words. A new direction needs its own test
  // above, or it would quietly become down.
  return D::down;
}

// A number or elevation that is negative or not finite counts as absent, with a report.
std::optional<double> nonNegative(const TovikParams& params, const TovikParamTable& table,
                                  const std::string& key) {
  auto value = tovikTableGet<std::optional<double>>(params, table, key);
  // The test is written as "not valid", so NaN fails along with infinity and negatives. For
  // example 0 and 6.5 pass through, while -2 is reported and comes back empty, just as if the
  // attribute had not been given.
  if (value && !(std::isfinite(*value) && *value >= 0)) {
    params.reportCoercion(key, language::TovikValue(*value), "a finite number of at least 0");
    return std::nullopt;
  }
  return value;
}

}  // namespace

// Made once, on the first call, and shared by all later ones. build reads elevation and enableDrag
// through it, so renaming a row means renaming the key in build as well.
const TovikParamTable* TovikBottomSheetBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style bottom sheet drawn in place, around its child.",
      {tovikParamSpec("backgroundColor", "Color?", std::nullopt, "The sheet's colour."),
       tovikParamSpec("elevation", "double?", std::nullopt, "How high it is raised."),
       tovikParamSpec("shadowColor", "Color?", std::nullopt, "The colour of its shadow."),
       tovikParamSpec("shape", "OutlinedBorder?", std::nullopt, "Its outline."),
       tovikParamSpec("clipBehavior", "String?", std::nullopt, "How its content is clipped.",
                      {"none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"}),
       tovikParamSpec("enableDrag", "bool", "true", "Whether it takes vertical drags (it stays in place)."),
       tovikParamSpec("constraints", "BoxConstraints?", std::nullopt, "Its size limits.")},
      {{std::nullopt, false}}};
  return &table;
}

quillon::ViewRef TovikBottomSheetBuilder::build(const TovikParamsPtr& params,
                                                const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  // A sheet without a child gets an empty view as its content, so the constructor is not handed a
  // null child.
  auto sheet = std::make_shared<quillon::BottomSheet>(tovikChildOrEmpty(child), p.getWidgetKey());
  // The sheet is part of the page and has nothing to close, so the callback is set but does
  // nothing. Drags may still be taken when enableDrag is on.
  sheet->onClosing = [] {};
  sheet->backgroundColor = p.getColor("backgroundColor");
  sheet->elevation = nonNegative(p, table, "elevation");
  sheet->shadowColor = p.getColor("shadowColor");
  sheet->shape = tovikShapeParam(p, "shape");
  // Absent stays absent here, unlike in the dialog surface style, which falls back to no clipping.
  // The sheet itself then settles the clip.
  sheet->clipBehavior = tovikClipParam(p, "clipBehavior");
  // No default is given at this call; it stands in the table row, as "true".
  sheet->enableDrag = tovikTableGet<bool>(p, table, "enableDrag");
  sheet->constraints = tovikConstraintsParam(p, "constraints");
  return sheet;
}

const TovikParamTable* TovikSnackBarBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style snack bar drawn in place: a message with an optional action; one without an action "
      "leaves after its duration.",
      {tovikParamSpec("actionLabel", "String?", std::nullopt,
                      "The action button's label; absent: no button."),
       tovikParamSpec("onAction", "Function?", std::nullopt, "Runs when the action is pressed."),
       tovikParamSpec("duration", "Duration", "4000", "How long it shows; a number counts as milliseconds."),
       tovikParamSpec("backgroundColor", "Color?", std::nullopt, "The bar's colour."),
       tovikParamSpec("elevation", "double?", std::nullopt, "How high it is raised."),
       tovikParamSpec("padding", "EdgeInsets?", std::nullopt, "Room around the content."),
       tovikParamSpec("shape", "OutlinedBorder?", std::nullopt, "Its outline."),
       tovikParamSpec("behavior", "String?", std::nullopt,
                      "\"floating\" floats it; any other text keeps it fixed.", {"fixed", "floating"}),
       tovikParamSpec("width", "double?", std::nullopt, "The width of a floating bar."),
       tovikParamSpec("showCloseIcon", "bool", "false", "Whether it shows a close button."),
       tovikParamSpec("closeIconColor", "Color?", std::nullopt, "The close button's colour."),
       tovikParamSpec("dismissDirection", "String?", std::nullopt,
                      "Which swipe dismisses it; other texts: down.",
                      {"horizontal", "vertical", "up", "down", "endToStart", "startToEnd", "none"})},
      {{std::string("content"), false}}};
  return &table;
}

// Reads and checks every attribute now, in build, and leaves only the assembly to the returned
// Builder. Bad values are therefore reported once for each call of build, however often the
// Builder runs.
quillon::ViewRef TovikSnackBarBuilder::build(const TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  const quillon::ViewRef content = tovikChildOrEmpty(tovikBuildSlot(children, "content"));
  const auto label = tovikTableGet<std::optional<std::string>>(p, table, "actionLabel");
  const TovikVoidCallback onAction = p.getVoidCallback("onAction");
  // This default is written out here and again as "4000" in the table, because the read does not
  // go through the table. Change both together.
  language::TovikDuration duration =
      p.get<language::TovikDuration>("duration", language::TovikDuration{4000});
  // A negative time is raised to zero after the report has taken the original value: -250 is
  // reported as -250 and then used as 0.
  if (duration.milliseconds < 0) {
    p.reportCoercion("duration", language::TovikValue(duration), "a duration of at least 0");
    duration.milliseconds = 0;
  }
  const auto backgroundColor = p.getColor("backgroundColor");
  const auto elevation = nonNegative(p, table, "elevation");
  const auto padding = tovikInsetsParam(p, "padding");
  const auto shape = tovikShapeParam(p, "shape");
  std::optional<quillon::SnackBarBehavior> behavior;
  // Three outcomes: absent leaves the behaviour unset, "floating" floats, and any other word,
  // "fixed" included, gives fixed.
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "behavior"))
    behavior = *word == "floating" ? quillon::SnackBarBehavior::floating : quillon::SnackBarBehavior::fixed;
  // Zero is allowed as a width; a negative or non-finite one leaves the width unset.
  const auto width = nonNegative(p, table, "width");
  const bool showCloseIcon = tovikTableGet<bool>(p, table, "showCloseIcon");
  const auto closeIconColor = p.getColor("closeIconColor");
  const auto dismissDirection =
      dismissDirectionOf(tovikTableGet<std::optional<std::string>>(p, table, "dismissDirection"));
  const quillon::KeyRef key = p.getWidgetKey();
  // build is given no context, and onAction needs one, so the bar is made inside a Builder. The
  // values are captured by copy because the locals of build are gone by the time this runs. Each
  // run makes a new bar around the same content view and key.
  return quillon::makeView<quillon::Builder>([=](quillon::BuildContext& context) -> quillon::ViewRef {
    auto bar = std::make_shared<quillon::SnackBar>(content, key);
    // The label decides whether there is an action at all. With a label but no onAction the bar
    // still gets its action, with an empty function; with onAction but no label the callback is
    // left unused.
    if (label) {
      quillon::BuildContext* here = &context;
      bar->action = quillon::SnackBarAction{
          *label,
          onAction ? std::function<void()>([onAction, here] { onAction(*here); }) : std::function<void()>()};
    }
    bar->duration = std::chrono::milliseconds(duration.milliseconds);
    bar->backgroundColor = backgroundColor;
    bar->elevation = elevation;
    bar->padding = padding;
    bar->shape = shape;
    bar->behavior = behavior;
    bar->width = width;
    bar->showCloseIcon = showCloseIcon;
    bar->closeIconColor = closeIconColor;
    bar->dismissDirection = dismissDirection;
    return bar;
  });
}

// The three named slots match the names build asks for: content, leading and action. Neither of
// the optional looks has a default here; only forceActionsBelow does, as "false".
const TovikParamTable* TovikMaterialBannerBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style banner drawn in place: a message, an optional leading view and its actions.",
      {tovikParamSpec("backgroundColor", "Color?", std::nullopt, "The banner's colour."),
       tovikParamSpec("elevation", "double?", std::nullopt, "How high it is raised."),
       tovikParamSpec("padding", "EdgeInsets?", std::nullopt, "Room around the message."),
       tovikParamSpec("leadingPadding", "EdgeInsets?", std::nullopt, "Room around the leading view."),
       tovikParamSpec("dividerColor", "Color?", std::nullopt, "The colour of the line below it."),
       tovikParamSpec("forceActionsBelow", "bool", "false",
                      "Whether the actions go below the message even when one."),
       tovikParamSpec("shadowColor", "Color?", std::nullopt, "The colour of its shadow."),
       tovikParamSpec("surfaceTintColor", "Color?", std::nullopt, "The tint laid over it as it is raised.")},
      {{std::string("content"), false}, {std::string("leading"), false}, {std::string("action"), false}}};
  return &table;
}

quillon::ViewRef TovikMaterialBannerBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  quillon::ViewList actions = tovikBuildSlotChildren(children, "action");
  // The banner is never handed an empty action list: with no action children, one empty box takes
  // the place of the row. This has to happen before the list is moved into the constructor.
  if (actions.empty()) actions.push_back(tovikEmptyBox());
  auto banner = std::make_shared<quillon::MaterialBanner>(
      tovikChildOrEmpty(tovikBuildSlot(children, "content")), std::move(actions), p.getWidgetKey());
  // A missing leading view stays null, in contrast to the content, which is replaced by an empty
  // view.
  banner->leading = tovikBuildSlot(children, "leading");
  banner->backgroundColor = p.getColor("backgroundColor");
  banner->elevation = nonNegative(p, table, "elevation");
  banner->padding = tovikInsetsParam(p, "padding");
  banner->leadingPadding = tovikInsetsParam(p, "leadingPadding");
  banner->dividerColor = p.getColor("dividerColor");
  banner->forceActionsBelow = tovikTableGet<bool>(p, table, "forceActionsBelow");
  banner->shadowColor = p.getColor("shadowColor");
  banner->surfaceTintColor = p.getColor("surfaceTintColor");
  return banner;
}

const TovikParamTable* TovikBannerBuilder::paramTable() const {
  static const TovikParamTable table{
      "A diagonal ribbon with a message across a corner of its child.",
      {tovikParamSpec("message", "String", "", "The ribbon's text."),
       tovikParamSpec("location", "String?", std::nullopt, "The corner; any other text: the top end corner.",
                      {"topStart", "topEnd", "bottomStart", "bottomEnd"}),
       tovikParamSpec("color", "Color?", std::nullopt, "The ribbon's colour; absent: red."),
       tovikParamSpec("textStyle", "TextStyle?", std::nullopt,
                      "The message's style; absent: white, 10.2, weight 900."),
       tovikParamSpec("textDirection", "String?", std::nullopt, "Where start and end are.", {"ltr", "rtl"})},
      {{std::nullopt, false}}};
  return &table;
}

// The child goes to the ribbon as it came, null included, with no empty view put in its place.
quillon::ViewRef TovikBannerBuilder::build(const TovikParamsPtr& params,
                                           const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  auto banner = std::make_shared<quillon::Banner>(tovikTableGet<std::string>(p, table, "message"), child,
                                                  p.getWidgetKey());
  // Only three corners are tested by name. Absent, "topEnd" and unlisted words all reach the last
  // branch, so "bottomLeft" puts the ribbon at the top end without a report from here.
  const std::string location = tovikTableGet<std::optional<std::string>>(p, table, "location").value_or("");
  banner->location = location == "topStart"      ? quillon::BannerLocation::topStart
                     : location == "bottomStart" ? quillon::BannerLocation::bottomStart
                     : location == "bottomEnd"   ? quillon::BannerLocation::bottomEnd
                                                 : quillon::BannerLocation::topEnd;
  // The red fallback is applied here, so the ribbon's colour is always set by this line; the table
  // only describes it in words.
  banner->color = p.getColor("color").value_or(kMaterialRed);
  // A given style replaces the ribbon's whole style. Nothing here merges it with the default, so a
  // style that names only a colour does not pick up the default size and weight from this code.
  if (auto style = tovikTextStyleParam(p, "textStyle")) banner->textStyle = *style;
  // Left alone when absent, so the ribbon keeps the direction setting it was constructed with.
  // Start and end corners depend on it.
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "textDirection"))
    banner->textDirection = TovikValueParser::parseTextDirection(*word);
  return banner;
}

}  // namespace tovik::render
