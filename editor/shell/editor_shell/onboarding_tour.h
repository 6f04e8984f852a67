#pragma once

#include <functional>
#include <string>

#include "quillon/foundation/geometry.h"
#include "quillon/views/stateless_view.h"

namespace tovik::editor {

// Where the tour card goes for a target in a window of the given size: below the target, above
// it when the bottom is too near, to its left when the target is near the right edge.
quillon::Offset tourCardPosition(const quillon::Rect& target, quillon::Size window);

// The tour overlay: the window darkened except a ringed spotlight around the target, and the
// step card. Taps on the darkened layer are swallowed.
class OnboardingTour : public quillon::StatelessView {
 public:
  static constexpr double kCardWidth = 300;

  OnboardingTour(quillon::Rect target, int step, int stepCount, std::string title, std::string text,
                 std::function<void()> onNext, std::function<void()> onSkip, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)),
        target(target),
        step(step),
        stepCount(stepCount),
        title(std::move(title)),
        text(std::move(text)),
        onNext(std::move(onNext)),
        onSkip(std::move(onSkip)) {}
  quillon::Rect target;
  int step;
  int stepCount;
  std::string title;
  std::string text;
  std::function<void()> onNext;
  std::function<void()> onSkip;
  bool isLast() const { return step + 1 >= stepCount; }
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

}  // namespace tovik::editor
