/*
 * Edits one colour through four sliders and a hex field. `channels_` holds the current colour and
 * `hex_` the field's text. A moved slider goes through `slide`, which updates its channel and
 * rewrites the text; typing goes through `editHex`, which updates the channels but leaves the text
 * alone. Both report the colour to `onPreview`, while `apply` hands it to `onApply` when OK is
 * pressed. `initState` must run before `build`, since the field needs `hex_`.
 */
#include "editor_ui/controls/tovik_color_picker.h"

#include <algorithm>
#include <cmath>

#include "editor_ui/controls/tovik_checkerboard.h"
#include "editor_ui/controls/tovik_color.h"
#include "editor_ui/controls/tovik_color_picker_state.h"
#include "editor_ui/controls/tovik_control_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/material/filled_button.h"
#include "quillon/material/text_button.h"
#include "quillon/material/text_field.h"
#include "quillon/selection/slider.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace tovik::editor_ui {
namespace {

constexpr std::uint32_t kPickerRedSlider = 0xFFE57373;
constexpr std::uint32_t kPickerGreenSlider = 0xFF81C784;
constexpr std::uint32_t kPickerBlueSlider = 0xFF64B5F6;
constexpr std::uint32_t kPickerAlphaSlider = 0xFFBDBDBD;
constexpr double kPickerPadding = 12;

quillon::BoxShadow pickerCardShadow(const project::TovikShadow& s) {
  quillon::BoxShadow shadow;
  shadow.color = quillon::Color(s.color);
  shadow.offset = {s.offsetX, s.offsetY};
  shadow.blurRadius = s.blurRadius;
  shadow.spreadRadius = s.spreadRadius;
  return shadow;
}

}  // namespace

std::unique_ptr<quillon::State> TovikColorPicker::createState() const {
  return std::make_unique<TovikColorPickerState>();
}

// The channels are set directly, without `setState`, as nothing has been built yet. The field
// starts with the same colour in text form.
void TovikColorPickerState::initState() {
  setColor(view().initialColor);
  hex_ = std::make_shared<quillon::TextEditingController>(TovikColor::format(view().initialColor));
}

void TovikColorPickerState::dispose() { hex_.reset(); }

// Each channel must lie in 0–255, or its bits would spill into its neighbour. Alpha 255, red 30,
// green 144 and blue 255 give 0xFF1E90FF.
std::uint32_t TovikColorPickerState::color() const {
  return std::uint32_t(channels_[alpha]) << 24 | std::uint32_t(channels_[red]) << 16 |
         std::uint32_t(channels_[green]) << 8 | std::uint32_t(channels_[blue]);
}

// Valid only between `initState` and `dispose`, which lets go of the controller.
const std::string& TovikColorPickerState::hexText() const { return hex_->text(); }

// Writes alpha, red, green and blue in that order; the values of `Channel` must match it, because
// `color` and `slide` use them as indexes.
void TovikColorPickerState::setColor(std::uint32_t argb) {
  channels_ = {int(argb >> 24 & 0xFF), int(argb >> 16 & 0xFF), int(argb >> 8 & 0xFF), int(argb & 0xFF)};
}

void TovikColorPickerState::slide(Channel which, double value) {
  // The slider may give fractions, the channels are whole numbers: 254.6 becomes 255. The clamp
  // keeps the channel in the range `color` needs.
  const int rounded = int(std::lround(std::clamp(value, 0.0, 255.0)));
  setState([&] { channels_[which] = rounded; });
  // Formatted after the channel is set, so field and preview both get the new colour.
  const std::string text = TovikColor::format(color());
  hex_->setText(text);
  if (view().onPreview) view().onPreview(text);
}

void TovikColorPickerState::editHex(const std::string& text) {
  const auto parsed = TovikColor::parse(text);
  // Text that does not parse changes nothing, so the last valid colour stays and is what `apply`
  // would send.
  if (!parsed) return;
  setState([&] { setColor(*parsed); });
  // The field keeps what was typed. A half-typed "#1E90F" already parses, as 0xFF01E90F, and
  // writing "#01E90F" back would disturb the typing.
  if (view().onPreview) view().onPreview(TovikColor::format(*parsed));
}

void TovikColorPickerState::apply() const {
  if (view().onApply) view().onApply(TovikColor::format(color()));
}

// One line with letter, slider and number. The outer two have fixed widths, so the slider does not
// move or change length when the number goes from 9 to 10 or 100.
quillon::ViewRef TovikColorPickerState::channelRow(Channel which, const char* letter,
                                                   std::uint32_t sliderColor, std::uint32_t textColor) {
  auto slider = std::make_shared<quillon::Slider>(channels_[which]);
  slider->min = 0;
  slider->max = 255;
  slider->activeColor = quillon::Color(sliderColor);
  slider->thumbColor = quillon::Color(sliderColor);
  slider->onChanged = [this, which](double value) { slide(which, value); };
  auto value = control_style::label(std::to_string(channels_[which]),
                                    control_style::textStyle(11, textColor, 400, true));
  value->textAlign = quillon::TextAlign::right;
  auto letterLabel = control_style::label(letter, control_style::textStyle(11, textColor, 600));
  return quillon::makeView<quillon::Row>(quillon::ViewList{
      quillon::makeView<quillon::SizedBox>(
          14.0, 28.0, quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(), letterLabel)),
      quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::SizedBox>(std::nullopt, 28.0, slider)),
      quillon::makeView<quillon::SizedBox>(
          28.0, 28.0, quillon::makeView<quillon::Align>(quillon::Alignment::centerRight(), value)),
  });
}

quillon::ViewRef TovikColorPickerState::build(quillon::BuildContext& context) {
  const auto& theme = project::TovikEditorTheme::of(context);
  const auto& colors = theme.colors;
  const EditorLocalizations* texts = EditorLocalizations::maybeOf(context);

  // The colour lies over the checkerboard, so a lower alpha lets the pattern through. The width is
  // the card's less the padding on both sides.
  auto preview = quillon::makeView<quillon::SizedBox>(
      TovikColorPicker::kWidth - 2 * kPickerPadding, 28.0,
      quillon::makeView<TovikCheckerboard>(28.0,
                                           quillon::makeView<quillon::ColoredBox>(quillon::Color(color()))));

  auto field = std::make_shared<quillon::TextField>();
  // The state holds the controller, so the text survives a rebuild and `slide` can replace it.
  field->controller = hex_;
  field->style = control_style::textStyle(12, colors.textPrimary, 400, true);
  field->cursorColor = quillon::Color(colors.primary);
  quillon::InputDecoration decoration;
  decoration.isDense = true;
  decoration.contentPadding = quillon::EdgeInsets::symmetric(8, 8);
  decoration.filled = true;
  decoration.fillColor = quillon::Color(colors.backgroundSurface);
  field->decoration = decoration;
  field->onChanged = [this](const std::string& text) { editHex(text); };
  // Enter only takes over the colour; `onApply` is left to the OK button.
  field->onSubmitted = [this](const std::string& text) { editHex(text); };

  // The view's own label wins, then the localized one, then English when no localizations are
  // found.
  auto cancel = std::make_shared<quillon::TextButton>(
      control_style::label(view().cancelLabel.value_or(texts ? texts->cancel() : "Cancel"),
                           control_style::textStyle(12, colors.textSecondary, 500)));
  // An empty `onCancel` is replaced by a function that does nothing, so the button has something
  // to call either way.
  cancel->onPressed = view().onCancel ? view().onCancel : [] {};
  auto ok = std::make_shared<quillon::FilledButton>(
      control_style::label(view().okLabel.value_or(texts ? texts->ok() : "OK"),
                           control_style::textStyle(12, colors.onPrimary, 500)));
  ok->onPressed = [this] { apply(); };
  quillon::ButtonStyle okStyle;
  okStyle.backgroundColor = quillon::WidgetStateProperty<quillon::Color>::all(quillon::Color(colors.primary));
  ok->style = okStyle;

  quillon::FlexConfig actions;
  actions.spacing = 6;
  quillon::FlexConfig column;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  column.spacing = 4;
  auto content = quillon::makeView<quillon::Column>(
      quillon::ViewList{
          preview,
          channelRow(red, "R", kPickerRedSlider, colors.textSecondary),
          channelRow(green, "G", kPickerGreenSlider, colors.textSecondary),
          channelRow(blue, "B", kPickerBlueSlider, colors.textSecondary),
          channelRow(alpha, "A", kPickerAlphaSlider, colors.textSecondary),
          quillon::makeView<quillon::Row>(
              quillon::ViewList{quillon::makeView<quillon::Expanded>(field), cancel, ok}, actions),
      },
      column);

  quillon::BoxDecoration card;
  card.color = quillon::Color(colors.backgroundElevated);
  card.border = quillon::Border::all({quillon::Color(colors.border), 1});
  card.borderRadius = quillon::BorderRadius::circular(8);
  for (const auto& s : theme.shadows.pop) card.boxShadow.push_back(pickerCardShadow(s));
  auto frame = std::make_shared<quillon::Container>(content);
  frame->decoration = quillon::BoxDecorationPainter::of(card);
  frame->width = TovikColorPicker::kWidth;
  frame->padding = quillon::EdgeInsets::all(kPickerPadding);
  return frame;
}

}  // namespace tovik::editor_ui
