/*
 * Lays out and paints a text field's surroundings: label, hint, affixes, icons, fill, border and
 * the line below. First resolve turns the decoration, the theme and the focus and empty flags into
 * concrete settings; build then wraps the child from the inside out, using those settings. The
 * wrapping order matters, since padding, fill and border each enclose what was built before them.
 * An absent text part comes back from textOrView as null, which build uses to skip it.
 */
#include "quillon/material/input_decorator.h"

#include <algorithm>

#include "quillon/painting/canvas.h"
#include "quillon/rendering/render_custom_paint.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace quillon {

namespace d = input_decorator_defaults;

namespace {

// Draws the field's underline or outline over the container.
class InputBorderPainter : public CustomPainter {
 public:
  explicit InputBorderPainter(InputBorder border) : border_(border) {}
  void paint(Canvas& canvas, Size size) override {
    const BorderSide& side = border_.borderSide;
    if (border_.kind == InputBorder::Kind::none || side.style == BorderStyle::none || side.width <= 0) return;
    Paint paint;
    paint.color = side.color;
    paint.style = PaintingStyle::stroke;
    paint.strokeWidth = side.width;
    if (border_.kind == InputBorder::Kind::underline) {
      // A stroke is centred on its path, so the line moves in by half its width: at height 56 and
      // width 2, y is 55 and the stroke covers 54 to 56.
      const double y = size.height - side.width / 2;
      canvas.drawLine(Offset(0, y), Offset(size.width, y), paint);
      return;
    }
    const double inset = side.width / 2;
    const Rect rect = Rect::fromLTRB(inset, inset, size.width - inset, size.height - inset);
    canvas.drawRRect(border_.borderRadius.toRRect(rect), paint);
  }
  bool shouldRepaint(const CustomPainter& old) const override {
    const auto* o = dynamic_cast<const InputBorderPainter*>(&old);
    // A painter of another type gives a null cast and forces a repaint.
    return !o || !(o->border_ == border_);
  }
  // The border lies over the field, so it claims no position for itself.
  std::optional<bool> hitTest(Offset) const override { return false; }

 private:
  InputBorder border_;
};

// The theme's style in the state's colour, under what the decoration sets itself.
TextStyle styled(TextStyle themed, Color color, const TextStyle& own) {
  // The state's colour goes in before the merge, so a colour in the decoration's own style
  // replaces it, even in the error state.
  themed.color = color;
  return themed.merge(own);
}

bool isOutline(const InputBorder& border) { return border.kind == InputBorder::Kind::outline; }

ViewRef textOrView(const ViewRef& view, const std::optional<std::string>& text, const TextStyle& style,
                   std::optional<int> maxLines = std::nullopt, std::optional<TextAlign> align = std::nullopt) {
  // A view takes precedence over text and gets the style by inheritance; maxLines and align apply
  // only to the text branch. An empty string still yields a Text, not null.
  if (view) return makeView<DefaultTextStyle>(style, view);
  if (!text) return nullptr;
  auto t = std::make_shared<Text>(*text, style);
  t->textAlign = align;
  if (maxLines && *maxLines > 0) {
    t->maxLines = *maxLines;
    t->overflow = TextOverflow::ellipsis;
  }
  return t;
}

// Gives text the whole width: a paragraph laid out at its own measured width may wrap.
ViewRef fullWidth(ViewRef view) {
  if (!view) return view;
  return makeView<Row>(ViewList{makeView<Expanded>(std::move(view))});
}

// Keeps text at its natural width, measured without a limit.
ViewRef naturalWidth(ViewRef view) {
  FlexConfig config;
  config.mainAxisSize = MainAxisSize::min;
  return makeView<Row>(ViewList{std::move(view)}, config);
}

ViewRef coloredIcon(const ViewRef& icon, Color color) {
  IconThemeData data;
  data.color = color;
  return makeView<IconTheme>(data, icon);
}

}  // namespace

ResolvedInputDecoration InputDecorator::resolve(const InputDecoration& decoration, BuildContext& context,
                                                bool isFocused, bool isEmpty) {
  const ThemeData& theme = Theme::of(context);
  const ColorScheme& scheme = theme.colorScheme;
  const InputDecorationThemeData& themed = theme.inputDecorationTheme;
  const bool enabled = decoration.enabled;
  const bool error = decoration.hasError();
  ResolvedInputDecoration r;

  r.filled = decoration.filled.value_or(themed.filled);
  const Color disabledText = scheme.onSurface().withOpacity(0.38);
  r.fillColor = decoration.fillColor.value_or(themed.fillColor.value_or(
      enabled ? scheme.surfaceContainerHighest() : scheme.onSurface().withOpacity(0.04)));

  // The state's own border wins; the generic border gives only its shape, and the state its line.
  const std::optional<InputBorder>* specific = nullptr;
  // Disabled is tested first, so it hides error and focus; a disabled field with an error uses
  // disabledBorder.
  if (!enabled) specific = &decoration.disabledBorder;
  else if (error && isFocused) specific = &decoration.focusedErrorBorder;
  else if (error) specific = &decoration.errorBorder;
  else if (isFocused) specific = &decoration.focusedBorder;
  else specific = &decoration.enabledBorder;
  // This side applies to the generic border and the fallback underline only; a state's border
  // keeps its own. An enabled, focused field gets width 2, any other 1.
  BorderSide side;
  side.width = isFocused && enabled ? d::kFocusedBorderWidth : d::kEnabledBorderWidth;
  side.color = !enabled ? disabledText
               : error  ? scheme.error()
               : isFocused ? scheme.primary()
                           : scheme.onSurfaceVariant();
  if (specific->has_value()) {
    r.border = **specific;
  } else if (decoration.border) {
    r.border = *decoration.border;
    if (r.border.kind != InputBorder::Kind::none) r.border.borderSide = side;
  } else {
    r.border = InputBorder::underline(side);
  }

  const bool dense = decoration.isDense.value_or(false);
  const bool labelled = decoration.label || decoration.labelText;
  // Collapsed wins even over an explicit contentPadding.
  if (decoration.isCollapsed) {
    r.contentPadding = EdgeInsets::zero();
  } else if (decoration.contentPadding) {
    r.contentPadding = *decoration.contentPadding;
  } else {
    // A filled underlined field with a label gets 12 at the sides and 8 above and below, or 4 when
    // dense; without a label that is 16, or 8 when dense. An unfilled underlined field gets 0 at
    // the sides.
    const double horizontal = r.filled || isOutline(r.border) ? d::kHorizontalPadding : 0;
    double vertical = dense ? d::kDenseVerticalPadding : d::kVerticalPadding;
    if (labelled && !isOutline(r.border)) {
      const double labelledVertical = dense ? d::kDenseVerticalPadding / 2 : d::kLabelledTopPadding;
      r.contentPadding = EdgeInsets::fromLTRB(horizontal, labelledVertical, horizontal, labelledVertical);
    } else {
      r.contentPadding = EdgeInsets::symmetric(horizontal, vertical);
    }
  }

  const FloatingLabelBehavior behavior = decoration.floatingLabelBehavior.value_or(FloatingLabelBehavior::automatic);
  // Automatic floats once the field has focus or text, since the resting label occupies the text's
  // place.
  r.floatLabel = behavior == FloatingLabelBehavior::always ||
                 (behavior == FloatingLabelBehavior::automatic && (isFocused || !isEmpty));

  const Color quiet = enabled ? scheme.onSurfaceVariant() : disabledText;
  // Only the floating label uses accent; a resting one stays quiet even with an error. Disabled
  // comes first here too.
  const Color accent = !enabled ? disabledText : error ? scheme.error() : isFocused ? scheme.primary() : quiet;
  const TextTheme& text = theme.textTheme;
  const TextStyle none;
  if (r.floatLabel)
    r.labelStyle = styled(text.bodySmall, accent,
                          decoration.floatingLabelStyle.value_or(decoration.labelStyle.value_or(none)));
  else
    r.labelStyle = styled(text.bodyLarge, quiet, decoration.labelStyle.value_or(none));
  r.hintStyle = styled(text.bodyLarge, quiet, decoration.hintStyle.value_or(none));
  r.helperStyle = styled(text.bodySmall, quiet, decoration.helperStyle.value_or(none));
  r.errorStyle = styled(text.bodySmall, enabled ? scheme.error() : disabledText, decoration.errorStyle.value_or(none));
  r.counterStyle = styled(text.bodySmall, quiet, decoration.counterStyle.value_or(none));
  r.iconColor = decoration.iconColor.value_or(quiet);
  return r;
}

ViewRef InputDecorator::build(BuildContext& context) const {
  const InputDecoration& dec = decoration;
  const ResolvedInputDecoration r = resolve(dec, context, isFocused, isEmpty);
  const bool labelled = dec.label || dec.labelText;
  const bool outline = isOutline(r.border);

  // The text's own place: the hint (or a resting label) lies under the editable text. A field
  // with a hint or a label keeps that layer, empty while nothing shows there, so the editable
  // text keeps its element (and its focus) when the first character is typed or the label floats.
  const bool hinted = dec.hint || dec.hintText;
  const bool labelRests = labelled && !r.floatLabel;
  ViewRef under;
  if (labelRests) {
    under = fullWidth(textOrView(dec.label, dec.labelText, r.labelStyle, 1));
  } else if (isEmpty) {
    TextStyle hintStyle = r.hintStyle;
    // Starting from the text's own style gives the hint the same size and line height unless
    // hintStyle changes them. That style is merged again because the base replaced it, and the
    // colour dereference relies on resolve having set one.
    if (baseStyle) hintStyle = styled(*baseStyle, *r.hintStyle.color, dec.hintStyle.value_or(TextStyle{}));
    if (ViewRef hint = textOrView(dec.hint, dec.hintText, hintStyle, dec.hintMaxLines, textAlign))
      under = fullWidth(hint);
  }
  ViewRef input = child;
  if (labelled || hinted) {
    input = makeView<Stack>(ViewList{under ? under : SizedBox::shrink(), child});
  }

  ViewList row;
  // Prefix and suffix wait until the label has left the text's place; they start from the hint
  // style and merge their own over it.
  if (!dec.isCollapsed && !labelRests) {
    TextStyle affix = r.hintStyle;
    if (ViewRef prefix = textOrView(dec.prefix, dec.prefixText, affix.merge(dec.prefixStyle.value_or(TextStyle{}))))
      row.push_back(prefix);
  }
  row.push_back(makeView<Expanded>(input));
  if (!dec.isCollapsed && !labelRests) {
    TextStyle affix = r.hintStyle;
    if (ViewRef suffix = textOrView(dec.suffix, dec.suffixText, affix.merge(dec.suffixStyle.value_or(TextStyle{}))))
      row.push_back(suffix);
  }
  FlexConfig rowConfig;
  rowConfig.crossAxisAlignment = CrossAxisAlignment::center;
  ViewRef line = makeView<Row>(std::move(row), rowConfig);

  // A collapsed field ends here, so label column, padding, constraints, fill, border, icons and
  // subtext are all left out.
  if (dec.isCollapsed) return line;

  ViewList column;
  // Both branches add exactly one child, so the input line stays second in the column when the
  // label floats.
  if (labelled && !outline) {
    if (r.floatLabel) {
      column.push_back(textOrView(dec.label, dec.labelText, r.labelStyle, 1));
    } else {
      // The floating label's room stays, so the field keeps its height when the label rises.
      const TextStyle floating = Theme::of(context).textTheme.bodySmall.merge(
          dec.floatingLabelStyle.value_or(dec.labelStyle.value_or(TextStyle{})));
      // With size 12 and height 1.3333 the room is about 16.
      const double room = floating.fontSize.value_or(12) * floating.height.value_or(1.3333);
      column.push_back(makeView<SizedBox>(std::nullopt, room));
    }
  }
  column.push_back(line);
  FlexConfig columnConfig;
  columnConfig.direction = Axis::vertical;
  columnConfig.mainAxisSize = MainAxisSize::min;
  columnConfig.crossAxisAlignment = CrossAxisAlignment::stretch;
  ViewRef content = makeView<Padding>(r.contentPadding, makeView<Flex>(columnConfig, std::move(column)));
  if (expands) {
    // Without a setting the text goes to the top; values beyond -1 to 1 are clamped, so 2.5 acts
    // as 1.
    const double y = textAlignVertical.value_or(-1.0);
    content = makeView<Align>(Alignment{-1, std::clamp(y, -1.0, 1.0)}, content);
  }

  // Icons inside the border sit in square boxes at the ends.
  ViewList inside;
  const auto iconBox = [](ViewRef icon, Color color) {
    BoxConstraints c;
    c.minWidth = d::kAffixIconSize;
    c.minHeight = d::kAffixIconSize;
    return makeView<ConstrainedBox>(c, makeView<Center>(coloredIcon(std::move(icon), color)));
  };
  if (dec.prefixIcon) inside.push_back(iconBox(dec.prefixIcon, dec.prefixIconColor.value_or(r.iconColor)));
  inside.push_back(makeView<Expanded>(content));
  if (dec.suffixIcon) inside.push_back(iconBox(dec.suffixIcon, dec.suffixIconColor.value_or(r.iconColor)));
  ViewRef container = makeView<Row>(std::move(inside), rowConfig);
  // Applied before the fill and border are added, so both cover the constrained box; the subtext
  // and the outer icon are outside these limits.
  if (dec.constraints) container = makeView<ConstrainedBox>(*dec.constraints, container);

  if (r.filled) {
    BoxDecoration fill;
    fill.color = r.fillColor;
    // The fill follows the outline's corners so it does not stick out past them; an underlined
    // field rounds just the top two, and a field with no border stays square.
    if (r.border.kind == InputBorder::Kind::outline) fill.borderRadius = r.border.borderRadius;
    else if (r.border.kind == InputBorder::Kind::underline)
      fill.borderRadius = BorderRadius{Radius::circular(4), Radius::circular(4), {}, {}};
    container = makeView<DecoratedBox>(fill, container);
  }
  auto painted = std::make_shared<CustomPaint>(nullptr, container);
  // A foreground painter runs after its child, so the border is drawn over the fill.
  painted->foregroundPainter = std::make_shared<InputBorderPainter>(r.border);
  container = painted;

  // A floating label on an outline sits on its top edge, on a patch of the surface that breaks the line.
  if (labelled && r.floatLabel && outline) {
    const double labelLine = r.labelStyle.fontSize.value_or(12) * r.labelStyle.height.value_or(1.3333);
    // The container moves down by half the label's line while the label stays at the top, which
    // centres the label on the border: a 16 high label moves it by 8.
    const double half = labelLine / 2;
    ViewRef label = naturalWidth(textOrView(dec.label, dec.labelText, r.labelStyle, 1));
    label = makeView<ColoredBox>(Theme::of(context).colorScheme.surface(),
                                 makeView<Padding>(EdgeInsets::symmetric(r.border.gapPadding, 0), label));
    StackParentData at;
    at.top = 0.0;
    // The patch starts gapPadding early so the label's text lines up with the content padding:
    // padding 12 and gap 4 put the patch at 8 and the text at 12. Smaller paddings stop at 0.
    at.left = std::max(0.0, r.contentPadding.left - r.border.gapPadding);
    container = makeView<Stack>(ViewList{makeView<Padding>(EdgeInsets::fromLTRB(0, half, 0, 0), container),
                                         makeView<Positioned>(at, label)},
                                AlignmentDirectional::topStart(), StackFit::loose, Clip::none);
  }

  ViewList outer{container};
  // An error replaces the helper instead of joining it; an empty errorText counts as an error too.
  ViewRef subtext = dec.hasError() ? textOrView(dec.error, dec.errorText, r.errorStyle, dec.errorMaxLines)
                                   : textOrView(dec.helper, dec.helperText, r.helperStyle, dec.helperMaxLines);
  ViewRef counter = textOrView(dec.counter, dec.counterText, r.counterStyle, 1);
  // An empty counterText with no counter view is dropped, so it cannot create the subtext row by
  // itself.
  if (dec.counterText && dec.counterText->empty() && !dec.counter) counter = nullptr;
  if (subtext || counter) {
    ViewList parts;
    // The empty box keeps the counter at the far end when there is no subtext.
    parts.push_back(makeView<Expanded>(subtext ? subtext : makeView<SizedBox>(0.0, 0.0)));
    if (counter) parts.push_back(makeView<Padding>(EdgeInsets::fromLTRB(d::kSubtextHorizontalPadding, 0, 0, 0), counter));
    FlexConfig subConfig;
    subConfig.crossAxisAlignment = CrossAxisAlignment::start;
    const double h = r.filled || outline ? d::kSubtextHorizontalPadding : 0;
    outer.push_back(makeView<Padding>(EdgeInsets::fromLTRB(h, d::kSubtextTopPadding, h, 0),
                                      makeView<Row>(std::move(parts), subConfig)));
  }
  ViewRef whole = outer.size() == 1 ? outer.front() : makeView<Flex>(columnConfig, std::move(outer));

  if (dec.icon) {
    FlexConfig iconRow;
    iconRow.crossAxisAlignment = CrossAxisAlignment::start;
    // This icon sits outside the border and fill; its top padding of 16 holds whatever the
    // density.
    whole = makeView<Row>(
        ViewList{makeView<Padding>(EdgeInsets::fromLTRB(0, d::kVerticalPadding, d::kIconGap, 0),
                                   coloredIcon(dec.icon, r.iconColor)),
                 makeView<Expanded>(whole)},
        iconRow);
  }
  return whole;
}

}  // namespace quillon
