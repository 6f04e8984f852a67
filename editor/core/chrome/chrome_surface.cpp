#include "editor/core/chrome/chrome_surface.h"

#include <memory>

#include "base/async/stream_subscription.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "render/pipeline/params/tovik_action_intent.h"
#include "render/register/tovik_register.h"
#include "render/runtime/actions/tovik_actions.h"
#include "render/runtime/hosts/tovik_content_hooks.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace tovik::editor {
namespace {

// Where the document content was last built; empty while it is not in the tree.
struct ChromeContentPosition {
  quillon::BuildContext* context = nullptr;
};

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
    const auto& before = static_cast<const ChromeContentAnchor&>(old);
    if (before.position != view().position && before.position->context == &context()) before.position->context = nullptr;
    view().position->context = &context();
  }
  void dispose() override {
    if (view().position->context == &context()) view().position->context = nullptr;
  }
  quillon::ViewRef build(quillon::BuildContext&) override { return view().child; }
};

std::unique_ptr<quillon::State> ChromeContentAnchor::createState() const {
  return std::make_unique<ChromeContentAnchorState>();
}

// The nearest action handler above `from`, given the action; false when none takes it.
bool sendActionUp(quillon::BuildContext& from, const std::string& action) {
  const quillon::Intent intent(render::TovikActionIntent{action});
  for (quillon::Element* element = from.parent(); element; element = element->parent()) {
    auto* receiver = dynamic_cast<render::TovikIntentReceiver*>(element->stateOrNull());
    if (!receiver || !receiver->handlesIntentKind(intent.kind())) continue;
    return receiver->invokeIntent(intent);
  }
  return false;
}

void afterChromeFrame(std::function<void()> run) {
  auto* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) {
    run();
    return;
  }
  binding->scheduler().addPostFrameCallback([run = std::move(run)](quillon::FrameDuration) { run(); });
  binding->scheduler().scheduleFrame();
}

class ChromeSurfaceState : public quillon::StateOf<ChromeSurface>, public ChromeSurfaceFacts {
 public:
  void initState() override {
    load();
    if (const auto& changes = render::TovikContentHooks::markupChanged) {
      markupSubscription_ = changes->listen([this, alive = std::weak_ptr<bool>(alive_)](const auto&) {
        if (alive.expired()) return;
        afterChromeFrame([this, alive] {
          if (alive.expired() || !mounted()) return;
          failed_ = false;
          load();
        });
      });
    }
  }

  void dispose() override {
    alive_.reset();
    markupSubscription_.cancel();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    if (failed_) return view().fallback ? view().fallback(context) : quillon::SizedBox::shrink();
    if (!tree_) return view().placeholder ? view().placeholder : quillon::SizedBox::shrink();
    auto actions = std::make_shared<render::TovikActions>(
        [this](const std::string& action) { return handleAction(action); },
        quillon::makeView<quillon::RepaintBoundary>(
            quillon::makeView<render::TovikBuilder>(tree_, &render::TovikRegister::defaultRegister())),
        render::TovikIntentHandlers{}, std::string(render::kTovikEditorChromeScopeKey));
    return quillon::makeView<ChromeContentAnchor>(position_, actions);
  }

  std::string shownKind() const override {
    if (failed_) return "fallback";
    return tree_ ? "markup" : "placeholder";
  }
  const std::string& shownDocumentPath() const override { return view().documentPath; }
  language::TovikRootElementPtr shownTree() const override { return tree_; }

 private:
  bool handleAction(const std::string& action) {
    if (view().onAction) {
      if (view().onAction(action) == std::optional<bool>(true)) return true;
    }
    if (position_->context) return sendActionUp(*position_->context, action);
    return false;
  }

  void load() {
    ChromeDocumentRequest request{view().source, view().documentPath, view().importLoader, view().hostValues};
    ChromeShownDocument shown{tree_ != nullptr, lastText_, imports_};
    const int generation = ++generation_;
    base::Future<ChromeDocumentLoad> loading = loadChromeDocument(std::move(request), std::move(shown));
    std::weak_ptr<bool> alive = alive_;
    const std::string path = view().documentPath;
    loading.then([this, alive, generation, path](ChromeDocumentLoad outcome) {
      if (outcome.kind == ChromeDocumentLoad::Kind::failed) quillon::debugPrint(chromeFailureLine(path, outcome.reason));
      // A load that finishes after a newer one started leaves the newer one's result standing.
      if (alive.expired() || !mounted() || generation != generation_) return;
      apply(std::move(outcome));
    });
  }

  void apply(ChromeDocumentLoad outcome) {
    switch (outcome.kind) {
      case ChromeDocumentLoad::Kind::unchanged: return;
      case ChromeDocumentLoad::Kind::failed: setState([this] { failed_ = true; }); return;
      case ChromeDocumentLoad::Kind::loaded: break;
    }
    lastText_ = std::move(outcome.text);
    imports_ = std::move(outcome.imports);
    setState([this, tree = std::move(outcome.tree)] { tree_ = tree; });
    if (!view().onLoaded) return;
    std::weak_ptr<bool> alive = alive_;
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    auto notify = [this, alive] {
      if (!alive.expired() && mounted() && view().onLoaded) view().onLoaded();
    };
    if (!binding) {
      notify();
      return;
    }
    binding->scheduler().addPostFrameCallback([notify](quillon::FrameDuration) { notify(); });
  }

  bool failed_ = false;
  language::TovikRootElementPtr tree_;
  std::string lastText_;
  ChromeRecordedImports imports_;
  int generation_ = 0;
  std::shared_ptr<ChromeContentPosition> position_ = std::make_shared<ChromeContentPosition>();
  base::StreamSubscription markupSubscription_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

void collectSurfaces(quillon::Element& element, std::vector<const ChromeSurfaceFacts*>& into) {
  if (auto* facts = dynamic_cast<const ChromeSurfaceFacts*>(element.stateOrNull())) into.push_back(facts);
  element.visitChildren([&](quillon::Element& child) { collectSurfaces(child, into); });
}

}  // namespace

std::unique_ptr<quillon::State> ChromeSurface::createState() const { return std::make_unique<ChromeSurfaceState>(); }

std::vector<const ChromeSurfaceFacts*> chromeSurfacesUnder(quillon::Element& root) {
  std::vector<const ChromeSurfaceFacts*> surfaces;
  collectSurfaces(root, surfaces);
  return surfaces;
}

}  // namespace tovik::editor
