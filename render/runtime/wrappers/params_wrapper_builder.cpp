#include "render/runtime/wrappers/params_wrapper_builder.h"

#include <exception>

#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/frame_scheduling.h"
#include "render/runtime/wrappers/sliver_box_adapter.h"

namespace tovik::render {
namespace {

// The error view hook's view of a builder that failed, or null when no hook is set.
quillon::ViewRef errorViewFor(const TovikParamsWrapperOptions& options, std::string message,
                              std::exception_ptr error) {
  if (!tovikRenderHost().build.errorViewBuilder) return nullptr;
  TovikErrorInfo info;
  info.elementName = options.elementName.value_or("element");
  info.message = std::move(message);
  info.error = std::move(error);
  info.sourceFile = options.sourceFile;
  info.sourceOffset = options.sourceOffset;
  return tovikRenderHost().build.errorViewBuilder(info);
}

// Whether the wrapper was given its element and that element is gone.
bool elementGone(const TovikParamsWrapperOptions& options) {
  const std::weak_ptr<language::TovikElement> none;
  const bool given = options.element.owner_before(none) || none.owner_before(options.element);
  return given && options.element.expired();
}

bool sameListenables(const std::vector<TovikListenablePtr>& a, const std::vector<TovikListenablePtr>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i] != b[i]) return false;
  }
  return true;
}

class ParamsWrapperBuilderState : public quillon::StateOf<ParamsWrapperBuilder> {
 public:
  ParamsWrapperBuilderState() : alive_(std::make_shared<ParamsWrapperBuilderState*>(this)) {
    std::weak_ptr<ParamsWrapperBuilderState*> weak = alive_;
    // One stable function per state, so that the same listener can be removed later.
    listener_ = language::makeTovikListener([weak] {
      if (auto self = weak.lock()) (*self)->onUpdateSubscription();
    });
  }

  void initState() override { subscribe(view().options()); }

  void didUpdateView(const quillon::View& oldView) override {
    const TovikParamsWrapperOptions& old = static_cast<const ParamsWrapperBuilder&>(oldView).options();
    const TovikParamsWrapperOptions& now = view().options();
    if (old.params == now.params && sameListenables(old.extraListenables, now.extraListenables)) return;
    unsubscribe(old);
    subscribe(now);
  }

  void dispose() override {
    unsubscribe(view().options());
    alive_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    // A change heard just before the document was parsed again marks this view, which the new
    // document's views replace later in the frame (those under a layout builder, at its layout):
    // until then it keeps what it shows, so the subtree keeps its state and nothing is reported.
    if (elementGone(view().options())) return shown_ ? shown_ : degrade(nullptr);
    shown_ = buildShown();
    return shown_;
  }

 private:
  void subscribe(const TovikParamsWrapperOptions& options) {
    if (options.params) options.params->addListener(listener_);
    for (const TovikListenablePtr& listenable : options.extraListenables) {
      if (listenable) listenable->addListener(listener_);
    }
  }

  void unsubscribe(const TovikParamsWrapperOptions& options) {
    if (options.params) options.params->removeListener(listener_);
    for (const TovikListenablePtr& listenable : options.extraListenables) {
      if (listenable) listenable->removeListener(listener_);
    }
  }

  void onUpdateSubscription() {
    if (!mounted()) return;
    if (tovikInLayoutOrPaint() && !tovikInFrameBuild()) {
      // A rebuild requested while the frame lays out and paints waits until the frame is over;
      // one requested while it builds (a data element publishing) joins this frame's build.
      std::weak_ptr<ParamsWrapperBuilderState*> weak = alive_;
      tovikAfterFrame([weak] {
        if (auto self = weak.lock()) (*self)->setState();
      });
      return;
    }
    setState();
  }

  quillon::ViewRef buildShown() const {
    const TovikParamsWrapperOptions& options = view().options();
    try {
      if (quillon::ViewRef built = options.build ? options.build(options.params) : nullptr) return built;
      return degrade(errorViewFor(options, kTovikBuilderReturnedNoWidget, nullptr));
    } catch (const std::exception& error) {
      return degrade(errorViewFor(options, error.what(), std::current_exception()));
    } catch (...) {
      return degrade(errorViewFor(options, "unknown error", std::current_exception()));
    }
  }

  quillon::ViewRef degrade(quillon::ViewRef errorView) const {
    quillon::ViewRef shown = errorView ? std::move(errorView) : tovikEmptyBox();
    if (view().options().sliverness == TovikSliverness::sliver)
      return quillon::makeView<SliverBoxAdapter>(shown);
    return shown;
  }

  language::TovikListener listener_;
  // What the last build showed: the builder's view or the error view.
  quillon::ViewRef shown_;
  // Listeners and after-frame callbacks may outlive the state; they reach it only through this.
  std::shared_ptr<ParamsWrapperBuilderState*> alive_;
};

}  // namespace

std::unique_ptr<quillon::State> ParamsWrapperBuilder::createState() const {
  return std::make_unique<ParamsWrapperBuilderState>();
}

quillon::ViewRef makeTovikParamsWrapper(TovikParamsWrapperOptions options) {
  return quillon::makeView<ParamsWrapperBuilder>(std::move(options));
}

}  // namespace tovik::render
