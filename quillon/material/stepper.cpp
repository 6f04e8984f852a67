/*
 * Draws steps as marked circles with labels, either down a column with the open step's body under
 * its header, or as a row of headers with one body below. Each build creates a StepperLayout over
 * the stepper and theme and hands it to the vertical or horizontal function, which takes headers
 * and content from it and adds the connecting lines. Nothing is kept between builds: currentStep
 * decides what is open, and taps and button presses go straight to the owner's callbacks.
 */
#include "quillon/material/stepper.h"

#include <string>

#include "quillon/layout/intrinsic_box.h"
#include "quillon/material/control_glyph.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/text_button.h"
#include "quillon/theme/ink_well.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"

namespace quillon {
namespace {

constexpr double kCircleSize = 24;

ViewRef stepCircle(const Step& step, int index, bool open, const ThemeData& theme) {
  const ColorScheme& scheme = theme.colorScheme;
  // The open step is coloured as active even when its own isActive is false.
  const bool active = step.isActive || open;
  Color fill = active ? scheme.primary() : scheme.onSurface().withOpacity(0.38);
  // Error and disabled come after the active colour and replace it, so an open but disabled step
  // gets the faint fill, not the primary one.
  if (step.state == StepState::error) fill = scheme.error();
  if (step.state == StepState::disabled) fill = scheme.onSurface().withOpacity(0.12);
  const Color ink = step.state == StepState::error ? scheme.onError() : scheme.onPrimary();
  ViewRef mark;
  switch (step.state) {
    case StepState::indexed:
    case StepState::disabled:
      // Indexes count from zero but the circles from one: index 0 shows "1".
      mark =
          makeView<Text>(std::to_string(index + 1), theme.textTheme.bodySmall.merge(TextStyle{.color = ink}));
      break;
    case StepState::editing:
      mark = makeView<ControlGlyph>(ControlGlyphKind::edit, 16, ink);
      break;
    case StepState::complete:
      mark = makeView<ControlGlyph>(ControlGlyphKind::check, 16, ink);
      break;
    case StepState::error:
      mark = makeView<ControlGlyph>(ControlGlyphKind::exclamation, 16, ink);
      break;
  }
  BoxDecoration circle;
  circle.color = fill;
  circle.shape = BoxShape::circle;
  return makeView<SizedBox>(kCircleSize, kCircleSize, makeView<DecoratedBox>(circle, makeView<Center>(mark)));
}

ViewRef stepLabels(const Step& step, const ThemeData& theme) {
  const bool disabled = step.state == StepState::disabled;
  const Color color = step.state == StepState::error ? theme.colorScheme.error()
                      : disabled                     ? theme.colorScheme.onSurface().withOpacity(0.38)
                                                     : theme.colorScheme.onSurface();
  ViewList lines{
      makeView<DefaultTextStyle>(theme.textTheme.bodyLarge.merge(TextStyle{.color = color}), step.title)};
  // The subtitle keeps its own colour in every state; error and disabled recolour the title alone.
  if (step.subtitle) {
    lines.push_back(makeView<DefaultTextStyle>(
        theme.textTheme.bodySmall.merge(TextStyle{.color = theme.colorScheme.onSurfaceVariant()}),
        step.subtitle));
  }
  FlexConfig column;
  column.mainAxisSize = MainAxisSize::min;
  column.crossAxisAlignment = CrossAxisAlignment::start;
  return makeView<Column>(std::move(lines), column);
}

// Holds references to the stepper and theme, so it may be used only during the build that made it.
// Closures that run later must copy what they need, as header does with the tap handler and the
// index.
class StepperLayout {
 public:
  StepperLayout(const Stepper& stepper, const ThemeData& theme) : s_(stepper), theme_(theme) {}

  ViewRef header(int index) const {
    // There is no bounds check here or in content: callers must pass an index from 0 to the number
    // of steps minus one.
    const Step& step = s_.steps[static_cast<std::size_t>(index)];
    FlexConfig row;
    // In a row of headers each takes only the width it needs, leaving the rest to the lines
    // between them; in a column the header spans the full width, and so does its tap area.
    row.mainAxisSize = s_.type == StepperType::horizontal ? MainAxisSize::min : MainAxisSize::max;
    ViewRef content = makeView<Padding>(
        EdgeInsets::all(s_.type == StepperType::horizontal ? 8 : 24),
        makeView<Row>(ViewList{stepCircle(step, index, index == s_.currentStep, theme_),
                               makeView<SizedBox>(12.0, std::nullopt), stepLabels(step, theme_)},
                      row));
    // Without a handler, or for a disabled step, the header is returned bare and doesn't react to
    // taps.
    if (!s_.onStepTapped || step.state == StepState::disabled) return content;
    auto ink = std::make_shared<InkWell>(content);
    ink->onTap = [tapped = s_.onStepTapped, index] { tapped(index); };
    return ink;
  }

  // The callbacks carry no step index, so the owner has to apply them to the step it has open.
  ViewRef controls() const {
    auto next = std::make_shared<FilledButton>(makeView<Text>("Continue"));
    next->onPressed = s_.onStepContinue;
    auto cancel = std::make_shared<TextButton>(makeView<Text>("Cancel"));
    cancel->onPressed = s_.onStepCancel;
    return makeView<Padding>(EdgeInsets::fromLTRB(0, 16, 0, 0),
                             makeView<Row>(ViewList{next, makeView<SizedBox>(8.0, std::nullopt), cancel}));
  }

  ViewRef content(int index) const {
    FlexConfig column;
    column.mainAxisSize = MainAxisSize::min;
    column.crossAxisAlignment = CrossAxisAlignment::start;
    // A step without content still gets its buttons, under an empty box.
    ViewRef body = s_.steps[static_cast<std::size_t>(index)].content;
    return makeView<Column>(ViewList{body ? body : SizedBox::shrink(), controls()}, column);
  }

  bool isOpen(int index) const { return index == s_.currentStep; }

 private:
  const Stepper& s_;
  const ThemeData& theme_;
};

// Adds two parts per step: the header, then a row with the connecting line and the body. The row
// is inset by 36, which is the header's padding of 24 plus half the circle's 24, so the line
// starts under the circle's centre.
ViewRef verticalStepper(const Stepper& stepper, const StepperLayout& layout, const ThemeData& theme) {
  ViewList parts;
  const int count = static_cast<int>(stepper.steps.size());
  for (int i = 0; i < count; ++i) {
    parts.push_back(layout.header(i));
    // The last step has no line but keeps an empty box of the same width, so its body lines up
    // with the others.
    const bool last = i + 1 == count;
    // The line from one circle down to the next, with the open step's content beside it.
    ViewRef line = last ? makeView<SizedBox>(1.0, std::nullopt)
                        : makeView<SizedBox>(1.0, std::nullopt,
                                             makeView<ColoredBox>(theme.colorScheme.outlineVariant()));
    // A closed step still gets a gap of 24 so that the line has some length; the last one needs
    // none.
    ViewRef body = layout.isOpen(i)
                       ? makeView<Padding>(EdgeInsets::fromLTRB(36, 0, 24, 24), layout.content(i))
                       : makeView<SizedBox>(std::nullopt, last ? 0.0 : 24.0);
    FlexConfig row;
    // Stretch makes the line as tall as the body. It needs a bounded height, which the column
    // doesn't give its children, so IntrinsicHeight supplies one from the row's content.
    row.crossAxisAlignment = CrossAxisAlignment::stretch;
    parts.push_back(makeView<Padding>(
        EdgeInsets::fromLTRB(36, 0, 0, 0),
        makeView<IntrinsicHeight>(makeView<Row>(ViewList{line, makeView<Expanded>(body)}, row))));
  }
  FlexConfig column;
  column.mainAxisSize = MainAxisSize::min;
  column.crossAxisAlignment = CrossAxisAlignment::stretch;
  return makeView<Column>(std::move(parts), column);
}

ViewRef horizontalStepper(const Stepper& stepper, const StepperLayout& layout, const ThemeData& theme) {
  ViewList headers;
  const int count = static_cast<int>(stepper.steps.size());
  for (int i = 0; i < count; ++i) {
    // A line goes before each header but the first, so three steps give header, line, header,
    // line, header. The lines share the spare width.
    if (i > 0) {
      headers.push_back(makeView<Expanded>(
          makeView<SizedBox>(std::nullopt, 1.0, makeView<ColoredBox>(theme.colorScheme.outlineVariant()))));
    }
    headers.push_back(layout.header(i));
  }
  FlexConfig column;
  column.mainAxisSize = MainAxisSize::min;
  column.crossAxisAlignment = CrossAxisAlignment::stretch;
  ViewList parts{makeView<Padding>(EdgeInsets::symmetric(16, 0), makeView<Row>(std::move(headers)))};
  // Guards the unchecked lookup in content. With currentStep at -1, or equal to the count, the
  // headers stand alone, without body or buttons. The vertical form needs no such check, as its
  // loop simply never matches.
  if (stepper.currentStep >= 0 && stepper.currentStep < count) {
    parts.push_back(makeView<Padding>(EdgeInsets::all(24), layout.content(stepper.currentStep)));
  }
  return makeView<Column>(std::move(parts), column);
}

}  // namespace

ViewRef Stepper::build(BuildContext& context) const {
  const ThemeData& theme = Theme::of(context);
  const StepperLayout layout(*this, theme);
  return type == StepperType::horizontal ? horizontalStepper(*this, layout, theme)
                                         : verticalStepper(*this, layout, theme);
}

}  // namespace quillon
