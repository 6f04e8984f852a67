/*
 * Shows an interface document as a stateful view and reloads it when the markup changes. Each load
 * runs asynchronously and its outcome goes through apply(), which either swaps in the new tree or
 * raises the flag that makes build() choose the fallback. Actions from the document go to the
 * owner first and then up the tree. Callbacks that outlive the call that made them carry a
 * lifetime token, which dispose() ends before it cancels the subscription.
 */
#include "editor/core/chrome/chrome_surface.h"

#include <memory>

#include "base/async/lifetime.h"
#include "base/async/stream_subscription.h"
#include "editor/core/chrome/chrome_document_view.h"
#include "quillon/foundation/debug_print.h"
#include "quillon/views/binding.h"
#include "quillon/views/layout_views.h"
#include "render/host/tovik_render_host.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace tovik::editor {
namespace {

// Runs the work after the next frame and requests that frame, so it is not left waiting while
// idle. With no binding there are no frames to wait for, and it runs at once.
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
    if (const auto& changes = render::tovikRenderHost().content.markupChanged) {
      markupSubscription_ = changes->listen([this, alive = alive_.token()](const auto&) {
        // Checked here and again after the frame, because the surface can be disposed between the
        // two.
        if (alive.ended()) return;
        afterChromeFrame([this, alive] {
          if (alive.ended() || !mounted()) return;
          failed_ = false;
          load();
        });
      });
    }
  }

  void dispose() override {
    alive_.end();
    markupSubscription_.cancel();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    // The failure flag is tested before the tree, so a tree kept from an earlier load stays hidden
    // behind the fallback.
    if (failed_) return view().fallback ? view().fallback(context) : quillon::SizedBox::shrink();
    if (!tree_) return view().placeholder ? view().placeholder : quillon::SizedBox::shrink();
    return chromeDocumentView(
        tree_, [this](const std::string& action) { return handleAction(action); }, position_);
  }

  // Tests in the same order as build(); the two must change together or the reported kind will not
  // match the screen.
  std::string shownKind() const override {
    if (failed_) return "fallback";
    return tree_ ? "markup" : "placeholder";
  }
  const std::string& shownDocumentPath() const override { return view().documentPath; }
  language::TovikRootElementPtr shownTree() const override { return tree_; }

 private:
  bool handleAction(const std::string& action) {
    if (view().onAction) {
      // Only an explicit true stops here. Both false and an empty answer send the action on to the
      // handlers above.
      if (view().onAction(action) == std::optional<bool>(true)) return true;
    }
    return sendChromeActionUp(*position_, action);
  }

  // Takes copies of the view's fields and of the last loaded state, so a rebuild during the load
  // cannot alter its input. Each call gets a new number: if load 1 ends after load 2 has started,
  // it compares 1 with 2 and is dropped.
  void load() {
    ChromeDocumentRequest request{view().source, view().documentPath, view().importLoader, view().hostValues};
    ChromeShownDocument shown{tree_ != nullptr, lastText_, imports_};
    const int generation = ++generation_;
    base::Future<ChromeDocumentLoad> loading = loadChromeDocument(std::move(request), std::move(shown));
    const base::LifetimeToken alive = alive_.token();
    const std::string path = view().documentPath;
    base::detach(loading.then([this, alive, generation, path](ChromeDocumentLoad outcome) {
      // Printed before the staleness check, so an outdated failure is still logged; it uses the
      // captured path and not `this`.
      if (outcome.kind == ChromeDocumentLoad::Kind::failed)
        quillon::debugPrint(chromeFailureLine(path, outcome.reason));
      // A load that finishes after a newer one started leaves the newer one's result standing.
      if (alive.ended() || !mounted() || generation != generation_) return;
      apply(std::move(outcome));
    }));
  }

  void apply(ChromeDocumentLoad outcome) {
    switch (outcome.kind) {
      case ChromeDocumentLoad::Kind::unchanged:
        return;
      case ChromeDocumentLoad::Kind::failed:
        // Only the flag changes; the tree, text and imports of the last loaded document are kept.
        setState([this] { failed_ = true; });
        return;
      case ChromeDocumentLoad::Kind::loaded:
        break;
    }
    // Text and imports must be replaced along with the tree, as the next load compares against
    // them to decide whether that tree is still current. They stay outside setState because
    // build() does not read them.
    lastText_ = std::move(outcome.text);
    imports_ = std::move(outcome.imports);
    setState([this, tree = std::move(outcome.tree)] { tree_ = tree; });
    if (!view().onLoaded) return;
    const base::LifetimeToken alive = alive_.token();
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    // The handler is looked up again when it runs, since a rebuild may have replaced or removed it
    // by then.
    auto notify = [this, alive] {
      if (alive.alive() && mounted() && view().onLoaded) view().onLoaded();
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
  // Made once and reused by every build, so handleAction reads the same object that the mounted
  // anchor updates.
  std::shared_ptr<ChromeContentPosition> position_ = std::make_shared<ChromeContentPosition>();
  base::StreamSubscription markupSubscription_;
  base::Lifetime alive_;
};

// Adds a surface before visiting its children, so an outer surface precedes those nested in it.
// The pointers refer to live states and must not be kept after those are unmounted.
void collectSurfaces(quillon::Element& element, std::vector<const ChromeSurfaceFacts*>& into) {
  if (auto* facts = dynamic_cast<const ChromeSurfaceFacts*>(element.stateOrNull())) into.push_back(facts);
  element.visitChildren([&](quillon::Element& child) { collectSurfaces(child, into); });
}

}  // namespace

std::unique_ptr<quillon::State> ChromeSurface::createState() const {
  return std::make_unique<ChromeSurfaceState>();
}

std::vector<const ChromeSurfaceFacts*> chromeSurfacesUnder(quillon::Element& root) {
  std::vector<const ChromeSurfaceFacts*> surfaces;
  collectSurfaces(root, surfaces);
  return surfaces;
}

}  // namespace tovik::editor
