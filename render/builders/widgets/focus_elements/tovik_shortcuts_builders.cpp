/*
 * Builds the views that bind key combinations, guard a page against being popped and describe a
 * child to assistive technology. In the shortcuts builder the attribute names themselves are data:
 * it walks the names present, parses each as a combination and collects the callbacks into a list
 * of bindings. The other two read fixed attribute names with defaults and pass the results to one
 * toolkit view.
 */
#include "render/builders/widgets/focus_elements/tovik_shortcuts_builders.h"

#include <optional>
#include <string>

#include "language/variables/tovik_callback_variable.h"
#include "quillon/navigation/pop_scope.h"
#include "quillon/semantics/semantics.h"
#include "quillon/widgets/focus/shortcuts.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/focus_elements/tovik_shortcut_activator.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/values/tovik_value_parser.h"

namespace tovik::render {
namespace {

// Strips the quotes from a name such as "ctrl+s": its 8 characters become the 6 between the
// quotes. Only the first character is examined, so a quoted name is expected to end with its
// quote. The length test also keeps front() away from an empty name.
std::string unquoted(const std::string& name) {
  if (name.size() >= 2 && (name.front() == '"' || name.front() == '\'')) return name.substr(1, name.size() - 2);
  return name;
}

// Two activators match only when the key and all four modifiers agree, so ctrl+s and ctrl+shift+s
// remain separate bindings.
bool sameActivator(const quillon::SingleActivator& a, const quillon::SingleActivator& b) {
  return a.trigger == b.trigger && a.control == b.control && a.shift == b.shift && a.alt == b.alt && a.meta == b.meta;
}

}  // namespace

quillon::ViewRef TovikCallbackShortcutsBuilder::build(const TovikParamsPtr& params,
                                                      const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  quillon::CallbackShortcuts::Bindings bindings;
  for (const std::string& name : p.keys()) {
    const std::optional<TovikShortcut> shortcut = TovikValueParser::parseShortcut(unquoted(name));
    // An attribute whose name is not a key combination is passed over without an error, and so is
    // one whose value is not a callback.
    if (!shortcut) continue;
    auto callback = p[name].objectAs<language::TovikCallbackVariable>();
    if (!callback) continue;
    const quillon::SingleActivator activator = tovikShortcutActivator(*shortcut);
    // The closure holds its own copy of the callback handle, because it runs after this build has
    // returned.
    std::function<void()> run = [callback] { callback->call(); };
    bool replaced = false;
    // The bindings form a list, so duplicates have to be searched for. If ctrl+s appears both
    // quoted and unquoted, the two names give equal activators; the later callback replaces the
    // earlier one, and the binding keeps its first position.
    for (auto& [bound, action] : bindings) {
      if (!sameActivator(bound, activator)) continue;
      action = run;
      replaced = true;
    }
    if (!replaced) bindings.emplace_back(activator, std::move(run));
  }
  return std::make_shared<quillon::CallbackShortcuts>(std::move(bindings), tovikChildOrEmpty(child));
}

// Has no parameter rows, because the document chooses the attribute names. The last value is true
// here, while the tables with fixed names below pass false.
const TovikParamTable* TovikCallbackShortcutsBuilder::paramTable() const {
  static const TovikParamTable table{
      "Runs a callback for each key combination named by an attribute, such as \"ctrl+s\".",
      {},
      {{std::nullopt, false}},
      true};
  return &table;
}

quillon::ViewRef TovikPopScopeBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  // canPop falls back to true, so the element holds back navigation only when the document sets it
  // to false.
  return std::make_shared<quillon::PopScope>(params->get<bool>("canPop", true), tovikChildOrEmpty(child),
                                             params->getWidgetKey());
}

const TovikParamTable* TovikPopScopeBuilder::paramTable() const {
  static const TovikParamTable table{
      "Lets its page refuse back navigation while canPop is false.",
      {tovikNamedParam("canPop", "bool?", "Whether the page may be popped.", "true"), tovikKeyParam()},
      {{std::nullopt, false}},
      false};
  return &table;
}

quillon::ViewRef TovikSemanticsBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  quillon::SemanticsProperties properties;
  properties.label = p.get<std::optional<std::string>>("label");
  properties.hint = p.get<std::optional<std::string>>("hint");
  properties.value = p.get<std::optional<std::string>>("value");
  // Pairs each attribute name with the property it fills, so that one loop can read them all. A
  // new flag needs an entry here and a row of the same name in the parameter table.
  const std::pair<const char*, std::optional<bool> quillon::SemanticsProperties::*> flags[] = {
      {"enabled", &quillon::SemanticsProperties::enabled},     {"checked", &quillon::SemanticsProperties::checked},
      {"selected", &quillon::SemanticsProperties::selected},   {"button", &quillon::SemanticsProperties::button},
      {"header", &quillon::SemanticsProperties::header},       {"link", &quillon::SemanticsProperties::link},
      {"image", &quillon::SemanticsProperties::image},         {"textField", &quillon::SemanticsProperties::textField},
      {"readOnly", &quillon::SemanticsProperties::readOnly},   {"focusable", &quillon::SemanticsProperties::focusable},
      {"focused", &quillon::SemanticsProperties::focused},     {"hidden", &quillon::SemanticsProperties::hidden},
  };
  // Read as optionals, so an absent flag stays unset, which differs from an explicit false:
  // without checked, the child is not described as unchecked.
  for (const auto& [name, member] : flags) properties.*member = p.get<std::optional<bool>>(name);
  // The properties are moved away here, so they have to be complete by now. The child is passed on
  // as it is, even when null, whereas the other two builders replace a missing one.
  auto view = std::make_shared<quillon::Semantics>(std::move(properties), child, p.getWidgetKey());
  view->excludeSemantics = p.get<bool>("excludeSemantics", false);
  view->container = p.get<bool>("container", false);
  return view;
}

// The flag names must be spelled as in the list that build loops over, since the two are not
// linked in code.
const TovikParamTable* TovikSemanticsBuilder::paramTable() const {
  static const TovikParamTable table{
      "Describes its child to assistive technology.",
      {tovikNamedParam("label", "String?", "What the child is."), tovikNamedParam("hint", "String?", "What it does."),
       tovikNamedParam("value", "String?", "Its current value."), tovikNamedParam("enabled", "bool?", ""),
       tovikNamedParam("checked", "bool?", ""), tovikNamedParam("selected", "bool?", ""),
       tovikNamedParam("button", "bool?", ""), tovikNamedParam("header", "bool?", ""),
       tovikNamedParam("link", "bool?", ""), tovikNamedParam("image", "bool?", ""),
       tovikNamedParam("textField", "bool?", ""), tovikNamedParam("readOnly", "bool?", ""),
       tovikNamedParam("focusable", "bool?", ""), tovikNamedParam("focused", "bool?", ""),
       tovikNamedParam("hidden", "bool?", ""),
       tovikNamedParam("excludeSemantics", "bool?", "Replaces the child's own semantics.", "false"),
       tovikNamedParam("container", "bool?", "A node of its own.", "false"), tovikKeyParam()},
      {{std::nullopt, false}},
      false};
  return &table;
}

}  // namespace tovik::render
