/*
 * Turns one Repeat element into many sibling views by building its item template once per index.
 * Building a child list expands each repeat where it stands; the expansion takes the count from
 * the parameters, then cuts it to what the enclosing repeats leave of a shared total. A separate
 * query collects the reactive parameters of a repeat, so that a caller can listen to them.
 */
#include "render/runtime/repeat/tovik_repeat.h"

#include "render/pipeline/params/tovik_param_table.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "language/elements/tovik_single_child_element.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/runtime/wrappers/tovik_macros_builder.h"

namespace tovik::render {
namespace {

bool isRepeat(const language::TovikElement& element) { return element.name && *element.name == "Repeat"; }

std::shared_ptr<language::TovikMacrosElement> findTemplate(const language::TovikElement& repeat) {
  std::vector<language::TovikElementPtr> definitions;
  for (const language::TovikElementPtr& child : repeat.childElements()) {
    if (child && child->kind() == language::TovikElementKind::macros) definitions.push_back(child);
  }
  if (definitions.empty()) return nullptr;
  // The macros child with id "itemBuilder" is preferred, otherwise the first macros child serves;
  // the kind check in the loop is what makes the cast below valid.
  language::TovikElementPtr chosen = tovikGetChildById(definitions, "itemBuilder");
  if (!chosen) chosen = definitions.front();
  return std::static_pointer_cast<language::TovikMacrosElement>(chosen);
}

std::int64_t clampCount(double count) {
  // NaN fails both comparisons below, so it is caught first, and the limit is tested before the
  // cast because an out-of-range double has no defined integer value. 2.9 gives 2, -0.5 gives 0
  // and infinity gives the limit.
  if (std::isnan(count)) return 0;
  const double truncated = std::trunc(count);
  if (truncated <= 0) return 0;
  if (truncated >= double(kTovikRepeatCountLimit)) return kTovikRepeatCountLimit;
  return std::int64_t(truncated);
}

void addIfReactive(const language::TovikValue& value, std::vector<TovikListenablePtr>& into) {
  auto listenable = std::dynamic_pointer_cast<language::TovikListenable>(value.isObject() ? value.asObject() : nullptr);
  if (listenable && listenable->isReactive()) into.push_back(std::move(listenable));
}

// How many items the enclosing repeats make together. An item's expansion leads up through
// its template to the repeat that made it, so the ancestors name every enclosing repeat.
std::int64_t enclosingRepeatItems(const language::TovikElement& repeat) {
  std::int64_t product = 1;
  for (const language::TovikElement* up = repeat.parent; up; up = up->parent) {
    if (!isRepeat(*up)) continue;
    // At least 1, since the next line divides by it.
    const std::int64_t items = std::max<std::int64_t>(tovikRepeatCount(*up, TovikRepeatReport::silent), 1);
    // Dividing tests the limit without overflowing the product. Were the limit 1000, a product of
    // 30 and 40 more items would compare 30 with 25 and return 1001, which leaves the caller 1000
    // / 1001 = 0 items.
    if (product > kTovikRepeatTotalItemLimit / items) return kTovikRepeatTotalItemLimit + 1;
    product *= items;
  }
  return product;
}

}  // namespace

quillon::ViewList tovikBuildChildren(const std::vector<language::TovikElementPtr>& children) {
  quillon::ViewList views;
  views.reserve(children.size());
  for (const language::TovikElementPtr& child : children) {
    if (!child) continue;
    if (isRepeat(*child)) {
      // The items take the repeat's place among its siblings: a view, a repeat of three and a view
      // give five views in order.
      quillon::ViewList items = tovikExpandRepeat(child);
      views.insert(views.end(), items.begin(), items.end());
      continue;
    }
    if (quillon::ViewRef view = buildWidgetFromTovikElement(child)) views.push_back(std::move(view));
  }
  return views;
}

quillon::ViewList tovikExpandRepeat(const language::TovikElementPtr& repeat) {
  mountTovikElement(*repeat);
  std::shared_ptr<language::TovikMacrosElement> itemTemplate = findTemplate(*repeat);
  // Without a template one empty box stands in, while a count of zero gives no view at all.
  if (!itemTemplate) return {tovikEmptyBox()};
  std::int64_t count = tovikRepeatCount(*repeat);
  // Repeats inside repeats multiply: together they stay within what one repeat may make.
  const std::int64_t allowed = kTovikRepeatTotalItemLimit / enclosingRepeatItems(*repeat);
  if (count > allowed) {
    TovikParams::fromElement(*repeat)->reportCoercion(
        "count", language::TovikValue(count), "count of at most " + std::to_string(allowed) + " items");
    count = allowed;
  }
  quillon::ViewList items;
  items.reserve(std::size_t(count));
  for (std::int64_t index = 0; index < count; ++index) {
    TovikMacrosArguments arguments;
    // The index is the template's only argument, also when the count comes from values.
    arguments.set("index", language::TovikValue(index));
    items.push_back(quillon::makeView<TovikMacrosBuilder>(itemTemplate, std::move(arguments)));
  }
  return items;
}

std::int64_t tovikRepeatCount(const language::TovikElement& repeat, TovikRepeatReport report) {
  TovikParamsPtr params = TovikParams::fromElement(repeat);
  std::int64_t count = 0;
  const language::TovikValue counted = params->get<language::TovikValue>("count");
  const char* source = "count";
  // A numeric count wins over values, whose list is then not read; with neither a number nor a
  // list there are no items.
  if (counted.isNumber()) {
    count = clampCount(counted.asDouble());
  } else {
    const language::TovikValue values = params->get<language::TovikValue>("values");
    if (!values.isList()) return 0;
    count = std::int64_t(values.asList()->items.size());
    source = "values";
  }
  if (count > kTovikRepeatSafeItemLimit) {
    if (report == TovikRepeatReport::reported)
      params->reportCoercion(source, language::TovikValue(count),
                           "count of at most " + std::to_string(kTovikRepeatSafeItemLimit) + " items");
    count = kTovikRepeatSafeItemLimit;
  }
  return count;
}

std::vector<TovikListenablePtr> tovikRepeatSignals(language::TovikElement& element) {
  std::vector<TovikListenablePtr> signals;
  if (!isRepeat(element)) return signals;
  mountTovikElement(element);
  for (const char* name : {"count", "values"}) {
    if (const language::TovikValue* raw = element.params.find(name)) addIfReactive(*raw, signals);
  }
  return signals;
}

// A builder returns one view but a repeat makes many, so the real work is in tovikExpandRepeat and
// this gives an empty box.
quillon::ViewRef TovikRepeatBuilder::build(const TovikParamsPtr&, const std::vector<language::TovikElementPtr>&) const {
  return tovikEmptyBox();
}

const TovikParamTable* TovikRepeatBuilder::paramTable() const {
  // Static, so the pointer handed out stays valid after the call.
  static const TovikParamTable table{
      "Builds its item template once per index of a count or per value of a list.",
      {
          {.name = "count", .type = "int?", .summary = "How many items to build."},
          {.name = "values", .type = "dynamic", .summary = "A list whose values are built one item each."},
      },
      {{std::string("itemBuilder"), true}},
      false};
  return &table;
}

}  // namespace tovik::render
