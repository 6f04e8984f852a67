/*
 * Wraps a bound interface document in views that deliver its actions to a callback, and lets the
 * owner pass an unhandled action further up the tree. An anchor view sits outside the action scope
 * and writes its own build context into a shared position while mounted. sendChromeActionUp starts
 * from that context, so it works only between the anchor's mounting and its disposal.
 */
#include "editor/core/chrome/chrome_document_view.h"

#include "quillon/views/paint_views.h"
#include "quillon/views/stateful_view.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/register/tovik_register.h"
#include "render/runtime/actions/tovik_actions.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace tovik::editor {
namespace {

// Draws nothing of its own; it exists so that the shared position has an element to point at.
class ChromeContentAnchor : public quillon::StatefulView {
 public:
  ChromeContentAnchor(std::shared_ptr<ChromeContentPosition> position, quillon::ViewRef child)
      : position(std::move(position)), child(std::move(child)) {}
  std::shared_ptr<ChromeContentPosition> position;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
};

class ChromeContentAnchorState : public quillon::StateOf<ChromeContentAnchor> {
 public:
  void initState() override { view().position->context = &context(); }
  void didUpdateView(const quillon::View& old) override {
    // A rebuild may bring a different position object. The old one is cleared only if it still
    // points here, because another anchor may have claimed it since.
    const auto& before = static_cast<const ChromeContentAnchor&>(old);
    if (before.position != view().position && before.position->context == &context())
      before.position->context = nullptr;
    view().position->context = &context();
  }
  void dispose() override {
    // The same ownership test: if a new anchor took over this position before the old one was
    // disposed, its context must survive.
    if (view().position->context == &context()) view().position->context = nullptr;
  }
  quillon::ViewRef build(quillon::BuildContext&) override { return view().child; }
};

std::unique_ptr<quillon::State> ChromeContentAnchor::createState() const {
  return std::make_unique<ChromeContentAnchorState>();
}

}  // namespace

// The anchor has to stay the outermost view. Were it inside the action scope, an action sent
// upwards would meet that scope first and return to `onAction`.
quillon::ViewRef chromeDocumentView(language::TovikRootElementPtr tree,
                                    std::function<bool(const std::string& action)> onAction,
                                    std::shared_ptr<ChromeContentPosition> position) {
  auto actions = std::make_shared<render::TovikActions>(
      std::move(onAction),
      quillon::makeView<quillon::RepaintBoundary>(quillon::makeView<render::TovikBuilder>(
          std::move(tree), &render::TovikRegister::defaultRegister())),
      render::TovikIntentHandlers{}, std::string(render::kTovikEditorChromeScopeKey));
  return quillon::makeView<ChromeContentAnchor>(std::move(position), actions);
}

bool sendChromeActionUp(const ChromeContentPosition& position, const std::string& action) {
  if (!position.context) return false;
  const quillon::Intent intent(render::TovikActionIntent{action});
  // Starts at the parent, above the document's own action scope. The first receiver that handles
  // this kind of intent decides: if it answers false, the search ends there and false is returned.
  for (quillon::Element* element = position.context->parent(); element; element = element->parent()) {
    auto* receiver = dynamic_cast<render::TovikIntentReceiver*>(element->stateOrNull());
    if (!receiver || !receiver->handlesIntentKind(intent.kind())) continue;
    return receiver->invokeIntent(intent);
  }
  return false;
}

}  // namespace tovik::editor
