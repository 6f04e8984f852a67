/*
 * Reads the attributes that scrolling elements share, describes them for parameter tables, and
 * copies them onto toolkit scroll views. A bit mask of `TovikScrollRow` values picks the
 * attributes, both when the table is made and when values are read, so an element can take just
 * some of them. The rest serves lists built from templates: it picks the item and separator macros
 * among the children, expands a template for an index, and caps the item count.
 */
#include "render/builders/widgets/scrolling/tovik_scroll_attributes.h"

#include "language/elements/tovik_single_child_element.h"
#include "quillon/scrolling/scroll_view.h"
#include "render/builders/widgets/buttons/tovik_button_attributes.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_table_params.h"
#include "render/runtime/repeat/tovik_repeat.h"
#include "render/runtime/wrappers/tovik_macros_builder.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {

namespace {

// With `rows` 5 (direction 1 and padding 4), padding gives 5 & 4 = 4 and is present, while reverse
// gives 5 & 2 = 0 and is not.
bool has(unsigned rows, TovikScrollRow row) { return (rows & unsigned(row)) != 0; }

}  // namespace

TovikParamSpec tovikScrollParam(std::string name, std::string type, std::optional<std::string> defaultValue,
                                std::string summary, std::vector<std::string> allowedValues) {
  return tovikParamSpec(std::move(name), std::move(type), std::move(defaultValue), std::move(summary),
                        std::move(allowedValues));
}

// The order of the specs is fixed by the checks below, not by how the mask was put together. A
// mask of 255 gives all eight, and 127 leaves out `itemExtent`.
std::vector<TovikParamSpec> tovikScrollRows(unsigned rows, const std::string& directionDefault) {
  std::vector<TovikParamSpec> out;
  if (has(rows, TovikScrollRow::direction))
    out.push_back(tovikScrollParam("scrollDirection", "String", directionDefault, "The axis it scrolls along.",
                                   {"horizontal", "vertical"}));
  if (has(rows, TovikScrollRow::reverse))
    out.push_back(tovikScrollParam("reverse", "bool", "false", "Whether it starts at the end of the axis."));
  if (has(rows, TovikScrollRow::padding))
    out.push_back(tovikScrollParam("padding", "EdgeInsets?", std::nullopt, "Space around the content, inside the scrolling area."));
  if (has(rows, TovikScrollRow::shrinkWrap))
    out.push_back(tovikScrollParam("shrinkWrap", "bool", "false", "Whether it is only as long as its content."));
  if (has(rows, TovikScrollRow::clip))
    out.push_back(tovikScrollParam("clipBehavior", "String", "hardEdge", "How content past its edges is cut.",
                                   {"none", "hardEdge", "antiAlias", "antiAliasWithSaveLayer"}));
  if (has(rows, TovikScrollRow::physics))
    out.push_back(tovikScrollParam("physics", "String?", std::nullopt,
                                   "How it answers the user: never scrollable, bouncing, clamping, or always scrollable.",
                                   {"never", "bouncing", "clamp", "clamping", "always"}));
  if (has(rows, TovikScrollRow::keyboardDismiss))
    out.push_back(tovikScrollParam("keyboardDismissBehavior", "String", "manual",
                                   "Whether a drag takes the keyboard away.", {"manual", "onDrag"}));
  if (has(rows, TovikScrollRow::itemExtent))
    out.push_back(tovikScrollParam("itemExtent", "double?", std::nullopt,
                                   "The extent of every item along the axis; zero or less counts as absent."));
  return out;
}

// The always-scrollable physics wraps the toolkit's default physics, which it is given as its
// parent. The null after the switch is reached only by a value outside the four cases.
quillon::ScrollPhysics::Ref tovikScrollPhysicsFor(const std::string& word) {
  switch (TovikValueParser::parseScrollPhysics(word)) {
    case TovikScrollPhysics::never: return std::make_shared<quillon::NeverScrollableScrollPhysics>();
    case TovikScrollPhysics::bouncing: return std::make_shared<quillon::BouncingScrollPhysics>();
    case TovikScrollPhysics::clamping: return std::make_shared<quillon::ClampingScrollPhysics>();
    case TovikScrollPhysics::always:
      return std::make_shared<quillon::AlwaysScrollableScrollPhysics>(quillon::defaultScrollPhysics());
  }
  return nullptr;
}

// `table` should hold the rows that `rows` names, since most values are looked up through it.
// Padding and the item extent are read straight from `params`. An attribute whose bit is missing
// is not read even if the document sets it.
TovikScrollAttributes tovikReadScrollAttributes(const TovikParams& params, const TovikParamTable& table, unsigned rows,
                                                const std::optional<std::string>& physicsDefault) {
  TovikScrollAttributes a;
  // Any word other than "horizontal" ends up as the vertical axis.
  if (has(rows, TovikScrollRow::direction))
    a.scrollDirection = tovikTableGet<std::string>(params, table, "scrollDirection") == "horizontal"
                            ? quillon::Axis::horizontal
                            : quillon::Axis::vertical;
  if (has(rows, TovikScrollRow::reverse)) a.reverse = tovikTableGet<bool>(params, table, "reverse");
  if (has(rows, TovikScrollRow::padding))
    a.padding = tovikReadObjectAttribute(params, "padding", "EdgeInsets",
                                         [](const TovikValueObject& o) { return TovikValueParser::parseEdgeInsets(o); });
  if (has(rows, TovikScrollRow::shrinkWrap)) a.shrinkWrap = tovikTableGet<bool>(params, table, "shrinkWrap");
  if (has(rows, TovikScrollRow::clip))
    a.clipBehavior = TovikValueParser::parseClip(tovikTableGet<std::string>(params, table, "clipBehavior"));
  if (has(rows, TovikScrollRow::physics)) {
    std::optional<std::string> word = tovikTableGet<std::optional<std::string>>(params, table, "physics");
    // The document's own word goes before the element's default. With neither, `physics` stays
    // null and the choice is left to the scroll view.
    if (!word) word = physicsDefault;
    if (word) a.physics = tovikScrollPhysicsFor(*word);
  }
  if (has(rows, TovikScrollRow::keyboardDismiss))
    a.dismissKeyboardOnDrag = tovikTableGet<std::string>(params, table, "keyboardDismissBehavior") == "onDrag";
  if (has(rows, TovikScrollRow::itemExtent)) a.itemExtent = params.getExtent();
  return a;
}

// Overwrites these seven fields even where an attribute holds just its default, so a caller with
// settings of its own must make them afterwards. `itemExtent` is not among them, and a list has to
// set it separately.
void tovikApplyScrollAttributes(quillon::ScrollView& view, const TovikScrollAttributes& a) {
  view.scrollDirection = a.scrollDirection;
  view.reverse = a.reverse;
  view.padding = a.padding;
  view.shrinkWrap = a.shrinkWrap;
  view.clipBehavior = a.clipBehavior;
  view.physics = a.physics;
  view.dismissKeyboardOnDrag = a.dismissKeyboardOnDrag;
}

// Null children are dropped here. The check of the kind is also what the static casts in the two
// template functions below rely on.
std::vector<language::TovikElementPtr> tovikMacrosChildren(const std::vector<language::TovikElementPtr>& children) {
  std::vector<language::TovikElementPtr> macros;
  for (const language::TovikElementPtr& child : children)
    if (child && child->kind() == language::TovikElementKind::macros) macros.push_back(child);
  return macros;
}

std::shared_ptr<language::TovikMacrosElement> tovikItemTemplate(const std::vector<language::TovikElementPtr>& children) {
  const std::vector<language::TovikElementPtr> macros = tovikMacrosChildren(children);
  if (macros.empty()) return nullptr;
  language::TovikElementPtr chosen = tovikGetChildById(macros, "itemBuilder");
  // Without a matching id the first macros child serves, whatever its id, so a lone template needs
  // no id.
  if (!chosen) chosen = macros.front();
  return std::static_pointer_cast<language::TovikMacrosElement>(chosen);
}

// There is no fallback to the first child as for items, since an unnamed template would then be
// taken for a separator too. Casting a null pointer gives null, which callers read as no
// separator.
std::shared_ptr<language::TovikMacrosElement> tovikSeparatorTemplate(const std::vector<language::TovikElementPtr>& children) {
  language::TovikElementPtr chosen = tovikGetChildById(tovikMacrosChildren(children), "separatorBuilder");
  return std::static_pointer_cast<language::TovikMacrosElement>(chosen);
}

// The returned function shares ownership of the template, which therefore lives as long as the
// list can ask for items. Arguments are made anew for each call, so index 3 gets its own {index:
// 3} and no item sees another's.
quillon::IndexedViewBuilder tovikTemplateItems(std::shared_ptr<language::TovikMacrosElement> itemTemplate) {
  return [itemTemplate = std::move(itemTemplate)](quillon::BuildContext&, int index) -> quillon::ViewRef {
    TovikMacrosArguments arguments;
    arguments.set("index", language::TovikValue(std::int64_t(index)));
    return quillon::makeView<TovikMacrosBuilder>(itemTemplate, std::move(arguments));
  };
}

namespace {

// The itemCount attribute, a count above `limit` reported and taken as `limit`.
std::optional<std::int64_t> itemCountUpTo(const TovikParams& params, std::int64_t limit) {
  // An absent count passes through empty, which lets callers tell it from 0.
  std::optional<std::int64_t> count = params.getCount("itemCount");
  if (count && *count > limit) {
    // The report comes before the assignment so that it carries the document's number. With a
    // 32-bit int, a lazy count of 3000000000 is reported as such and then becomes 2147483647.
    params.reportCoercion("itemCount", language::TovikValue(*count),
                          "count of at most " + std::to_string(limit) + " items");
    count = limit;
  }
  return count;
}

}  // namespace

// Callers cast the result to int, so the limit must not rise above the largest int.
std::optional<std::int64_t> tovikItemCount(const TovikParams& params) {
  return itemCountUpTo(params, kTovikLazyItemLimit);
}

// Uses the repeat's limit because each item costs a built view at once, whether or not it is in
// view.
std::optional<std::int64_t> tovikEagerItemCount(const TovikParams& params) {
  return itemCountUpTo(params, kTovikRepeatSafeItemLimit);
}

}  // namespace tovik::render
