/*
 * Keeps at most one render error per box and tells the host's hooks about it in post-frame
 * callbacks. Each callback looks at the shared state again when it runs, so it reports what holds
 * after the frame, not what held when it was queued.
 */
#include "render/renders/tovik_render_error_boundary.h"

#include <cmath>

#include "base/async/exception_text.h"
#include "quillon/painting/canvas.h"
#include "quillon/rendering/box_constraints.h"
#include "quillon/rendering/render_object.h"
#include "quillon/views/binding.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"

namespace tovik::render {
namespace {

// Without a binding the callback is dropped: the error is still latched, but no hook hears of it.
void errorBoundaryAfterFrame(std::function<void()> callback) {
  if (quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance()) {
    binding->scheduler().addPostFrameCallback([callback = std::move(callback)](quillon::FrameDuration) { callback(); });
  }
}

}  // namespace

TovikRenderErrorBoundary::TovikRenderErrorBoundary() : state_(std::make_shared<State>()) {}
TovikRenderErrorBoundary::~TovikRenderErrorBoundary() = default;

bool TovikRenderErrorBoundary::latchRenderError(const std::exception_ptr& error, const std::string& name) {
  // The first error wins; later ones are ignored until clearRenderError().
  if (state_->latched) return false;
  state_->latched = true;
  TovikErrorInfo info;
  info.elementName = name;
  info.message = base::exceptionText(error);
  info.error = error;
  state_->info = std::move(info);
  errorBoundaryAfterFrame([weak = std::weak_ptr<State>(state_)] {
    std::shared_ptr<State> state = weak.lock();
    // An error cleared within the same frame is not reported.
    if (!state || !state->latched || !state->info) return;
    // The hook is looked up when the callback runs, so one installed since the error was latched
    // is the one called.
    if (tovikRenderHost().build.onError) tovikRenderHost().build.onError(*state->info);
  });
  return true;
}

void TovikRenderErrorBoundary::clearRenderError() {
  if (!state_->latched) return;
  state_->latched = false;
  state_->info.reset();
  errorBoundaryAfterFrame([weak = std::weak_ptr<State>(state_)] {
    std::shared_ptr<State> state = weak.lock();
    if (!state || state->latched) return;
    if (tovikRenderHost().build.onErrorCleared) tovikRenderHost().build.onErrorCleared();
  });
}

quillon::Size TovikRenderErrorBoundary::renderPlaceholderSize(const quillon::BoxConstraints& constraints) {
  const quillon::Size largest = constraints.biggest();
  const bool finite = std::isfinite(largest.width) && std::isfinite(largest.height);
  // With 0..200 by 0..100 the placeholder is 200 by 100; with an unbounded height it shrinks to
  // the minimum on both axes.
  return constraints.constrain(finite ? largest : quillon::Size());
}

void TovikRenderErrorBoundary::paintRenderPlaceholder(quillon::PaintingContext& context, quillon::Offset offset,
                                                      quillon::Size size) {
  // Written as a negated test so that a NaN size is skipped as well as an empty one.
  if (!(size.width > 0 && size.height > 0)) return;
  context.canvas().drawRect(quillon::Rect::fromOffsetSize(offset, size),
                            quillon::Paint::fill(quillon::Color(kTovikRenderPlaceholderColor)));
}

}  // namespace tovik::render
