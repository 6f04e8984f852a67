#include "render/builders/widgets/dialogs/tovik_declared_dialog.h"

#include <memory>

#include "quillon/material/dialog.h"
#include "render/components/navigator/tovik_navigator_controller.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/runtime/actions/tovik_actions.h"

namespace tovik::render {
namespace {

// Where the declaring element is while it lives; empty once it is gone.
using TovikDeclarer = std::weak_ptr<quillon::BuildContext*>;

quillon::BuildContext* mountedDeclarer(const TovikDeclarer& declarer) {
  const auto context = declarer.lock();
  return context && *context && (*context)->mounted() ? *context : nullptr;
}

// Offers the action texts sent inside the dialog to the handlers around the declaring element.
class TovikDialogActionForwarder : public quillon::StatefulView {
 public:
  TovikDialogActionForwarder(TovikDeclarer declarer, quillon::ViewRef child)
      : declarer(std::move(declarer)), child(std::move(child)) {}
  TovikDeclarer declarer;
  quillon::ViewRef child;
  std::unique_ptr<quillon::State> createState() const override;
  std::string typeName() const override { return "TovikDialogActionForwarder"; }
};

class TovikDialogActionForwarderState : public quillon::StateOf<TovikDialogActionForwarder>,
                                        public TovikActionIntentHandler,
                                        public TovikIntentReceiver {
 public:
  quillon::ViewRef build(quillon::BuildContext&) override {
    return view().child ? view().child : tovikEmptyBox();
  }

  void handleActionIntent(quillon::BuildContext&, const TovikActionIntent& intent) override {
    if (quillon::BuildContext* declarer = mountedDeclarer(view().declarer))
      TovikActionIntent::invoke(*declarer, intent.action);
  }

  bool handlesIntentKind(std::type_index kind) const override {
    return kind == std::type_index(typeid(TovikActionIntent));
  }

  bool invokeIntent(const quillon::Intent& intent) override {
    quillon::BuildContext* declarer = mountedDeclarer(view().declarer);
    return declarer && tovikInvokeIntent(*declarer, intent);
  }
};

std::unique_ptr<quillon::State> TovikDialogActionForwarder::createState() const {
  return std::make_unique<TovikDialogActionForwarderState>();
}

class TovikDeclaredDialogState : public quillon::StateOf<TovikDeclaredDialog> {
 public:
  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const TovikDeclaredDialog&>(oldView);
    // A renamed dialog must not stay reachable under its old name.
    if (old.name != view().name) TovikNavigatorController::forget(old.name);
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    *here_ = &context;
    const TovikDeclarer declarer = here_;
    const std::weak_ptr<TovikDeclaredDialogState*> self = self_;
    TovikNavigatorController::declare(
        view().name, context,
        [declarer, self](quillon::BuildContext&) -> quillon::ViewRef {
          // The content of the declaring view as it is now; nothing once the declarer is gone.
          const auto state = self.lock();
          quillon::ViewRef content = state && *state ? (*state)->view().content : nullptr;
          return quillon::makeView<quillon::Dialog>(
              quillon::makeView<TovikDialogActionForwarder>(declarer, content ? content : tovikEmptyBox()));
        },
        here_);
    return tovikEmptyBox();
  }

  void dispose() override {
    TovikNavigatorController::forget(view().name);
    *here_ = nullptr;
    here_.reset();
    self_.reset();
  }

 private:
  std::shared_ptr<quillon::BuildContext*> here_ = std::make_shared<quillon::BuildContext*>(nullptr);
  std::shared_ptr<TovikDeclaredDialogState*> self_ = std::make_shared<TovikDeclaredDialogState*>(this);
};

}  // namespace

std::unique_ptr<quillon::State> TovikDeclaredDialog::createState() const {
  return std::make_unique<TovikDeclaredDialogState>();
}

}  // namespace tovik::render
