/*
 * Builds a button whose menu is described by a function instead of a finished list: the build
 * stores the function, and the items are made when the toolkit calls it. Items come from two kinds
 * of children, single "item" elements and "itemBuilder" templates repeated by count, merged in the
 * order of the children. Each item carries a language value, which comes back as a std::any when
 * chosen and is unpacked for the document's callback. The raw value reader defined here also
 * serves the drop-downs.
 */
#include <any>

#include "language/elements/tovik_single_child_element.h"
#include "quillon/material/popup_menu.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/dialogs/tovik_dialog_reads.h"
#include "render/builders/widgets/menus/tovik_menu_builders.h"
#include "render/builders/widgets/scrolling/tovik_scroll_attributes.h"
#include "render/builders/widgets/selection/tovik_selection_callbacks.h"
#include "render/builders/widgets/slivers/tovik_sliver_app_bar_builders.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/runtime/wrappers/tovik_macros_builder.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

// Looks at the raw attribute only: an `id` that is not written as plain text matches nothing.
bool hasId(const language::TovikElement& element, const std::string& id) {
  const language::TovikValue* raw = element.params.find("id");
  return raw && raw->isText() && raw->asText() == id;
}

// An "item" child with a `visible` attribute that reads false is left out; unreadable counts as true.
bool itemVisible(language::TovikElement& item) {
  // Without the attribute the item is shown at once and is not marked as mounted here. Otherwise
  // the marking comes before the read, which is why the element is taken as non-const.
  if (!item.params.find("visible")) return true;
  item.setMountedToWidgetTree();
  return TovikParams::fromElement(item)->get<bool>("visible", true);
}

// The entry of a per-item list, none beyond its end.
const language::TovikValue* entryAt(const std::optional<language::TovikListPtr>& list, std::int64_t i) {
  // Covers an absent list, a null list and a list that is too short: with two entries, 1 gives the
  // second and 2 gives null. The index must not be negative. The pointer reaches into the list, so
  // the caller has to keep the list alive while using it.
  if (!list || !*list || std::int64_t((*list)->items.size()) <= i) return nullptr;
  return &(*list)->items[size_t(i)];
}

// The items as the document says now, in the order of the children.
std::vector<quillon::PopupMenuItem> menuItems(const TovikParams& params,
                                              const std::vector<language::TovikElementPtr>& children) {
  std::vector<quillon::PopupMenuItem> items;
  // A template's items land where the template stands: an item, a template with a count of 2 and
  // another item give four entries in that order.
  for (const language::TovikElementPtr& child : children) {
    if (!child) continue;
    auto macros = std::dynamic_pointer_cast<language::TovikMacrosElement>(child);
    // Both the type and the id must fit. An element with this id but of another type falls through
    // to the check for "item" below and is dropped there.
    if (macros && hasId(*child, "itemBuilder")) {
      // Every item of an open menu is built: the count has the lists' cap and report.
      const std::int64_t count = tovikEagerItemCount(params).value_or(0);
      // The three lists are read once, before the loop, and held through it, which keeps the
      // pointers from entryAt valid. They may differ in length from each other and from the count.
      const auto values = params.get<std::optional<language::TovikListPtr>>("values");
      const auto heights = params.get<std::optional<language::TovikListPtr>>("itemHeights");
      const auto enabled = params.get<std::optional<language::TovikListPtr>>("itemEnabled");
      for (std::int64_t i = 0; i < count; ++i) {
        // With values "a", "b" and a count of 3, the items carry "a", "b" and the integer 2. A
        // none written inside the list counts as listed and is kept, not replaced by the index.
        const bool listed = values && *values && std::int64_t((*values)->items.size()) > i;
        TovikMacrosArguments arguments;
        arguments.set("index", language::TovikValue(i));
        quillon::PopupMenuItem item;
        // Both branches are language values, the exact type that the handler in build unpacks; a
        // bare integer stored here would not be recognised there.
        item.value = listed ? (*values)->items[size_t(i)] : language::TovikValue(i);
        const language::TovikValue* height = entryAt(heights, i);
        // Zero, negative, infinite and non-numeric heights are ignored and the item keeps its
        // default: heights 60, 0 change only the first item.
        if (height && height->isFiniteNumber() && height->asDouble() > 0) item.height = height->asDouble();
        const language::TovikValue* can = entryAt(enabled, i);
        // Only a real boolean counts; anything else leaves the item's default.
        if (can && can->isBool()) item.enabled = can->asBool();
        // The template element is shared by all its items; what differs is the arguments object,
        // which gives each one its own `index`, starting at 0.
        item.child = quillon::makeView<TovikMacrosBuilder>(macros, std::move(arguments));
        items.push_back(std::move(item));
      }
      continue;
    }
    // The id is tested first, so children of other slots never reach itemVisible and are not
    // marked as mounted by it.
    if (!hasId(*child, "item") || !itemVisible(*child)) continue;
    quillon::PopupMenuItem item;
    item.value = tovikRawItemValue(*child);
    item.child = tovikChildOrEmpty(buildWidgetFromTovikElement(child));
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace

// Returns a copy, and a none value when the attribute is absent, so callers need no null check but
// must expect none.
language::TovikValue tovikRawItemValue(const language::TovikElement& item) {
  const language::TovikValue* raw = item.params.find("value");
  return raw ? *raw : language::TovikValue();
}

const TovikParamTable* TovikPopupMenuButtonBuilder::paramTable() const {
  static const TovikParamTable table{
      "A material-style button that opens a menu of its \"item\" children and \"itemBuilder\" items.",
      {tovikParamSpec("itemCount", "int", "0", "How many items the \"itemBuilder\" template makes."),
       tovikParamSpec("values", "List?", std::nullopt,
                      "The values of the template's items; beyond its end, the index."),
       tovikParamSpec("itemHeights", "List?", std::nullopt,
                      "The heights of the template's items; beyond its end, 48."),
       tovikParamSpec("itemEnabled", "List?", std::nullopt,
                      "Whether each of the template's items can be chosen; beyond its end, it can."),
       tovikParamSpec("onSelected", "Function?", std::nullopt,
                      "A callback called with `value` when an item is chosen."),
       tovikParamSpec("borderRadius", "BorderRadius?", std::nullopt, "The rounding of the button's ink."),
       tovikParamSpec("iconSize", "double?", std::nullopt, "The size of the button's icon."),
       tovikParamSpec("iconColor", "Color?", std::nullopt, "The colour of the button's icon."),
       tovikParamSpec("tooltip", "String?", std::nullopt, "A hint shown over the button."),
       tovikParamSpec("elevation", "double?", std::nullopt, "How high the menu is raised."),
       tovikParamSpec("color", "Color?", std::nullopt, "The menu's colour."),
       tovikParamSpec("shape", "OutlinedBorder?", std::nullopt, "The menu's outline."),
       tovikParamSpec("offset", "Offset?", std::nullopt, "Moves the menu."),
       tovikParamSpec("enabled", "bool", "true", "Whether the button opens the menu."),
       tovikParamSpec("padding", "EdgeInsets?", std::nullopt,
                      "Room around the icon; absent: 8 on every side."),
       tovikParamSpec("position", "String?", std::nullopt,
                      "\"over\" opens the menu over the button; else under it.", {"over", "under"})},
      {{std::string("child"), false},
       {std::string("icon"), false},
       {std::string("item"), false},
       {std::string("itemBuilder"), false}}};
  return &table;
}

quillon::ViewRef TovikPopupMenuButtonBuilder::build(
    const TovikParamsPtr& params, const std::vector<language::TovikElementPtr>& children) const {
  const TovikParams& p = *params;
  const TovikParamTable& table = *paramTable();
  // Captures the shared parameters and a copy of the child list by value, because the function can
  // run after this build has returned. Capturing `p` by reference would leave nothing to keep the
  // parameters alive.
  auto button = std::make_shared<quillon::PopupMenuButton>(
      [params, children] { return menuItems(*params, children); }, p.getWidgetKey());
  if (TovikNamedCall onSelected = tovikNamedCallback(p, "onSelected")) {
    button->onSelected = [onSelected](const std::any& value) {
      // The pointer form of any_cast gives null on a foreign type instead of throwing, so such a
      // value is dropped without a call. An item without a `value` still calls back, with none.
      if (const auto* chosen = std::any_cast<language::TovikValue>(&value)) onSelected("value", *chosen);
    };
  }
  button->child = tovikBuildSlot(children, "child");
  // The icon slot is built only when there is no child, so a document giving both gets the child
  // alone.
  if (!button->child) button->icon = tovikBuildSlot(children, "icon");
  button->borderRadius = tovikBorderRadiusParam(p, "borderRadius");
  button->iconSize = tovikTableGet<std::optional<double>>(p, table, "iconSize");
  button->iconColor = p.getColor("iconColor");
  button->tooltip = tovikTableGet<std::optional<std::string>>(p, table, "tooltip");
  button->elevation = tovikTableGet<std::optional<double>>(p, table, "elevation");
  button->color = p.getColor("color");
  button->shape = tovikShapeParam(p, "shape");
  // Parsed only when written; otherwise the button keeps the offset it was constructed with.
  if (!p["offset"].isNone()) button->offset = TovikValueParser::parseOffset(tovikParserValue(p, "offset"));
  button->enabled = tovikTableGet<bool>(p, table, "enabled");
  button->padding = tovikInsetsParam(p, "padding").value_or(quillon::EdgeInsets::all(8.0));
  // An absent `position` leaves the button's own default, while a word that is read and is not
  // "over" sets under.
  if (auto word = tovikTableGet<std::optional<std::string>>(p, table, "position"))
    button->position = *word == "over" ? quillon::PopupMenuPosition::over : quillon::PopupMenuPosition::under;
  return button;
}

}  // namespace tovik::render
