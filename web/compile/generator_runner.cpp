/*
 * Computes the results of data elements at build time and stores them as the values of their
 * output variables. A first walk lists the elements and gathers the variables that the browser may
 * write; a second pass runs the generators in tree order, so one can read what an earlier one
 * stored. JSON and filter results pass through publish, which also files them as page data under
 * the variable's key. A filter whose condition depends on a browser-written variable is handed on
 * as a client filter instead of being applied.
 */
#include "web/compile/generator_runner.h"

#include <algorithm>
#include <chrono>
#include <ctime>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_object_element.h"
#include "language/expression/tovik_expression_context.h"
#include "language/values/tovik_json.h"
#include "language/variables/tovik_callback_variable.h"
#include "language/variables/tovik_member_subscribe_variable.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "web/element_read.h"

namespace tovik::web {

using language::TovikElement;
using language::TovikValue;

namespace generator_runner {

// A null variable gives false, since dynamic_cast of a null pointer is null.
bool isMemberView(const VariablePtr& variable) {
  return dynamic_cast<const language::TovikMemberSubscribeVariable*>(variable.get()) != nullptr;
}

// The attribute's variable when it holds exactly a plain reactive variable.
VariablePtr plainVariableAt(const TovikElement& element, const ParamKey& key) {
  VariablePtr variable = ElementRead::varAt(element, key);
  return variable && !isMemberView(variable) ? variable : nullptr;
}

// A variable gives its value and a member view its walked value; anything else is taken as stored.
TovikValue generatorParam(const TovikElement& element, const std::string& name) {
  TovikValue raw = ElementRead::rawAt(element, name);
  if (auto variable = raw.objectAs<language::TovikSubscribeVariable>()) return variable->value();
  return raw;
}

// An output that is absent or a member view is skipped silently, so generators can offer every
// output without checking which ones the element declares.
void setOutput(const TovikElement& element, const std::string& name, const TovikValue& value) {
  VariablePtr variable = plainVariableAt(element, name);
  if (variable && !(variable->value() == value)) variable->setValueWithoutNotify(value);
}

// Adds the variables that a callback's statements assign to. Values that are not callbacks, and
// callbacks without an expression body, add nothing.
void collectWrites(const TovikValue& value, VariableSet& into) {
  auto callback = value.objectAs<language::TovikCallbackVariable>();
  if (!callback) return;
  auto* body = dynamic_cast<language::TovikExpressionContext*>(callback->expression().get());
  if (!body) return;
  ExprUsage usage;
  for (const language::ExprNode* statement : body->statements()) language::acceptExpression(statement, usage);
  for (const auto& variable : usage.writes.items()) into.add(variable);
}

// Counts list items or map entries; a single value such as a text or number, and none, count as 0.
int countOf(const TovikValue& value) {
  if (value.isList()) return static_cast<int>(value.asList()->items.size());
  if (value.isMap()) return static_cast<int>(value.asMap()->size());
  return 0;
}

}  // namespace generator_runner

std::string GeneratorRunner::dataKey(const language::TovikSubscribeVariable& variable) {
  return "v" + std::to_string(variable.id());
}

// Lists parents before their children. A macros element is left out together with everything below
// it, so its callbacks add no browser-written variables either.
void GeneratorRunner::collect(TovikElement& element, std::vector<TovikElement*>& out) {
  if (element.kind() == language::TovikElementKind::macros) return;
  out.push_back(&element);
  const std::string name = element.name.value_or("");
  // Input controls write their bound variable without any callback saying so, hence the lookup by
  // element name; Radio shares its variable through a different attribute.
  const char* bound = (name == "TextField" || name == "Slider" || name == "Checkbox") ? "value"
                      : name == "Radio"                                             ? "groupValue"
                                                                                    : nullptr;
  if (bound) {
    if (VariablePtr variable = ElementRead::varAt(element, std::string(bound))) browserWritten_.add(variable);
  }
  for (const auto& [key, value] : element.params) generator_runner::collectWrites(value, browserWritten_);
  for (const auto& child : element.childElements()) {
    if (child) collect(*child, out);
  }
}

void GeneratorRunner::run(TovikElement& root) {
  std::vector<TovikElement*> elements;
  // The walk has to finish before any generator runs: a filter may depend on a variable written by
  // a control that comes later in the tree.
  collect(root, elements);
  for (TovikElement* element : elements) {
    const std::string name = element->name.value_or("");
    if (name == "JsonData") {
      runJsonData(*element);
    } else if (name == "FilterData") {
      runFilterData(*element);
    } else if (name == "MapValue") {
      VariablePtr output = ElementRead::varAt(*element, std::string("to"));
      // Positional form: the input is the first argument and the output variable the second.
      if (!output && element->positional.size() >= 2) output = ElementRead::varAt(*element, std::int64_t{1});
      if (!output || generator_runner::isMemberView(output)) continue;
      auto table = mapValueTable(*element);
      TovikValue input = ElementRead::read(*element, std::string("value"));
      if (input.isNone()) input = ElementRead::read(*element, std::int64_t{0});
      TovikValue fallback;
      if (element->params.find("default")) {
        fallback = ElementRead::read(*element, std::string("default"));
      } else if (!table.empty()) {
        // Without an explicit default the first table entry serves. With a = 1 and b = 2, the
        // input c gives 1.
        fallback = table.front().second;
      }
      // Keys are compared as text, so the number 1 matches a key written as "1".
      const std::string key = language::tovikTextForm(input);
      auto found = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == key; });
      // An entry whose value is none counts as missing and gives way to the fallback.
      TovikValue result = found != table.end() && !found->second.isNone() ? found->second : fallback;
      if (!(output->value() == result)) output->setValueWithoutNotify(result);
    } else if (name == "TimeData") {
      using namespace std::chrono;
      // The clock is read once so that all fields describe the same instant; they use the time
      // zone of the machine that builds the page.
      const auto now = system_clock::now();
      const std::time_t seconds = system_clock::to_time_t(now);
      std::tm local{};
      localtime_r(&seconds, &local);
      generator_runner::setOutput(*element, "hour", TovikValue(local.tm_hour));
      generator_runner::setOutput(*element, "minute", TovikValue(local.tm_min));
      generator_runner::setOutput(*element, "second", TovikValue(local.tm_sec));
      // The C library counts Sunday as 0; here the week runs from Monday = 1 to Sunday = 7.
      generator_runner::setOutput(*element, "weekday", TovikValue(local.tm_wday == 0 ? 7 : local.tm_wday));
      generator_runner::setOutput(*element, "day", TovikValue(local.tm_mday));
      // tm_mon starts at 0 and tm_year counts from 1900, so a stored 0 and 124 become month 1 and
      // year 2024.
      generator_runner::setOutput(*element, "month", TovikValue(local.tm_mon + 1));
      generator_runner::setOutput(*element, "year", TovikValue(local.tm_year + 1900));
      generator_runner::setOutput(
          *element, "timestamp",
          TovikValue(static_cast<std::int64_t>(duration_cast<milliseconds>(now.time_since_epoch()).count())));
    } else if (name == "GeoData") {
      // No position is determined during the build, so the outputs start as unsupported and
      // unavailable.
      generator_runner::setOutput(*element, "supported", TovikValue(false));
      generator_runner::setOutput(*element, "status", TovikValue(std::string("unavailable")));
    }
  }
}

void GeneratorRunner::publish(TovikElement& element, const TovikValue& value) {
  generator_runner::setOutput(element, "data", value);
  generator_runner::setOutput(element, "count", TovikValue(generator_runner::countOf(value)));
  generator_runner::setOutput(element, "loaded", TovikValue(true));
  if (VariablePtr data = ElementRead::varAt(element, std::string("data"))) pageData_.set(dataKey(*data), value);
}

void GeneratorRunner::runJsonData(TovikElement& element) {
  TovikValue source = generator_runner::generatorParam(element, "src");
  // Without a source no output is touched, so loaded keeps the value it had.
  if (source.isNone()) return;
  const std::string path = language::tovikTextForm(source);
  // An empty reader function is treated like a file that was not found, since calling it would
  // throw.
  std::optional<std::string> text = loadData_ ? loadData_(path) : std::nullopt;
  if (!text) {
    // Loaded becomes true on failure as well, meaning that the attempt is over; data and count
    // keep their earlier values.
    generator_runner::setOutput(element, "loaded", TovikValue(true));
    generator_runner::setOutput(element, "error", TovikValue("JsonData: not found: " + path));
    return;
  }
  language::TovikJsonResult decoded = language::tovikJsonDecode(*text);
  // Text that fails to decode publishes none, which gives a count of 0.
  publish(element, decoded.ok ? decoded.value : TovikValue());
}

void GeneratorRunner::runFilterData(TovikElement& element) {
  TovikValue from = generator_runner::generatorParam(element, "from");
  auto where = ElementRead::cbAt(element, "where");
  if (!from.isList() || !where) {
    // With no condition the list passes through whole; a source that is not a list becomes an
    // empty one, so data holds a list either way.
    publish(element, from.isList() ? from : TovikValue(std::make_shared<language::TovikList>()));
    return;
  }
  auto* body = dynamic_cast<language::TovikExpressionContext*>(where->expression().get());
  ExprUsage usage;
  if (body) {
    for (const language::ExprNode* statement : body->statements()) language::acceptExpression(statement, usage);
  }
  // One browser-written variable among the reads is enough, because a result computed now would go
  // stale when it changes. A condition without an expression body reports no reads and is applied
  // here.
  const bool live = std::any_of(usage.reads.items().begin(), usage.reads.items().end(),
                                [&](const VariablePtr& variable) { return browserWritten_.contains(variable.get()); });
  if (live) {
    // The browser needs the unfiltered list to filter again later, so all items and their full
    // count are published. The key ties the client filter to that page data, hence the need for a
    // data variable.
    publish(element, from);
    if (VariablePtr data = ElementRead::varAt(element, std::string("data")))
      clientFilters_.push_back({dataKey(*data), where});
    return;
  }
  // Each item is passed under the condition's first declared argument name, or as "item" when it
  // declares none.
  const std::string argument = where->argumentNames().empty() ? "item" : where->argumentNames().front();
  auto kept = std::make_shared<language::TovikList>();
  for (const TovikValue& item : from.asList()->items) {
    auto arguments = std::make_shared<language::TovikMap>();
    arguments->set(TovikValue(argument), item);
    TovikValue result = where->call(arguments);
    // Only a boolean true keeps an item; a number or text does not count as true.
    if (result.isBool() && result.asBool()) kept->items.push_back(item);
  }
  publish(element, TovikValue(kept));
}

std::vector<std::pair<std::string, TovikValue>> GeneratorRunner::mapValueTable(const TovikElement& element) {
  std::vector<std::pair<std::string, TovikValue>> table;
  auto add = [&table](const TovikElement& from) {
    for (const auto& [name, raw] : from.params) {
      // Only quoted names are table keys; plain ones such as value or to are ordinary attributes.
      // The length test rejects a lone quote character, which would otherwise match itself as
      // opening and closing quote.
      if (name.size() < 2 || (name.front() != '"' && name.front() != '\'') || name.back() != name.front()) continue;
      std::string key = name.substr(1, name.size() - 2);
      TovikValue value = buildTimeValue(raw);
      auto same = std::find_if(table.begin(), table.end(), [&](const auto& entry) { return entry.first == key; });
      if (same != table.end()) {
        // A repeated key takes the later value but keeps its place, which matters because the
        // first entry can act as the default. With a = 1, b = 2 on the element and a = 3 in the
        // map, the table is a = 3, b = 2.
        same->second = value;
      } else {
        table.emplace_back(std::move(key), std::move(value));
      }
    }
  };
  add(element);
  if (auto map = ElementRead::objAt(element, "map")) add(*map);
  return table;
}

}  // namespace tovik::web
