/*
 * Parses a document, binds it to a runtime scope and variant pins, builds it inside a repaint
 * boundary and reports the tree read back from the render objects. Control runs from parse to
 * finishParse, scheduleCollects and collect; a new source, path, pin or scope starts at the parse,
 * a new brightness or locale at the collects. An error from parsing or binding is shown as text in
 * place of the artboard.
 */
#include "editor/edit_canvas/in_process_artboard.h"

#include <chrono>

#include "base/async/exception_text.h"
#include "base/async/lifetime.h"
#include "base/loop/timer.h"
#include "editor/edit_canvas/artboard_register.h"
#include "editor/edit_canvas/artboard_tree.h"
#include "editor/edit_canvas/variant_pins.h"
#include "project/design/tovik_colors.h"
#include "quillon/rendering/render_box.h"
#include "quillon/views/binding.h"
#include "quillon/views/global_key.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "render/pipeline/build/tovik_element_cache.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"
#include "render/runtime/wrappers/tovik_builder.h"
#include "render/scaling/tovik_design_surface.h"

namespace tovik::editor {

namespace {

using ArtboardParsed = std::function<void(language::TovikRootElementPtr, std::exception_ptr)>;

// Hands `done` either a root or an exception, so success and failure share one way back. The
// strings and the loader are taken by value because the coroutine can outlive the caller's
// arguments. `done` is called outside the try block, so an exception of its own is not taken for a
// parse error.
base::Future<void> artboardAwaitParse(std::string source, std::string path, language::TovikImportLoader loader,
                                      ArtboardParsed done) {
  language::TovikRootElementPtr root;
  std::exception_ptr error;
  try {
    root = co_await language::TovikElementParser::asyncFromString(std::move(source), std::move(path),
                                                                  std::move(loader));
  } catch (...) {
    error = std::current_exception();
  }
  done(std::move(root), error);
}

class InProcessArtboardState : public quillon::StateOf<InProcessArtboard> {
 public:
  void initState() override {
    register_ = view().artboardRegister ? view().artboardRegister
                                        : std::shared_ptr<render::TovikRegister>(makeArtboardRegister());
    parse();
  }

  void didUpdateView(const quillon::View& oldView) override {
    const auto& old = static_cast<const InProcessArtboard&>(oldView);
    const InProcessArtboard& now = view();
    // Scope and pins are applied to the parsed root itself, so a change of either needs a fresh
    // root as well.
    if (now.source != old.source || now.path != old.path || now.pin != old.pin || now.scopeKey != old.scopeKey) {
      parse();
    } else if (now.brightness != old.brightness || now.locale != old.locale) {
      scheduleCollects();
    }
  }

  void dispose() override {
    // Callbacks still on their way hold `this`; once the lifetime has ended they return without
    // using it.
    alive_.end();
    cancelCollects();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const project::TovikColors& colors = project::TovikColors::light;
    if (error_) {
      quillon::TextStyle style;
      style.color = quillon::Color(colors.error);
      return quillon::makeView<quillon::ColoredBox>(quillon::Color(colors.errorSoft),
                                                    quillon::makeView<quillon::Text>(*error_, style));
    }
    if (!root_) return quillon::makeView<quillon::SizedBox>(0, 0);
    return quillon::makeView<quillon::RepaintBoundary>(
        quillon::makeView<render::TovikDesignSurface>(quillon::makeView<render::TovikBuilder>(root_, register_.get())),
        boundaryKey_);
  }

 private:
  // Parses the current document; a result for inputs that have changed since is dropped.
  void parse() {
    const std::string source = view().source;
    const std::string path = view().path;
    if (!view().importLoader) {
      language::TovikRootElementPtr root;
      std::exception_ptr error;
      try {
        root = language::TovikElementParser::fromString(source, nullptr, nullptr, path);
      } catch (...) {
        error = std::current_exception();
      }
      finishParse(source, path, std::move(root), error);
      return;
    }
    const base::LifetimeToken alive = alive_.token();
    parsing_ = artboardAwaitParse(
        source, path, *view().importLoader,
        [this, alive, source, path](language::TovikRootElementPtr root, std::exception_ptr error) {
          // Loading imports can outlast this state, so the token is asked before `this` is used.
          if (alive.alive()) finishParse(source, path, std::move(root), error);
        });
  }

  void finishParse(const std::string& source, const std::string& path, language::TovikRootElementPtr root,
                   std::exception_ptr error) {
    // Parses can overlap, and the result for an older text must not replace a newer one. Pin and
    // scope need no comparison: they are read from the view below, so whichever parse of the
    // current text finishes gets the current ones.
    if (!mounted() || view().source != source || view().path != path) return;
    if (!error) {
      try {
        bindScope(*root);
        if (view().pin) applyVariantPins(*root, view().pin->pins);
      } catch (...) {
        error = std::current_exception();
      }
    }
    if (error) {
      root_.reset();
      error_ = base::exceptionText(error);
    } else {
      root_ = std::move(root);
      error_.reset();
    }
    // Forgotten so that the first tree after a parse is reported even if it equals the last one.
    lastTreeHash_.reset();
    setState();
    scheduleCollects();
  }

  void bindScope(language::TovikRootElement& root) {
    render::TovikElementCache::setScopeKey(root, view().scopeKey);
    render::TovikRuntimeScopePtr scope = render::tovikScopeOf(view().scopeKey);
    if (scope && scope->ambientScope) {
      std::shared_ptr<render::TovikAmbientScope> ambient = scope->ambientScope;
      // The resolver shares ownership of the ambient scope, which therefore lives at least as long
      // as this resolver.
      root.resolver = [ambient](const std::string& name) { return ambient->resolve(name); };
    } else {
      root.resolver = nullptr;
    }
  }

  void scheduleCollects() {
    // Starting over keeps one series at a time: a change 200 ms after a parse drops the collects
    // due at 300, 600, 1000 and 1600 and begins again at 0.
    cancelCollects();
    const base::LifetimeToken alive = alive_.token();
    for (int delay : kArtboardCollectDelaysMs) {
      timers_.emplace_back(std::chrono::milliseconds(delay), [this, alive] {
        auto* binding = quillon::WidgetsQuillonBinding::instance();
        if (!binding || alive.ended()) return;
        // The tree is read after a frame, when layout has settled the sizes it reports.
        binding->scheduler().addPostFrameCallback([this, alive](quillon::FrameDuration) {
          if (alive.alive()) collect();
        });
      });
    }
  }

  void cancelCollects() { timers_.clear(); }

  void collect() {
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    // A missing root, element or size ends this attempt quietly; a later delay of the series may
    // find them.
    if (!mounted() || !binding || !root_) return;
    quillon::Element* element = binding->buildOwner().elementForGlobalKey(boundaryKey_);
    if (!element) return;
    auto* box = dynamic_cast<quillon::RenderBox*>(element->findRenderObject());
    if (!box || !box->attached() || !box->hasSize()) return;
    std::vector<InspectorTreeNode> tree;
    try {
      tree = collectArtboardTree(*box, view().source, view().path);
    } catch (const std::exception&) {
      return;
    }
    const quillon::Size size = box->size();
    const std::size_t hash = artboardTreeHash(tree, size.width, size.height);
    // One parse leads to six collects, but the callback hears of a tree only if it or its size
    // differs from the last one reported. Six equal trees give one call.
    if (lastTreeHash_ == hash) return;
    lastTreeHash_ = hash;
    if (view().onTree) view().onTree(tree, size);
  }

  base::Lifetime alive_;
  quillon::KeyRef boundaryKey_ = std::make_shared<quillon::GlobalKey>("artboard");
  std::shared_ptr<render::TovikRegister> register_;
  language::TovikRootElementPtr root_;
  std::optional<std::string> error_;
  std::vector<base::Timer> timers_;
  base::Future<void> parsing_;
  std::optional<std::size_t> lastTreeHash_;
};

}  // namespace

std::unique_ptr<quillon::State> InProcessArtboard::createState() const {
  return std::make_unique<InProcessArtboardState>();
}

}  // namespace tovik::editor
