/*
 * Draws one step of the onboarding tour: a scrim with a hole around the target, and a card with
 * the step count, title, text, dots and buttons. build() prepares the card and colours first, then
 * leaves placement to a LayoutBuilder, because the window size is known only at layout. There
 * tourCardPosition works from the bare target, while the painter gets the enlarged spotlight. The
 * view keeps no progress of its own; taps only call onNext or onSkip.
 */
#include "editor/shell/editor_shell/onboarding_tour.h"

#include <algorithm>

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/painting/canvas.h"
#include "quillon/painting/vector_path.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"

namespace tovik::editor {
namespace {

// Used only for placement. The card gets no fixed height and sizes to its content, so this figure
// has to be kept near its real height.
constexpr double kTourCardHeight = 210;
constexpr double kTourMargin = 12;
constexpr double kTourGap = 14;
constexpr double kTourSpotlightSpread = 8;
constexpr double kTourSpotlightRadius = 12;

// Works on UTF-8 bytes. U+0430 is D0 B0 and becomes D0 90 by subtracting 0x20; U+0440 is D1 80 and
// becomes D0 A0, so there the lead byte changes as well. Each pair stays two bytes long.
std::string tourUpperCased(std::string text) {
  // ASCII and the Cyrillic letters of the two languages' eyebrow words.
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = text[i];
    if (c >= 'a' && c <= 'z') {
      out += char(c - 'a' + 'A');
    } else if (c == 0xD0 && i + 1 < text.size() && (unsigned char)text[i + 1] >= 0xB0 && (unsigned char)text[i + 1] <= 0xBF) {
      out += char(0xD0);
      out += char((unsigned char)text[i + 1] - 0x20);
      // The second byte is already written, so the loop must step over it.
      ++i;
    } else if (c == 0xD1 && i + 1 < text.size() && (unsigned char)text[i + 1] >= 0x80 && (unsigned char)text[i + 1] <= 0x8F) {
      out += char(0xD0);
      out += char((unsigned char)text[i + 1] + 0x20);
      ++i;
    } else {
      // Bytes outside these ranges are copied as they are, which leaves other UTF-8 sequences
      // intact.
      out += char(c);
    }
  }
  return out;
}

// Darkens everything but the rounded spotlight, then draws a soft glow and a ring around it.
class TourSpotlightPainter : public quillon::CustomPainter {
 public:
  TourSpotlightPainter(quillon::Rect spotlight, quillon::Color scrim, quillon::Color ring)
      : spotlight_(spotlight), scrim_(scrim), ring_(ring) {}
  void paint(quillon::Canvas& canvas, quillon::Size size) override {
    const auto hole = quillon::RRect::fromRectAndRadius(spotlight_, quillon::Radius::circular(kTourSpotlightRadius));
    quillon::Path dark;
    // With even-odd filling, a point inside both the rectangle and the rounded hole counts twice
    // and stays unpainted; that is what cuts the spotlight out of the scrim.
    dark.fillType = quillon::PathFillType::evenOdd;
    dark.addRect({0, 0, size.width, size.height});
    dark.addRRect(hole);
    canvas.drawPath(dark, quillon::Paint::fill(scrim_));
    // Drawn before the thin line, so the sharp ring lies on top of the blur.
    quillon::Paint glow;
    glow.style = quillon::PaintingStyle::stroke;
    glow.strokeWidth = 6;
    glow.color = ring_.withOpacity(0.35);
    glow.maskBlurSigma = 8;
    canvas.drawRRect(hole, glow);
    quillon::Paint line;
    line.style = quillon::PaintingStyle::stroke;
    line.strokeWidth = 2;
    line.color = ring_;
    canvas.drawRRect(hole, line);
  }
  bool shouldRepaint(const quillon::CustomPainter& old) const override {
    // A painter of another type gives null here and forces a repaint.
    const auto* o = dynamic_cast<const TourSpotlightPainter*>(&old);
    return !o || o->spotlight_ != spotlight_ || o->scrim_ != scrim_ || o->ring_ != ring_;
  }

 private:
  quillon::Rect spotlight_;
  quillon::Color scrim_;
  quillon::Color ring_;
};

// `step` counts from zero. The active dot is 18 wide and the others 7, so four steps take 18 + 3 *
// 7 + 3 * 5 = 54. The radius is half the height, which rounds the ends fully.
quillon::ViewRef tourDots(int step, int count, const project::TovikColors& colors) {
  quillon::ViewList dots;
  for (int i = 0; i < count; ++i) {
    const bool active = i == step;
    dots.push_back(studio_style::box(std::make_shared<quillon::SizedBox>(active ? 18.0 : 7.0, 7.0),
                                     {.fill = active ? colors.primary : colors.border, .radius = 3.5}));
  }
  quillon::FlexConfig config;
  config.spacing = 5;
  return quillon::makeView<quillon::Row>(dots, config);
}

quillon::ViewRef tourTapTarget(quillon::ViewRef child, std::function<void()> onTap) {
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(child));
  // Opaque, so the empty space between the letters and around the label takes the tap too.
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = std::move(onTap);
  return detector;
}

}  // namespace

quillon::Offset tourCardPosition(const quillon::Rect& target, quillon::Size window) {
  const double w = window.width;
  const double h = window.height;
  // The inner max matters in a narrow window: std::clamp needs an upper bound that is not below
  // the lower one.
  double left = std::clamp(target.left, kTourMargin, std::max(w - OnboardingTour::kCardWidth - kTourMargin, kTourMargin));
  double top = target.bottom + kTourGap;
  // Prefers below the target and moves above it when the card would not fit. In a window 800 high,
  // a target from 660 to 700 gives 714, and 714 + 210 exceeds 800, so top becomes 660 - 210 - 14 =
  // 436.
  if (top + kTourCardHeight > h) top = std::max(target.top - kTourCardHeight - kTourGap, kTourMargin);
  // Near the right edge the card goes to the left of the target, replacing both values from above.
  // In a window 1200 wide this applies when target.left is over 840.
  if (target.left > w - 360) {
    left = std::max(target.left - OnboardingTour::kCardWidth - kTourGap, kTourMargin);
    // Aligned with the target's top but kept inside the window: at a height of 800 a target top of
    // 700 is held at 800 - 210 - 12 = 578.
    top = std::clamp(target.top, kTourMargin, std::max(h - kTourCardHeight - kTourMargin, kTourMargin));
  }
  return {left, top};
}

quillon::ViewRef OnboardingTour::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const auto& texts = editor_ui::EditorLocalizations::of(context);
  // The zero-based step is shown from one, so step 0 of 4 reads as 1 and 4.
  const std::string eyebrow = tourUpperCased(texts.tourStep() + " " + std::to_string(step + 1) + " " + texts.tourOf() +
                                             " " + std::to_string(stepCount));
  const std::uint32_t onFill = colors.inkOnPrimary();
  // Only the label differs on the last step. The button still calls onNext, so the owner has to
  // end the tour there.
  auto primary = studio_style::box(
      quillon::makeView<quillon::Center>(
          studio_style::label(isLast() ? texts.tourDone() : texts.tourNext(), 12, onFill, true)),
      {.fill = colors.primary, .radius = 6});
  primary->height = 30;
  primary->padding = quillon::EdgeInsets::symmetric(14, 0);
  quillon::FlexConfig row;
  row.spacing = 10;
  row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  // The expanded dots take the free width and push the two buttons to the far end.
  quillon::ViewList controls = {
      quillon::makeView<quillon::Expanded>(tourDots(step, stepCount, colors)),
      tourTapTarget(studio_style::label(texts.tourSkip(), 12, colors.textMuted), onSkip),
      tourTapTarget(primary, onNext),
  };
  quillon::FlexConfig column;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.spacing = 8;
  auto card = studio_style::box(
      quillon::makeView<quillon::Column>(
          quillon::ViewList{studio_style::label(eyebrow, 10, colors.primary, true),
                            studio_style::label(title, 16, colors.textPrimary, true),
                            studio_style::paragraph(text, 12, colors.textMuted),
                            quillon::makeView<quillon::Row>(controls, row)},
          column),
      {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 12});
  card->padding = quillon::EdgeInsets::all(16);
  // tourCardPosition reckons with this same width; a different one here would break its edge
  // checks.
  card->width = kCardWidth;

  // Grows the target by 8 on each side. The card keeps a gap of 14 from the bare target, so 6
  // remain between it and the spotlight's edge.
  const quillon::Rect spotlight = target.inflate(kTourSpotlightSpread);
  const quillon::Color scrim = studio_style::color(colors.scrim);
  const quillon::Color ring = studio_style::color(colors.primary);
  // A local copy for the lambda. Naming the member `target` there would capture `this`, and the
  // builder may run after this view is gone.
  const quillon::Rect unspread = target;
  return quillon::makeView<quillon::LayoutBuilder>(
      [=](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        const quillon::Offset at = tourCardPosition(unspread, {constraints.maxWidth, constraints.maxHeight});
        auto paint = std::make_shared<quillon::CustomPaint>(std::make_shared<TourSpotlightPainter>(spotlight, scrim, ring),
                                                            quillon::SizedBox::expand());
        // Covers the whole window and takes taps with an empty handler, so neither the scrim nor
        // the highlighted target passes them to what lies below.
        auto swallow = std::make_shared<quillon::GestureDetector>(paint);
        swallow->behavior = quillon::HitTestBehavior::opaque;
        swallow->onTap = [] {};
        quillon::StackParentData place;
        place.left = at.dx;
        place.top = at.dy;
        // The card comes after the scrim in the list, so it is painted over it and its buttons are
        // hit first.
        return quillon::makeView<quillon::Stack>(
            quillon::ViewList{quillon::Positioned::fill(swallow), quillon::makeView<quillon::Positioned>(place, card)},
            quillon::AlignmentDirectional::topStart(), quillon::StackFit::expand);
      });
}

}  // namespace tovik::editor
