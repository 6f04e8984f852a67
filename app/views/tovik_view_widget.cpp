#include "app/views/tovik_view_widget.h"

#include "app/views/tovik_view_bloc.h"
#include "base/async/stream_subscription.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/views/element.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/wrappers/tovik_builder.h"

namespace tovik::app {
namespace {

class TovikViewWidgetState : public quillon::StateOf<TovikViewWidget> {
 public:
  void didUpdateView(const quillon::View& oldView) override {
    if (static_cast<const TovikViewWidget&>(oldView).path != view().path) closeBloc();
  }
  void dispose() override { closeBloc(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    if (!bloc_) openBloc(context);
    return quillon::makeView<TovikViewBlocScope>(bloc_, content());
  }

 private:
  void openBloc(quillon::BuildContext& context) {
    bloc_ = TovikViewBloc::create(TovikViewBlocScope::maybeOf(context), view().path, TovikViewBloc::chooseViewLoader());
    subscription_ = bloc_->stream().listen([this](const TovikViewState&) {
      if (mounted()) setState();
    });
  }
  void closeBloc() {
    subscription_.cancel();
    if (bloc_) bloc_->close();
    bloc_.reset();
  }

  quillon::ViewRef content() const {
    if (bloc_->rootElement()) {
      return quillon::makeView<render::TovikBuilder>(bloc_->rootElement(),
                                                     &render::TovikRegister::defaultRegister(),
                                                     render::tovikRenderHost().ambient.runtimeScope);
    }
    const TovikViewState& state = bloc_->state();
    switch (state.kind) {
      case TovikViewState::Kind::error:
        return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>(state.message));
      case TovikViewState::Kind::loaded:
        return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Text>(kPageNotLoaded));
      default:
        return quillon::makeView<quillon::Center>(quillon::makeView<quillon::CircularProgressIndicator>());
    }
  }

  std::shared_ptr<TovikViewBloc> bloc_;
  base::StreamSubscription subscription_;
};

}  // namespace

std::unique_ptr<quillon::State> TovikViewWidget::createState() const { return std::make_unique<TovikViewWidgetState>(); }

std::shared_ptr<TovikViewBloc> TovikViewBlocScope::maybeOf(quillon::BuildContext& context) {
  const TovikViewBlocScope* scope = context.getInheritedViewOfExactType<TovikViewBlocScope>();
  return scope ? scope->bloc : nullptr;
}

}  // namespace tovik::app
