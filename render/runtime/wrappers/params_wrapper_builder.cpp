#include "render/runtime/wrappers/params_wrapper_builder.h"

#include <exception>

#include "render/pipeline/build/tovik_build_pipeline.h"
#include "render/pipeline/build/tovik_error_info.h"
#include "render/register/tovik_register.h"
#include "render/runtime/wrappers/frame_scheduling.h"
#include "render/runtime/wrappers/sliver_box_adapter.h"

namespace tovik::render {
namespace {

// The error view hook's view of a builder that failed, or null when no hook is set.
quillon::ViewRef errorViewFor(const TovikParamsWrapperSpec& spec, std::string message, std::exception_ptr error) {
  if (!TovikRegister::errorViewBuilder) return nullptr;
  TovikErrorInfo info;
  info.elementName = spec.elementName.value_or("element");
  info.message = std::move(message);
  info.error = std::move(error);
  info.sourceFile = spec.sourceFile;
  info.sourceOffset = spec.sourceOffset;
  return TovikRegister::errorViewBuilder(info);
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

  void initState() override { subscribe(view().spec()); }

  void didUpdateView(const quillon::View& oldView) override {
    const TovikParamsWrapperSpec& old = static_cast<const ParamsWrapperBuilder&>(oldView).spec();
    const TovikParamsWrapperSpec& now = view().spec();
    if (old.params == now.params && sameListenables(old.extraListenables, now.extraListenables)) return;
    unsubscribe(old);
    subscribe(now);
  }

  void dispose() override {
    unsubscribe(view().spec());
    alive_.reset();
  }

  quillon::ViewRef build(quillon::BuildContext&) override {
    const TovikParamsWrapperSpec& spec = view().spec();
    try {
      if (quillon::ViewRef built = spec.build ? spec.build(spec.params) : nullptr) return built;
      return degrade(errorViewFor(spec, kTovikBuilderReturnedNoWidget, nullptr));
    } catch (const std::exception& error) {
      return degrade(errorViewFor(spec, error.what(), std::current_exception()));
    } catch (...) {
      return degrade(errorViewFor(spec, "unknown error", std::current_exception()));
    }
  }

 private:
  void subscribe(const TovikParamsWrapperSpec& spec) {
    if (spec.params) spec.params->addListener(listener_);
    for (const TovikListenablePtr& listenable : spec.extraListenables) {
      if (listenable) listenable->addListener(listener_);
    }
  }

  void unsubscribe(const TovikParamsWrapperSpec& spec) {
    if (spec.params) spec.params->removeListener(listener_);
    for (const TovikListenablePtr& listenable : spec.extraListenables) {
      if (listenable) listenable->removeListener(listener_);
    }
  }

  void onUpdateSubscription() {
    if (!mounted()) return;
    if (tovikInLayoutOrPaint()) {
      // A rebuild requested while the frame lays out and paints waits until the frame is over.
      std::weak_ptr<ParamsWrapperBuilderState*> weak = alive_;
      tovikAfterFrame([weak] {
        if (auto self = weak.lock()) (*self)->setState();
      });
      return;
    }
    setState();
  }

  quillon::ViewRef degrade(quillon::ViewRef errorView) const {
    quillon::ViewRef shown = errorView ? std::move(errorView) : tovikEmptyBox();
    if (view().spec().sliverness == TovikSliverness::sliver) return quillon::makeView<SliverBoxAdapter>(shown);
    return shown;
  }

  language::TovikListener listener_;
  // Listeners and after-frame callbacks may outlive the state; they reach it only through this.
  std::shared_ptr<ParamsWrapperBuilderState*> alive_;
};

}  // namespace

std::unique_ptr<quillon::State> ParamsWrapperBuilder::createState() const {
  return std::make_unique<ParamsWrapperBuilderState>();
}

quillon::ViewRef makeTovikParamsWrapper(TovikParamsWrapperSpec spec) {
  return quillon::makeView<ParamsWrapperBuilder>(std::move(spec));
}

}  // namespace tovik::render
