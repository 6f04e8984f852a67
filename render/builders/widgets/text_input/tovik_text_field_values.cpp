#include "render/builders/widgets/text_input/tovik_text_field_values.h"

#include "render/pipeline/build/tovik_build_pipeline.h"

namespace tovik::render {

namespace {

quillon::ViewRef slotView(const TovikInputDecoration::Slot& slot) {
  return slot ? buildWidgetFromTovikElement(slot) : nullptr;
}

std::optional<quillon::TextStyle> styleOf(const std::optional<TovikTextStyle>& style) {
  if (!style) return std::nullopt;
  return style->style;
}

std::optional<quillon::InputBorder> borderOf(const std::optional<TovikInputBorder>& border) {
  if (!border) return std::nullopt;
  return tovikToolkitValue(*border);
}

}  // namespace

quillon::InputBorder tovikToolkitValue(const TovikInputBorder& border) {
  quillon::InputBorder out;
  out.kind = border.kind == TovikInputBorder::Kind::outline     ? quillon::InputBorder::Kind::outline
             : border.kind == TovikInputBorder::Kind::underline ? quillon::InputBorder::Kind::underline
                                                                : quillon::InputBorder::Kind::none;
  out.borderSide = border.borderSide;
  out.borderRadius = border.borderRadius;
  out.gapPadding = border.gapPadding;
  return out;
}

quillon::InputDecoration tovikToolkitInputDecoration(const TovikInputDecoration& d) {
  quillon::InputDecoration out;
  out.icon = slotView(d.icon);
  out.iconColor = d.iconColor;
  out.label = slotView(d.label);
  out.labelText = d.labelText;
  out.labelStyle = styleOf(d.labelStyle);
  out.floatingLabelStyle = styleOf(d.floatingLabelStyle);
  out.helper = slotView(d.helper);
  out.helperText = d.helperText;
  out.helperStyle = styleOf(d.helperStyle);
  out.helperMaxLines = d.helperMaxLines;
  out.hint = slotView(d.hint);
  out.hintText = d.hintText;
  out.hintStyle = styleOf(d.hintStyle);
  out.hintMaxLines = d.hintMaxLines;
  out.error = slotView(d.error);
  out.errorText = d.errorText;
  out.errorStyle = styleOf(d.errorStyle);
  out.errorMaxLines = d.errorMaxLines;
  if (d.floatingLabelBehavior) {
    out.floatingLabelBehavior = *d.floatingLabelBehavior == TovikFloatingLabelBehavior::never
                                    ? quillon::FloatingLabelBehavior::never
                                : *d.floatingLabelBehavior == TovikFloatingLabelBehavior::always
                                    ? quillon::FloatingLabelBehavior::always
                                    : quillon::FloatingLabelBehavior::automatic;
  }
  if (d.floatingLabelAlignment) {
    out.floatingLabelAlignment = *d.floatingLabelAlignment == TovikFloatingLabelAlignment::center
                                     ? quillon::FloatingLabelAlignment::center
                                     : quillon::FloatingLabelAlignment::start;
  }
  out.isCollapsed = d.collapsed || d.isCollapsed.value_or(false);
  out.isDense = d.isDense;
  out.contentPadding = d.contentPadding;
  out.prefixIcon = slotView(d.prefixIcon);
  out.prefixIconColor = d.prefixIconColor;
  out.prefix = slotView(d.prefix);
  out.prefixText = d.prefixText;
  out.prefixStyle = styleOf(d.prefixStyle);
  out.suffixIcon = slotView(d.suffixIcon);
  out.suffixIconColor = d.suffixIconColor;
  out.suffix = slotView(d.suffix);
  out.suffixText = d.suffixText;
  out.suffixStyle = styleOf(d.suffixStyle);
  out.counter = slotView(d.counter);
  out.counterText = d.counterText;
  out.counterStyle = styleOf(d.counterStyle);
  out.filled = d.filled;
  out.fillColor = d.fillColor;
  out.focusColor = d.focusColor;
  out.hoverColor = d.hoverColor;
  out.border = borderOf(d.border);
  out.enabledBorder = borderOf(d.enabledBorder);
  out.focusedBorder = borderOf(d.focusedBorder);
  out.errorBorder = borderOf(d.errorBorder);
  out.focusedErrorBorder = borderOf(d.focusedErrorBorder);
  out.disabledBorder = borderOf(d.disabledBorder);
  out.enabled = d.enabled;
  out.constraints = d.constraints;
  out.alignLabelWithHint = d.alignLabelWithHint;
  return out;
}

quillon::TextInputType tovikToolkitValue(const TovikTextInputType& type) {
  return {static_cast<quillon::TextInputKind>(static_cast<int>(type.kind)), type.isSigned, type.isDecimal};
}

quillon::TextInputAction tovikToolkitValue(TovikTextInputAction action) {
  // Both enums list the actions in the same order.
  return static_cast<quillon::TextInputAction>(static_cast<int>(action));
}

quillon::TextCapitalization tovikToolkitValue(TovikTextCapitalization capitalization) {
  switch (capitalization) {
    case TovikTextCapitalization::words: return quillon::TextCapitalization::words;
    case TovikTextCapitalization::sentences: return quillon::TextCapitalization::sentences;
    case TovikTextCapitalization::characters: return quillon::TextCapitalization::characters;
    case TovikTextCapitalization::none: break;
  }
  return quillon::TextCapitalization::none;
}

quillon::SmartDashesType tovikToolkitValue(TovikSmartDashesType type) {
  return type == TovikSmartDashesType::disabled ? quillon::SmartDashesType::disabled
                                                : quillon::SmartDashesType::enabled;
}

quillon::SmartQuotesType tovikToolkitValue(TovikSmartQuotesType type) {
  return type == TovikSmartQuotesType::disabled ? quillon::SmartQuotesType::disabled
                                                : quillon::SmartQuotesType::enabled;
}

quillon::MaxLengthEnforcement tovikToolkitValue(TovikMaxLengthEnforcement enforcement) {
  switch (enforcement) {
    case TovikMaxLengthEnforcement::enforced: return quillon::MaxLengthEnforcement::enforced;
    case TovikMaxLengthEnforcement::truncateAfterCompositionEnds:
      return quillon::MaxLengthEnforcement::truncateAfterCompositionEnds;
    case TovikMaxLengthEnforcement::none: break;
  }
  return quillon::MaxLengthEnforcement::none;
}

quillon::BoxHeightStyle tovikToolkitValue(TovikBoxHeightStyle style) {
  return static_cast<quillon::BoxHeightStyle>(static_cast<int>(style));
}

quillon::BoxWidthStyle tovikToolkitValue(TovikBoxWidthStyle style) {
  return style == TovikBoxWidthStyle::max ? quillon::BoxWidthStyle::max : quillon::BoxWidthStyle::tight;
}

quillon::DragStartBehavior tovikToolkitValue(TovikDragStartBehavior behavior) {
  return behavior == TovikDragStartBehavior::down ? quillon::DragStartBehavior::down
                                                  : quillon::DragStartBehavior::start;
}

quillon::SystemMouseCursor tovikToolkitValue(TovikMouseCursor cursor) {
  // Both enums list the system cursors in the same order.
  return static_cast<quillon::SystemMouseCursor>(static_cast<int>(cursor));
}

quillon::Brightness tovikToolkitValue(TovikBrightness brightness) {
  return brightness == TovikBrightness::dark ? quillon::Brightness::dark : quillon::Brightness::light;
}

quillon::InputLocale tovikToolkitValue(const TovikLocale& locale) { return {locale.languageCode, locale.countryCode}; }

}  // namespace tovik::render
