/*
 * Brings action texts to `onAction` by two routes. An intent climbs the element tree to the
 * nearest state that handles its kind, while a text from the `action` function arrives through a
 * handler registered under the view's scope key from `initState` to `dispose`. Both read the
 * current view when called.
 */
#include "render/runtime/actions/tovik_actions.h"

#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/runtime/actions/tovik_action_function.h"

namespace tovik::render {
namespace {

class TovikActionsState : public quillon::StateOf<TovikActions>,
                          public TovikActionIntentHandler,
                          public TovikIntentReceiver {
 public:
  TovikActionsState() : alive_(std::make_shared<TovikActionsState*>(this)) {}

  void initState() override { registerHandler(); }

  void didUpdateView(const quillon::View& oldView) override {
    // A new `onAction` is reached through the current view; only another scope needs a new entry.
    if (static_cast<const TovikActions&>(oldView).scopeKey == view().scopeKey) return;
    // Must come first, since `registerHandler` overwrites the id. The new entry goes to the end of
    // the list and so counts as the most recent.
    TovikActionFunction::removeHandler(handlerId_);
    registerHandler();
  }

  void dispose() override {
    TovikActionFunction::removeHandler(handlerId_);
    // A dispatch runs over a snapshot and may still call this handler after its removal; the weak
    // pointer then fails to lock and the handler declines.
    alive_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext&) override { return view().child ? view().child : tovikEmptyBox(); }

  void handleActionIntent(quillon::BuildContext&, const TovikActionIntent& intent) override {
    invokeIntent(quillon::Intent(intent));
  }

  // True for the action intent even without `onAction`, so such a view still stops the search.
  bool handlesIntentKind(std::type_index kind) const override {
    return kind == std::type_index(typeid(TovikActionIntent)) || view().actions.count(kind) > 0;
  }

  bool invokeIntent(const quillon::Intent& intent) override {
    auto entry = view().actions.find(intent.kind());
    // An entry for the kind decides alone: if its function is empty or returns false, `onAction`
    // is not tried.
    if (entry != view().actions.end()) return entry->second ? entry->second(intent) : false;
    const TovikActionIntent* action = intent.as<TovikActionIntent>();
    if (!action || !view().onAction) return false;
    return view().onAction(action->action);
  }

 private:
  void registerHandler() {
    std::weak_ptr<TovikActionsState*> weak = alive_;
    handlerId_ = TovikActionFunction::addHandler(
        [weak](const std::string& action) {
          auto self = weak.lock();
          if (!self || !(*self)->view().onAction) return false;
          return (*self)->view().onAction(action);
        },
        view().scopeKey);
  }

  std::int64_t handlerId_ = 0;
  std::shared_ptr<TovikActionsState*> alive_;
};

}  // namespace

std::unique_ptr<quillon::State> TovikActions::createState() const { return std::make_unique<TovikActionsState>(); }

// The search starts at the parent, so a receiver at `context` itself is not asked. The receiver's
// answer is ignored: true means one was found, even if it declined.
bool tovikInvokeIntent(quillon::BuildContext& context, const quillon::Intent& intent) {
  for (quillon::Element* element = context.parent(); element; element = element->parent()) {
    auto* receiver = dynamic_cast<TovikIntentReceiver*>(element->stateOrNull());
    if (!receiver || !receiver->handlesIntentKind(intent.kind())) continue;
    receiver->invokeIntent(intent);
    return true;
  }
  return false;
}

}  // namespace tovik::render
