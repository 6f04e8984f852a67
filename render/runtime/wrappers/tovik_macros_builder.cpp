/*
 * Expands a macro template with the given arguments into a private root element, which a
 * TovikBuilder then shows. Arguments that are a TovikVariable become subscribable variables owned
 * by the state. When a new view differs only in the values of those variables, the expansion is
 * kept and the values are written into it after the frame; any other difference in template, child
 * name or arguments expands again.
 */
#include "render/runtime/wrappers/tovik_macros_builder.h"

#include <map>

#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "render/pipeline/build/tovik_element_cache.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/frame_scheduling.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/runtime/wrappers/tovik_variable.h"

namespace tovik::render {
namespace {

TovikVariable* variableArgument(const language::TovikValue& value) { return value.objectPtr<TovikVariable>(); }

class TovikMacrosBuilderState : public quillon::StateOf<TovikMacrosBuilder> {
 public:
  // The shared cell holds a pointer to this state, and after-frame callbacks keep only a weak
  // reference to it.
  TovikMacrosBuilderState() : alive_(std::make_shared<TovikMacrosBuilderState*>(this)) {}

  void initState() override { root_ = expand(view()); }

  void didUpdateView(const quillon::View& oldView) override {
    // On this path root_ stays the same pointer, so the TovikBuilder below keeps its built view
    // and changes arrive through the variables alone.
    if (tryApplyReactiveUpdate(static_cast<const TovikMacrosBuilder&>(oldView), view())) return;
    // Both maps belong to the old expansion. A flush already scheduled then finds nothing pending,
    // so no old value reaches the new variables.
    namedVariables_.clear();
    pendingValues_.clear();
    root_ = expand(view());
  }

  // Dropping the only lasting owner makes a later lock fail, so a flush still queued does not
  // touch the disposed state.
  void dispose() override { alive_.reset(); }

  quillon::ViewRef build(quillon::BuildContext&) override {
    return quillon::makeView<TovikBuilder>(root_, &TovikRegister::defaultRegister());
  }

 private:
  language::TovikRootElementPtr expand(const TovikMacrosBuilder& config) {
    auto root = std::make_shared<language::TovikRootElement>();
    const std::shared_ptr<language::TovikMacrosElement>& macrosTemplate = config.macrosTemplate;
    // The root without children makes TovikBuilder show its nothing-to-build view.
    if (!macrosTemplate) return root;
    // Names the expansion does not declare are looked up through the template's document.
    root->parent = macrosTemplate.get();
    if (language::TovikRootElement* templateRoot = macrosTemplate->root) {
      TovikElementCache::setScopeKey(*root, TovikElementCache::scopeKeyOf(*templateRoot));
      root->resolver = templateRoot->resolver;
    }

    auto holder = std::make_shared<language::TovikSingleElement>();
    for (const auto& [name, value] : config.arguments) {
      if (TovikVariable* variable = variableArgument(value)) {
        auto reactive = std::make_shared<language::TovikSubscribeVariable>(variable->value);
        // The same variable object goes into the map and the parameters, so a later setValue
        // through the map reaches what the expansion reads.
        namedVariables_[name] = reactive;
        holder->params.set(name, language::TovikValue(reactive));
      } else {
        holder->params.set(name, value);
      }
    }
    root->addChild(holder);
    std::shared_ptr<language::TovikMacrosBuiltElement> built =
        language::TovikElementParser::createElementFromMacros(*holder, *macrosTemplate, macrosTemplate->parseDepth);
    // The child name becomes an empty element of that name, appended to the expansion's result.
    if (config.childName) {
      auto marker = std::make_shared<language::TovikSingleElement>();
      marker->name = *config.childName;
      built->addChild(marker);
    }
    return root;
  }

  // Returns false when a new expansion is needed. With old arguments a (variable) and b = 3, a new
  // value for a and the same b is applied in place; b = 4, or a turned into a plain value, is
  // refused.
  bool tryApplyReactiveUpdate(const TovikMacrosBuilder& old, const TovikMacrosBuilder& now) {
    if (old.macrosTemplate != now.macrosTemplate || old.childName != now.childName) return false;
    if (old.arguments.size() != now.arguments.size()) return false;
    // Equal sizes and every old name found again mean the two name sets match, so the lookup in
    // old.arguments below can be dereferenced.
    for (const auto& [name, value] : old.arguments) {
      if (!now.arguments.contains(name)) return false;
    }
    for (const auto& [name, value] : now.arguments) {
      const language::TovikValue& before = *old.arguments.find(name);
      if (variableArgument(value)) {
        if (!variableArgument(before) || !namedVariables_.count(name)) return false;
      } else if (variableArgument(before) || !(before == value)) {
        return false;
      }
    }
    // Recording starts only after all arguments have passed, so a refused update leaves no partial
    // set of values.
    bool recorded = false;
    for (const auto& [name, value] : now.arguments) {
      if (TovikVariable* variable = variableArgument(value)) {
        // A later update before the flush overwrites the entry: values 1 and then 2 in one frame
        // write only 2.
        pendingValues_[name] = variable->value;
        recorded = true;
      }
    }
    if (recorded) schedulePendingFlush();
    return true;
  }

  // Values are written after the frame, so that a parent's build never changes variables that
  // other views read during the same build.
  void schedulePendingFlush() {
    if (flushScheduled_) return;
    // Set before the call because, without a binding, the flush runs inside tovikAfterFrame and
    // clears the flag; set afterwards, it would stay true and block later flushes.
    flushScheduled_ = true;
    std::weak_ptr<TovikMacrosBuilderState*> weak = alive_;
    tovikAfterFrame([weak] {
      if (auto self = weak.lock()) (*self)->flushPendingValues();
    });
  }

  void flushPendingValues() {
    flushScheduled_ = false;
    if (!mounted()) return;
    // The values are moved out before writing, so one recorded while setValue runs lands in the
    // emptied map and, with the flag already cleared, can schedule its own flush.
    std::map<std::string, language::TovikValue> pending = std::move(pendingValues_);
    pendingValues_.clear();
    for (auto& [name, value] : pending) {
      auto variable = namedVariables_.find(name);
      if (variable == namedVariables_.end()) continue;
      variable->second->setValue(std::move(value));
    }
  }

  language::TovikRootElementPtr root_;
  std::map<std::string, language::TovikSubscribeVariablePtr> namedVariables_;
  bool flushScheduled_ = false;
  std::map<std::string, language::TovikValue> pendingValues_;
  std::shared_ptr<TovikMacrosBuilderState*> alive_;
};

}  // namespace

std::unique_ptr<quillon::State> TovikMacrosBuilder::createState() const {
  return std::make_unique<TovikMacrosBuilderState>();
}

}  // namespace tovik::render
