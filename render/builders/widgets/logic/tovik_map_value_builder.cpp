#include "render/builders/widgets/logic/tovik_map_value_builder.h"

#include "language/variables/tovik_member_subscribe_variable.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/logic/tovik_logic_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/values/tovik_value_object.h"

namespace tovik::render {
namespace {

bool isQuoted(const std::string& name) {
  return name.size() >= 2 && (name.front() == '"' || name.front() == '\'');
}

void addEntry(TovikMapValueWidget::Table& table, std::string key, language::TovikValue value) {
  for (auto& entry : table) {
    if (entry.first != key) continue;
    entry.second = std::move(value);
    return;
  }
  table.emplace_back(std::move(key), std::move(value));
}

class TovikMapValueWidgetState : public quillon::StateOf<TovikMapValueWidget> {
 public:
  void initState() override {
    listen(view().inputVariable);
    apply(TovikNotify::silently);
  }
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikMapValueWidget&>(oldView);
    if (old.inputVariable != view().inputVariable) {
      stop(old.inputVariable);
      listen(view().inputVariable);
    }
    if (old.target == view().target && old.input == view().input) return;
    apply(TovikNotify::withListeners);
  }
  void dispose() override { stop(view().inputVariable); }
  quillon::ViewRef build(quillon::BuildContext&) override { return tovikChildOrEmpty(view().child); }

 private:
  void listen(const language::TovikSubscribeVariablePtr& variable) {
    if (variable) variable->addListener(listener_);
  }
  void stop(const language::TovikSubscribeVariablePtr& variable) {
    if (variable) variable->removeListener(listener_);
  }
  void apply(TovikNotify notify) {
    const TovikMapValueWidget& v = view();
    if (!v.target || dynamic_cast<language::TovikMemberSubscribeVariable*>(v.target.get())) return;
    const language::TovikValue current = v.inputVariable ? v.inputVariable->value() : v.input;
    tovikWriteVariable(*v.target, v.lookUp(current), notify);
  }

  language::TovikListener listener_ = language::makeTovikListener([this] {
    if (mounted()) apply(TovikNotify::withListeners);
  });
};

}  // namespace

language::TovikValue TovikMapValueWidget::lookUp(const language::TovikValue& current) const {
  const std::string key = language::tovikTextForm(current);
  for (const auto& [name, value] : table) {
    if (name == key) return value.isNone() ? defaultValue : value;
  }
  return defaultValue;
}

std::unique_ptr<quillon::State> TovikMapValueWidget::createState() const {
  return std::make_unique<TovikMapValueWidgetState>();
}

quillon::ViewRef TovikMapValueBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  auto widget = std::make_shared<TovikMapValueWidget>(p.getWidgetKey());
  const language::TovikValue rawInput = p["value"].isNone() ? p[0] : p["value"];
  widget->inputVariable = rawInput.objectAs<language::TovikSubscribeVariable>();
  widget->input = TovikParams::resolve(rawInput);
  const language::TovikValue rawTarget = p["to"].isNone() ? p[1] : p["to"];
  widget->target = rawTarget.objectAs<language::TovikSubscribeVariable>();
  for (const std::string& name : p.keys()) {
    if (isQuoted(name)) addEntry(widget->table, name.substr(1, name.size() - 2), p.get<language::TovikValue>(name));
  }
  if (const auto map = tovikObjectParam(p, "map", "Map")) {
    for (const std::string& name : map->namedKeys()) {
      if (isQuoted(name)) addEntry(widget->table, name.substr(1, name.size() - 2), TovikParams::resolve(map->named(name)));
    }
  }
  if (!p["default"].isNone()) widget->defaultValue = p.get<language::TovikValue>("default");
  else if (!widget->table.empty()) widget->defaultValue = widget->table.front().second;
  widget->child = child;
  return widget;
}

const TovikParamTable* TovikMapValueBuilder::paramTable() const {
  static const TovikParamTable table{
      "Looks its input up in the table of quoted attributes and writes the result into a variable.",
      {tovikPositionalParam(0, "dynamic", "The input, when value is not given."),
       tovikPositionalParam(1, "dynamic", "The target variable, when to is not given."),
       tovikNamedParam("value", "dynamic", "The input: a variable, an expression or a literal."),
       tovikNamedParam("to", "dynamic", "The variable that receives the result."),
       tovikNamedParam("map", "Map?", "Further table entries under quoted names."),
       tovikNamedParam("default", "dynamic", "The result for an input not in the table; the first entry when absent."),
       tovikNamedParam("key", "String?", "The view's key; \"#name\" gives a global key.")},
      {{std::nullopt, false}},
      true};
  return &table;
}

}  // namespace tovik::render
