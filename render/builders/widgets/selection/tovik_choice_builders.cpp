/*
 * Builds the two controls that pick among their own children and parses their selections from
 * comma-separated text. Each build first turns the children into buttons or segments and returns
 * an empty box when there are none; only then does it read the attributes and connect the
 * callback. The selection is positional for toggle buttons but a list of text values for segments,
 * which is why the two parsers treat empty parts differently. The parameter tables describe the
 * attributes and are also passed to the typed reads in build.
 */
#include "render/builders/widgets/selection/tovik_choice_builders.h"

#include "quillon/selection/segmented_button.h"
#include "quillon/selection/toggle_buttons.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

// Strips the six ASCII whitespace characters from both ends and leaves inner ones alone. The view
// only narrows over the caller's text, and the copy made on return no longer depends on that text.
std::string trimmed(std::string_view text) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v'; };
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return std::string(text);
}

// Keeps empty parts, so there is always one part more than there are commas: "a,,b" gives "a", ""
// and "b". An empty text would give one empty part, so both parsers return before splitting it.
std::vector<std::string> splitAtCommas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // With no comma left, npos as the length takes everything up to the end, which is the last
    // part.
    parts.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

// The segment's `value` as written, never evaluated.
std::string rawSegmentValue(const language::TovikElement& segment) {
  const language::TovikValue* value = segment.params.find("value");
  // The raw parameters are consulted only for an element that is not mounted and has no value
  // among its params. A missing value and a none value both end up as an empty string.
  if (!value && !segment.mounted) value = segment.rawParams().find(language::TovikParamKey("value"));
  return value && !value->isNone() ? language::tovikTextForm(*value) : std::string();
}

// Flattens state-dependent button properties into the fixed fields of the segmented style. The two
// colours are resolved twice, once for the selected state and once for no state; side, padding,
// text style and shape are resolved for no state only, as the target has a single field for each.
// A property that is not set leaves its field untouched.
quillon::SegmentedButtonStyle segmentedStyleOf(const TovikButtonStyle& style) {
  const TovikWidgetStates selected{TovikWidgetState::selected};
  const TovikWidgetStates plain{};
  quillon::SegmentedButtonStyle out;
  if (style.backgroundColor) {
    out.selected.backgroundColor = style.backgroundColor->resolve(selected);
    out.unselected.backgroundColor = style.backgroundColor->resolve(plain);
  }
  if (style.foregroundColor) {
    out.selected.foregroundColor = style.foregroundColor->resolve(selected);
    out.unselected.foregroundColor = style.foregroundColor->resolve(plain);
  }
  if (style.side) out.side = style.side->resolve(plain);
  if (style.padding) out.padding = style.padding->resolve(plain);
  if (style.textStyle) {
    if (auto text = style.textStyle->resolve(plain)) out.textStyle = text->style;
  }
  if (style.shape) {
    // Only the corner radii of the shape are carried over, not the kind of outline.
    if (auto shape = style.shape->resolve(plain)) out.borderRadius = shape->borderRadius;
  }
  return out;
}

}  // namespace

// An empty part counts as unselected instead of being dropped, because the position of a part is
// the index of its button: "true,,true" gives {true, false, true}.
std::vector<bool> tovikParseToggleSelection(const std::string& text) {
  std::vector<bool> selection;
  if (text.empty()) return selection;
  for (const std::string& part : splitAtCommas(text)) selection.push_back(trimmed(part) == "true");
  return selection;
}

// For "a, b" the result is {"a", "b"} with multiple selection and the single value "a, b" without
// it. Skipping empty parts means a trailing comma adds no value; order and duplicates are kept as
// written.
std::vector<std::string> tovikParseSegmentSelection(const std::string& text, bool multiSelection) {
  std::vector<std::string> selection;
  if (text.empty()) return selection;
  if (!multiSelection) return {trimmed(text)};
  for (const std::string& part : splitAtCommas(text)) {
    std::string value = trimmed(part);
    if (!value.empty()) selection.push_back(std::move(value));
  }
  return selection;
}

quillon::ViewRef TovikToggleButtonsBuilder::build(const TovikParamsPtr& params,
                                                  const std::vector<language::TovikElementPtr>& children) const {
  quillon::ViewList buttons = tovikBuildChildren(children);
  if (buttons.empty()) return tovikEmptyBox();
  const TovikParamTable& table = *paramTable();
  std::vector<bool> selection = tovikParseToggleSelection(tovikTableGet<std::string>(*params, table, "isSelected"));
  // Extra parts are dropped; missing positions stay unselected.
  selection.resize(buttons.size(), false);
  // The selection was sized from the button list above, so that step has to come before this call
  // moves the list away.
  auto view = std::make_shared<quillon::ToggleButtons>(std::move(buttons), std::move(selection), params->getWidgetKey());
  if (TovikNamedCall pressed = tovikNamedCallback(*params, "onPressed")) {
    // Only the index of the pressed button is reported. The callback does not touch the selection
    // list, which comes from `isSelected` each time the view is built.
    view->onPressed = [pressed](int index) { pressed("index", language::TovikValue(static_cast<std::int64_t>(index))); };
  }
  view->color = params->getColor("color");
  view->selectedColor = params->getColor("selectedColor");
  view->fillColor = params->getColor("fillColor");
  view->focusColor = params->getColor("focusColor");
  view->hoverColor = params->getColor("hoverColor");
  view->splashColor = params->getColor("splashColor");
  view->borderColor = params->getColor("borderColor");
  view->selectedBorderColor = params->getColor("selectedBorderColor");
  view->disabledColor = params->getColor("disabledColor");
  view->disabledBorderColor = params->getColor("disabledBorderColor");
  view->borderRadius = tovikTableGet<std::optional<double>>(*params, table, "borderRadius");
  view->borderWidth = tovikTableGet<std::optional<double>>(*params, table, "borderWidth");
  return view;
}

// The lambda runs once, on the first call, and the static table then lives until the program ends,
// so the returned pointer can be kept. Using a lambda makes room for the loop that gives the ten
// colours the same type and summary.
const TovikParamTable* TovikToggleButtonsBuilder::paramTable() const {
  static const TovikParamTable table = [] {
    // The child entry has no id, in line with build, which turns every child into a button.
    TovikParamTable t{"A row of joined buttons, each selected or not; every child is one button.", {}, {{std::nullopt, false}}, false};
    t.params.push_back({.name = "isSelected", .type = "String", .defaultValue = "", .summary = "Booleans separated by \",\", one per button."});
    t.params.push_back({.name = "onPressed", .type = "Function?", .summary = "Called with `index`, the pressed button from 0."});
    for (const char* name : {"color", "selectedColor", "fillColor", "focusColor", "hoverColor", "splashColor", "borderColor",
                             "selectedBorderColor", "disabledColor", "disabledBorderColor"}) {
      t.params.push_back({.name = name, .type = "Color?", .summary = "A colour of the buttons."});
    }
    t.params.push_back({.name = "borderRadius", .type = "double?", .summary = "One radius for all four corners."});
    t.params.push_back({.name = "borderWidth", .type = "double?", .summary = "Width of the outline."});
    return t;
  }();
  return &table;
}

quillon::ViewRef TovikSegmentedButtonBuilder::build(const TovikParamsPtr& params,
                                                    const std::vector<language::TovikElementPtr>& children) const {
  std::vector<quillon::ButtonSegment> segments;
  for (const language::TovikElementPtr& child : children) {
    // The lookup gets a list holding just this child, so it returns the child only if that child
    // matches the id. Searching the whole list would return a single element, while several
    // segments share the id.
    if (tovikGetChildById({child}, "segment") != child) continue;
    // Value and view are taken from the same child in one step, which keeps them paired when other
    // children are skipped.
    segments.push_back({rawSegmentValue(*child), buildWidgetFromTovikElement(child)});
  }
  if (segments.empty()) return tovikEmptyBox();
  const TovikParamTable& table = *paramTable();
  // Read once and used twice: the parser and the view have to agree on whether several values are
  // allowed.
  const bool multi = tovikTableGet<bool>(*params, table, "multiSelectionEnabled");
  auto view = std::make_shared<quillon::SegmentedButton>(
      std::move(segments), tovikParseSegmentSelection(tovikTableGet<std::string>(*params, table, "selected"), multi),
      params->getWidgetKey());
  view->multiSelectionEnabled = multi;
  view->showSelectedIcon = tovikTableGet<bool>(*params, table, "showSelectedIcon");
  if (TovikNamedCall changed = tovikNamedCallback(*params, "onSelectionChanged")) {
    view->onSelectionChanged = [changed](const std::vector<std::string>& selection) {
      // Joins the values in the form the `selected` attribute accepts with multiple selection:
      // {"a", "b"} is reported as "a,b", and an empty selection as an empty text.
      std::string joined;
      for (const std::string& value : selection) joined += (joined.empty() ? "" : ",") + value;
      changed("value", language::TovikValue(joined));
    };
  }
  if (auto style = tovikReadObjectAttribute(*params, "style", "ButtonStyle", TovikValueParser::parseButtonStyle)) {
    view->style = segmentedStyleOf(*style);
  }
  return view;
}

// Unlike the toggle button table, this one names the child id "segment", the same id build filters
// by; the two have to change together.
const TovikParamTable* TovikSegmentedButtonBuilder::paramTable() const {
  static const TovikParamTable table{
      "A row of segments over text values; the children with id \"segment\" are the segments.",
      {
          {.name = "selected", .type = "String", .defaultValue = "", .summary = "The selected value, or values separated by \",\"."},
          {.name = "multiSelectionEnabled", .type = "bool", .defaultValue = "false", .summary = "Whether several segments may be selected."},
          {.name = "onSelectionChanged", .type = "Function?", .summary = "Called with `value`, the new selection joined with \",\"."},
          {.name = "showSelectedIcon", .type = "bool", .defaultValue = "true", .summary = "Whether a selected segment shows a check mark."},
          {.name = "style", .type = "ButtonStyle?", .summary = "Colours, padding, side and shape of the segments."},
      },
      {{std::string("segment"), false}},
      false};
  return &table;
}

}  // namespace tovik::render
