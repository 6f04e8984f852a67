/*
 * Turns two kinds of drop-down elements into toolkit views. The toolkit speaks of choices by index
 * while the document speaks of them by value, so each build fills two lists in one loop: what is
 * shown, and the raw value behind it. The wanted value is looked up in the second list to get the
 * starting index, and the callback uses the chosen index to get the value back. The parameter
 * tables describe the attributes and are also what the typed reads in the builds go through.
 */
#include "quillon/material/dropdown_button.h"
#include "quillon/material/dropdown_menu.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/dialogs/tovik_dialog_reads.h"
#include "render/builders/widgets/menus/tovik_menu_builders.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/builders/widgets/slivers/tovik_sliver_app_bar_builders.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"

namespace tovik::render {
namespace {

// Keeps the children's order, since positions in the result become the toolkit's indexes. Null
// children, and children whose `id` is absent or not text, are passed over: ids "item", "hint",
// "item" with slot "item" give the first and third child, at indexes 0 and 1.
std::vector<language::TovikElementPtr> slotElements(const std::vector<language::TovikElementPtr>& children,
                                                    const std::string& slot) {
  std::vector<language::TovikElementPtr> found;
  for (const language::TovikElementPtr& child : children) {
    if (!child) continue;
    const language::TovikValue* id = child->params.find("id");
    if (id && id->isText() && id->asText() == slot) found.push_back(child);
  }
  return found;
}

// The index of the first item whose written value equals `value`.
std::optional<int> indexOf(const std::vector<language::TovikValue>& values,
                           const language::TovikValue& value) {
  // An item without a `value` also has a none value. Without this test, an unset selection would
  // match the first such item instead of leaving nothing selected.
  if (value.isNone()) return std::nullopt;
  // With duplicates the earliest wins: looking for "b" in "a", "b", "b" gives 1. A value that
  // matches nothing gives no index, the same as an unset one.
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] == value) return int(i);
  return std::nullopt;
}

// An entry's label: its first positional value, else its raw `label`, else "".
std::string entryLabel(const language::TovikElement& entry) {
  language::TovikValue raw;
  // A positional value hides `label` even when it is none itself; the label is then empty.
  if (!entry.positional.empty())
    raw = entry.positional.front();
  else if (const language::TovikValue* label = entry.params.find("label"))
    raw = *label;
  if (raw.isNone()) return "";
  // The label is resolved before it becomes text, whereas the entry's value stays raw for the
  // comparison in indexOf.
  return language::tovikTextForm(TovikParams::resolve(raw));
}

}  // namespace

const TovikParamTable* TovikDropdownButtonBuilder::paramTable() const {
  // Built on the first call and kept until the program ends, so the returned pointer stays valid
  // and every build shares one table.
  static const TovikParamTable table{
      "A material-style drop-down selector of its \"item\" children; the choice reaches `onChanged`.",
      {tovikParamSpec("value", "dynamic", std::nullopt,
                      "The selected value, matched against the items' written values."),
       tovikParamSpec("onChanged", "Function?", std::nullopt,
                      "A callback called with `value`; absent: disabled."),
       tovikParamSpec("isExpanded", "bool", "false", "Whether the selector fills its width."),
       tovikParamSpec("elevation", "int", "8", "How high the menu is raised."),
       tovikParamSpec("iconSize", "double", "24.0", "The size of the arrow."),
       tovikParamSpec("iconEnabledColor", "Color?", std::nullopt, "The arrow's colour while enabled."),
       tovikParamSpec("iconDisabledColor", "Color?", std::nullopt, "The arrow's colour while disabled."),
       tovikParamSpec("dropdownColor", "Color?", std::nullopt, "The menu's colour."),
       tovikParamSpec("style", "TextStyle?", std::nullopt, "The items' text style."),
       tovikParamSpec("borderRadius", "BorderRadius?", std::nullopt, "The menu's rounding.")},
      {{std::string("hint"), false}, {std::string("item"), false}}};
  return &table;
}

quillon::ViewRef TovikDropdownButtonBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  quillon::ViewList items;
  std::vector<language::TovikValue> values;
  // Both lists must grow together, once per item. Skipping an item in only one of them would make
  // every later index report a neighbour's value.
  for (const language::TovikElementPtr& item : slotElements(children, "item")) {
    values.push_back(tovikRawItemValue(*item));
    items.push_back(tovikChildOrEmpty(buildWidgetFromTovikElement(item)));
  }
  // The views are moved into the button here; `values` stays behind because the selection and the
  // callback below still need it.
  auto button = std::make_shared<quillon::DropdownButton>(std::move(items), p.getWidgetKey());
  // The attribute's value is compared with the items' raw values, so an item whose value is
  // written as an expression is compared in its unevaluated form.
  button->selectedIndex = indexOf(values, p.get<language::TovikValue>("value"));
  // The handler is set only when the document names a callback; leaving it unset is what the table
  // describes as disabled. The lambda holds its own copy of `values`, because it runs after this
  // build has returned. With values "a", "b", index 1 calls back with `value` set to "b", and an
  // index outside the list makes `at` throw.
  if (TovikNamedCall onChanged = tovikNamedCallback(p, "onChanged")) {
    button->onChanged = [onChanged, values](int index) { onChanged("value", values.at(size_t(index))); };
  }
  button->hint = tovikBuildSlot(children, "hint");
  button->isExpanded = tovikTableGet<bool>(p, table, "isExpanded");
  // Integers are read from the table as 64-bit and narrowed here to the int the button takes.
  button->elevation = int(tovikTableGet<std::int64_t>(p, table, "elevation"));
  button->iconSize = tovikTableGet<double>(p, table, "iconSize");
  button->iconEnabledColor = p.getColor("iconEnabledColor");
  button->iconDisabledColor = p.getColor("iconDisabledColor");
  button->dropdownColor = p.getColor("dropdownColor");
  button->style = tovikTextStyleParam(p, "style");
  button->borderRadius = tovikBorderRadiusParam(p, "borderRadius");
  return button;
}

const TovikParamTable* TovikDropdownMenuBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style drop-down menu: a field with a menu of its \"entry\" children.",
      {tovikParamSpec("initialSelection", "dynamic", std::nullopt, "The value whose entry the field shows."),
       tovikParamSpec("onSelected", "Function?", std::nullopt,
                      "A callback called with `value` when an entry is chosen."),
       tovikParamSpec("label", "String?", std::nullopt, "The field's label."),
       tovikParamSpec("hintText", "String?", std::nullopt, "Shown while nothing is chosen."),
       tovikParamSpec("width", "double?", std::nullopt, "The field's width."),
       tovikParamSpec("menuHeight", "double?", std::nullopt, "The menu's greatest height."),
       tovikParamSpec("enabled", "bool", "true", "Whether the menu opens."),
       tovikParamSpec("textStyle", "TextStyle?", std::nullopt, "The field's text style.")},
      {{std::string("entry"), false}}};
  return &table;
}

// Works like the drop-down button's build, but an entry contributes only text: its children are
// not built, and the toolkit gets a list of strings.
quillon::ViewRef TovikDropdownMenuBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  std::vector<std::string> labels;
  std::vector<language::TovikValue> values;
  // Label and value are pushed as a pair, so an entry with an empty label still takes its place
  // and the indexes stay aligned.
  for (const language::TovikElementPtr& entry : slotElements(children, "entry")) {
    values.push_back(tovikRawItemValue(*entry));
    labels.push_back(entryLabel(*entry));
  }
  auto menu = std::make_shared<quillon::DropdownMenu>(std::move(labels), p.getWidgetKey());
  menu->initialSelection = indexOf(values, p.get<language::TovikValue>("initialSelection"));
  if (TovikNamedCall onSelected = tovikNamedCallback(p, "onSelected")) {
    // Also keeps its own copy of the values, as the menu outlives this call.
    menu->onSelected = [onSelected, values](int index) { onSelected("value", values.at(size_t(index))); };
  }
  // The label is wanted as a view and is wrapped in a text view only when present; the hint below
  // is passed on as an optional string.
  if (auto label = tovikTableGet<std::optional<std::string>>(p, table, "label"))
    menu->label = quillon::makeView<quillon::Text>(*label);
  menu->hintText = tovikTableGet<std::optional<std::string>>(p, table, "hintText");
  menu->width = tovikTableGet<std::optional<double>>(p, table, "width");
  menu->menuHeight = tovikTableGet<std::optional<double>>(p, table, "menuHeight");
  menu->enabled = tovikTableGet<bool>(p, table, "enabled");
  menu->textStyle = tovikTextStyleParam(p, "textStyle");
  return menu;
}

}  // namespace tovik::render
