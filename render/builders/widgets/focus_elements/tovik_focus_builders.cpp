/*
 * Builds the keyboard focus elements on top of the toolkit's focus views. Two of them use stateful
 * wrappers, whose states create the toolkit view from the current configuration and push focus or
 * hover changes into document variables through writeState. The rest map straight onto a toolkit
 * view. In the action detector, taps and activation intents meet in one method that looks up the
 * callback at the moment of the press.
 */
#include "render/builders/widgets/focus_elements/tovik_focus_builders.h"

#include <map>
#include <optional>
#include <string>
#include <typeindex>

#include "language/variables/tovik_member_subscribe_variable.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/widgets/focus/focus.h"
#include "quillon/widgets/focus/focus_traversal_group.h"
#include "quillon/widgets/focus/focus_traversal_order.h"
#include "quillon/widgets/focus/focusable_action_detector.h"
#include "quillon/widgets/focus/intents.h"
#include "render/builders/widgets/boxes/tovik_builder_reads.h"
#include "render/builders/widgets/text/param_rows.h"
#include "render/pipeline/params/tovik_param_table.h"

namespace tovik::render {
namespace {

// Writes into a plain document variable only; anything else the attribute holds is left alone.
void writeState(const language::TovikValue& target, bool state) {
  // A target that is absent or holds a plain value gives no variable here, so the report is
  // dropped without an error.
  auto* variable = target.objectPtr<language::TovikSubscribeVariable>();
  // A member variable can pass the first lookup as a subscribe variable, so it needs this second
  // test to be kept from being written.
  if (!variable || dynamic_cast<language::TovikMemberSubscribeVariable*>(variable)) return;
  variable->setValue(language::TovikValue(state));
}

// Around the toolkit's focus view: reports each focus change into `isFocused`.
class TovikFocusWidget : public quillon::StatefulView {
 public:
  TovikFocusWidget(bool autofocus, language::TovikValue isFocused, quillon::ViewRef child, quillon::KeyRef key)
      : StatefulView(std::move(key)), autofocus(autofocus), isFocused(std::move(isFocused)), child(std::move(child)) {}
  bool autofocus;
  // Kept as the unread value, since reporting needs the variable itself and not the bool it
  // currently holds.
  language::TovikValue isFocused;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

// Keeps no fields of its own: each build takes autofocus, target and child from the current view,
// so a changed configuration takes effect on the next build.
class TovikFocusWidgetState : public quillon::StateOf<TovikFocusWidget> {
 public:
  quillon::ViewRef build(quillon::BuildContext&) override {
    auto focus = std::make_shared<quillon::Focus>(view().child);
    focus->autofocus = view().autofocus;
    // Copied so that the callback holds the target itself and does not reach back into this state
    // or its view when focus changes.
    const language::TovikValue target = view().isFocused;
    focus->onFocusChange = [target](bool hasFocus) { writeState(target, hasFocus); };
    return focus;
  }
};

std::unique_ptr<quillon::State> TovikFocusWidget::createState() const {
  return std::make_unique<TovikFocusWidgetState>();
}

// Around the toolkit's focusable action detector; the action map is made once per state.
class TovikFocusableActionDetectorWidget : public quillon::StatefulView {
 public:
  // Takes only the key; the builder fills in the remaining fields before it returns the view.
  explicit TovikFocusableActionDetectorWidget(quillon::KeyRef key) : StatefulView(std::move(key)) {}
  bool autofocus = false;
  bool enabled = true;
  language::TovikValue isFocused;
  language::TovikValue isHovered;
  // When empty, the state adds neither a tap detector nor the action map.
  TovikVoidCallback onPressed;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

// Holds the action map across rebuilds. The map and the tap handler both capture this state and
// call pressed(), so they share one path to the callback.
class TovikFocusableActionDetectorState : public quillon::StateOf<TovikFocusableActionDetectorWidget> {
 public:
  void initState() override {
    // Captures the state and not the callback. The map is made only once, so a callback captured
    // here would go stale when a later view brings another onPressed.
    auto press = [this](const quillon::Intent&) { pressed(); };
    // Both intents get the same closure, so general activation and button activation have the same
    // effect.
    actions_ = {{typeid(quillon::ActivateIntent), quillon::callbackAction(press)},
                {typeid(quillon::ButtonActivateIntent), quillon::callbackAction(press)}};
  }
  quillon::ViewRef build(quillon::BuildContext&) override {
    const TovikFocusableActionDetectorWidget& v = view();
    quillon::ViewRef content = makeView<quillon::Center>(v.child);
    // The tap detector wraps the centered child only when there is something to run, and it ends
    // up inside the focus detector created below.
    if (v.onPressed) {
      auto detector = std::make_shared<quillon::GestureDetector>(content);
      detector->onTap = [this] { pressed(); };
      content = detector;
    }
    auto detector = std::make_shared<quillon::FocusableActionDetector>(content);
    detector->autofocus = v.autofocus;
    detector->enabled = v.enabled;
    // Without a callback the detector keeps its default actions, so this state handles no
    // activation intent.
    if (v.onPressed) detector->actions = actions_;
    const language::TovikValue focused = v.isFocused;
    const language::TovikValue hovered = v.isHovered;
    // These follow the toolkit's highlight signals, unlike the plain focus element above, which
    // reports the focus change itself.
    detector->onShowFocusHighlight = [focused](bool shown) { writeState(focused, shown); };
    detector->onShowHoverHighlight = [hovered](bool shown) { writeState(hovered, shown); };
    return detector;
  }

 private:
  void pressed() {
    // The mounted test comes first, so the view and context are not used once the state has left
    // the tree. Reading onPressed here picks up the callback of the latest view.
    if (mounted() && view().onPressed) view().onPressed(context());
  }
  std::map<std::type_index, quillon::Action> actions_;
};

std::unique_ptr<quillon::State> TovikFocusableActionDetectorWidget::createState() const {
  return std::make_unique<TovikFocusableActionDetectorState>();
}

// An empty optional equals none of the words, so an absent policy ends in reading order, as does
// an unknown word. Both "ordered" and "numerical" give the ordered policy.
quillon::TraversalPolicy policyOf(const std::optional<std::string>& word) {
  if (word == "ordered" || word == "numerical") return quillon::TraversalPolicy::ordered;
  if (word == "widgetOrder") return quillon::TraversalPolicy::viewOrder;
  return quillon::TraversalPolicy::readingOrder;
}

}  // namespace

quillon::ViewRef TovikFocusBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  // The isFocused attribute is passed on unread, because converting it to a bool would lose the
  // variable to write to. The key goes to the wrapper, not to the toolkit view its state builds.
  return std::make_shared<TovikFocusWidget>(p.get<bool>("autofocus", false), p["isFocused"], tovikChildOrEmpty(child),
                                            p.getWidgetKey());
}

// The defaults written in the rows repeat the fallbacks that build passes to get. The same holds
// for the other tables here, so a default has to be changed in both places.
const TovikParamTable* TovikFocusBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "Takes part in keyboard focus and reports whether it has it.",
      {tovikNamedParam("autofocus", "bool?", "Asks for focus when first shown.", "false"),
       tovikNamedParam("isFocused", "dynamic", "A variable that receives true or false as focus comes and goes.")});
  return &table;
}

quillon::ViewRef TovikFocusScopeBuilder::build(const TovikParamsPtr& params, const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  // Needs no stateful wrapper, as it reports nothing back. The key goes directly to the toolkit's
  // scope, and a missing child is replaced by an empty one.
  auto scope = std::make_shared<quillon::FocusScope>(tovikChildOrEmpty(child), p.getWidgetKey());
  scope->autofocus = p.get<bool>("autofocus", false);
  scope->canRequestFocus = p.get<bool>("canRequestFocus", true);
  scope->skipTraversal = p.get<bool>("skipTraversal", false);
  return scope;
}

const TovikParamTable* TovikFocusScopeBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "Keeps traversal inside it and remembers its last focused view.",
      {tovikNamedParam("autofocus", "bool?", "Asks for focus when first shown.", "false"),
       tovikNamedParam("canRequestFocus", "bool?", "Whether it can take focus.", "true"),
       tovikNamedParam("skipTraversal", "bool?", "Left out of traversal.", "false")});
  return &table;
}

quillon::ViewRef TovikFocusTraversalGroupBuilder::build(const TovikParamsPtr& params,
                                                        const quillon::ViewRef& child) const {
  // Without a child there is no view at all, unlike the focus and scope elements, which put an
  // empty child in its place.
  if (!child) return nullptr;
  const TovikParams& p = *params;
  auto group = std::make_shared<quillon::FocusTraversalGroup>(child, p.getWidgetKey());
  // Read as an optional with no fallback here; policyOf decides what an absent word means.
  group->policy = policyOf(p.get<std::optional<std::string>>("policy"));
  group->descendantsAreFocusable = p.get<bool>("descendantsAreFocusable", true);
  group->descendantsAreTraversable = p.get<bool>("descendantsAreTraversable", true);
  return group;
}

const TovikParamTable* TovikFocusTraversalGroupBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "Keeps the focusable views below it together in traversal, in its policy's order.",
      {tovikNamedParam("policy", "String?", "ordered or numerical follow the orders; widgetOrder the tree order.",
                       "readingOrder", {"ordered", "numerical", "widgetOrder", "readingOrder"}),
       tovikNamedParam("descendantsAreFocusable", "bool?", "Whether the views below can take focus.", "true"),
       tovikNamedParam("descendantsAreTraversable", "bool?", "Whether traversal visits the views below.", "true")});
  return &table;
}

quillon::ViewRef TovikFocusTraversalOrderBuilder::build(const TovikParamsPtr& params,
                                                        const quillon::ViewRef& child) const {
  // An order has no use without views to place, so a missing child gives no view.
  if (!child) return nullptr;
  // A missing order counts as 0.0. In an ordered traversal such a view comes after one with order
  // -1 and before one with order 1.
  return std::make_shared<quillon::FocusTraversalOrder>(params->get<double>("order", 0.0), child,
                                                        params->getWidgetKey());
}

const TovikParamTable* TovikFocusTraversalOrderBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "The place of the views below it in an ordered traversal; lower orders come first.",
      {tovikNamedParam("order", "double?", "The numeric order.", "0.0")});
  return &table;
}

quillon::ViewRef TovikFocusableActionDetectorBuilder::build(const TovikParamsPtr& params,
                                                            const quillon::ViewRef& child) const {
  const TovikParams& p = *params;
  auto widget = std::make_shared<TovikFocusableActionDetectorWidget>(p.getWidgetKey());
  widget->autofocus = p.get<bool>("autofocus", false);
  widget->enabled = p.get<bool>("enabled", true);
  // Both targets are stored unread, as writeState needs the variables behind them.
  widget->isFocused = p["isFocused"];
  widget->isHovered = p["isHovered"];
  widget->onPressed = p.getVoidCallback("onPressed");
  // The state places this child into its centering view without a check, so a missing one is
  // replaced here.
  widget->child = tovikChildOrEmpty(child);
  return widget;
}

const TovikParamTable* TovikFocusableActionDetectorBuilder::paramTable() const {
  static const TovikParamTable table = tovikOneChildTable(
      "Takes focus, reports focus and hover, and runs onPressed on a tap, Enter or Space.",
      {tovikNamedParam("autofocus", "bool?", "Asks for focus when first shown.", "false"),
       tovikNamedParam("enabled", "bool?", "Whether it takes focus and shows highlights.", "true"),
       tovikNamedParam("isFocused", "dynamic", "A variable that receives true or false with the focus highlight."),
       tovikNamedParam("isHovered", "dynamic", "A variable that receives true or false with the hover highlight."),
       tovikNamedParam("onPressed", "Function?", "Runs on a tap and on activation.")});
  return &table;
}

}  // namespace tovik::render
