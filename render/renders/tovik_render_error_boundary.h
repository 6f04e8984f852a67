#pragma once

// What the canvas render boxes share for their own failures: an error thrown while components
// lay out or paint is latched once, the box shows a faint red placeholder, and the host's hooks
// hear of it (and of its clearing) only after the frame.

#include <exception>
#include <memory>
#include <optional>
#include <string>

#include "quillon/foundation/geometry.h"
#include "render/pipeline/build/tovik_error_info.h"

namespace quillon {
class PaintingContext;
struct BoxConstraints;
}  // namespace quillon

namespace tovik::render {

inline constexpr std::uint32_t kTovikRenderPlaceholderColor = 0x14FF3B30;

class TovikRenderErrorBoundary {
 public:
  TovikRenderErrorBoundary();
  virtual ~TovikRenderErrorBoundary();

  bool renderErrorLatched() const { return state_->latched; }
  const std::optional<TovikErrorInfo>& renderErrorInfo() const { return state_->info; }

  // False when an error is already latched; otherwise latches it and reports it after the frame.
  bool latchRenderError(const std::exception_ptr& error, const std::string& name);
  // Clears a latched error; the cleared hook hears of it after the frame, unless the box has
  // latched again by then.
  void clearRenderError();
  // As large as the constraints allow when that is finite, else their minimum.
  static quillon::Size renderPlaceholderSize(const quillon::BoxConstraints& constraints);
  static void paintRenderPlaceholder(quillon::PaintingContext& context, quillon::Offset offset, quillon::Size size);

 private:
  struct State {
    bool latched = false;
    std::optional<TovikErrorInfo> info;
  };
  // Post-frame callbacks hold it weakly, so a box gone by then reports nothing.
  std::shared_ptr<State> state_;
};

}  // namespace tovik::render
