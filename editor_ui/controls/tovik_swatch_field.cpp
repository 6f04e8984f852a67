/*
 * Shows a colour swatch, optionally with its hex text, and opens a colour picker in the root
 * overlay when tapped. While the picker is open its latest hex is kept in preview_, which build
 * shows in place of the owner's value, and is also passed to onPreview. OK, Cancel, a tap outside
 * and a second toggle all end in close, which removes the popup and clears the preview; all but OK
 * also send the owner its unchanged value again if something was previewed.
 */
#include "editor_ui/controls/tovik_swatch_field.h"

#include "editor_ui/controls/tovik_checkerboard.h"
#include "editor_ui/controls/tovik_color.h"
#include "editor_ui/controls/tovik_color_picker.h"
#include "editor_ui/controls/tovik_control_style.h"
#include "editor_ui/controls/tovik_swatch_field_state.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/navigation/layer_link.h"
#include "quillon/navigation/overlay.h"
#include "quillon/navigation/overlay_entry.h"
#include "quillon/rendering/render_box.h"
#include "quillon/theme/ink_well.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stack_views.h"

namespace tovik::editor_ui {
namespace {

constexpr double kSwatchPopupGap = 6;
// Space the picker must leave free at the overlay's right edge.
constexpr double kSwatchOverlayMargin = 8;
constexpr std::uint32_t kSwatchFallbackColor = 0xFF000000;

// Gives null when there is no render object or it is not a box; opensLeft checks for that.
const quillon::RenderBox* swatchRenderBoxOf(const quillon::Element& element) {
  return dynamic_cast<const quillon::RenderBox*>(const_cast<quillon::Element&>(element).findRenderObject());
}

}  // namespace

// In an overlay 800 wide the limit is 792: a swatch at 544 ends the 248-wide picker exactly there
// and opens right, one at 545 opens left.
bool swatchPickerOpensLeft(double swatchLeft, double overlayWidth) {
  return swatchLeft + TovikColorPicker::kWidth > overlayWidth - kSwatchOverlayMargin;
}

std::unique_ptr<quillon::State> TovikSwatchField::createState() const {
  return std::make_unique<TovikSwatchFieldState>();
}

// One link serves the target in build and the follower in the popup, and it must stay the same
// object across rebuilds for the two to remain connected.
void TovikSwatchFieldState::initState() { link_ = std::make_shared<quillon::LayerLink>(); }

// The entry sits in the overlay, outside this view's own subtree, and its closures hold this, so
// it must be removed here. Going through close could call the owner's onPreview during teardown.
void TovikSwatchFieldState::dispose() {
  if (popup_) popup_->remove();
  popup_.reset();
}

void TovikSwatchFieldState::toggle() {
  if (isOpen())
    close(Restore::yes);
  else
    open();
}

bool TovikSwatchFieldState::opensLeft() const {
  const quillon::OverlayState* overlay = quillon::Overlay::maybeOf(context(), quillon::Overlay::Which::root);
  const quillon::RenderBox* swatch = swatchRenderBoxOf(context());
  const quillon::RenderBox* stage = overlay ? swatchRenderBoxOf(overlay->context()) : nullptr;
  if (!swatch || !stage || !swatch->hasSize() || !stage->hasSize()) return false;
  // Subtracting the two global origins gives the swatch's position inside the overlay, even if the
  // overlay does not start at the window's edge.
  const double left = swatch->localToGlobal({0, 0}).dx - stage->localToGlobal({0, 0}).dx;
  return swatchPickerOpensLeft(left, stage->size().width);
}

void TovikSwatchFieldState::open() {
  quillon::OverlayState* overlay = quillon::Overlay::maybeOf(context(), quillon::Overlay::Which::root);
  if (!overlay || popup_) return;
  // The side and the starting colour are settled once and captured by value, so a later run of the
  // builder keeps both.
  const bool left = opensLeft();
  const std::uint32_t start = TovikColor::parse(view().value).value_or(kSwatchFallbackColor);
  popup_ =
      std::make_shared<quillon::OverlayEntry>([this, left, start](quillon::Element&) -> quillon::ViewRef {
        // Fills the overlay beneath the picker, so a tap outside closes the popup and does not
        // reach the views below.
        auto barrier = std::make_shared<quillon::GestureDetector>(quillon::SizedBox::expand());
        barrier->behavior = quillon::HitTestBehavior::opaque;
        barrier->onTap = [this] { close(Restore::yes); };

        auto picker = std::make_shared<TovikColorPicker>(
            start,
            [this](const std::string& hex) {
              if (mounted()) setState([&] { preview_ = hex; });
              if (view().onPreview) view().onPreview(hex);
            },
            [this](const std::string& hex) {
              // The owner gets the new colour before close clears the preview, and Restore::no
              // keeps the old value from being previewed over it.
              if (view().onChanged) view().onChanged(hex);
              close(Restore::no);
            },
            [this] { close(Restore::yes); });
        picker->cancelLabel = view().cancelLabel;
        picker->okLabel = view().okLabel;

        // The follower spans the overlay, so taps on the picker reach it wherever it is drawn; its
        // top left sits where the picker's does, the picker's width to the left when it opens left.
        auto follower = std::make_shared<quillon::CompositedTransformFollower>(
            link_, quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), picker));
        follower->showWhenUnlinked = false;
        follower->targetAnchor = left ? quillon::Alignment::bottomRight() : quillon::Alignment::bottomLeft();
        // Opening left lines up the right edges: for a target from 600 to 628 the picker starts at
        // 628 - 248 = 380.
        follower->offset = {left ? -TovikColorPicker::kWidth : 0, kSwatchPopupGap};
        return quillon::makeView<quillon::Stack>(
            quillon::ViewList{quillon::Positioned::fill(barrier), quillon::Positioned::fill(follower)});
      });
  overlay->insert(popup_);
}

// Also works with no popup open. The preview is cleared last because its presence tells whether
// the owner has anything to restore.
void TovikSwatchFieldState::close(Restore restore) {
  if (popup_) popup_->remove();
  popup_.reset();
  if (restore == Restore::yes && preview_ && view().onPreview) view().onPreview(view().value);
  if (mounted()) setState([&] { preview_.reset(); });
}

quillon::ViewRef TovikSwatchFieldState::build(quillon::BuildContext& context) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const TovikSwatchField& field = view();
  const auto parsed = TovikColor::parse(preview_.value_or(field.value));
  const std::uint32_t color = parsed.value_or(kSwatchFallbackColor);

  // Text that is not a colour shows the elevated background and the placeholder, not the black
  // fallback, which only serves as the picker's starting colour.
  auto square = control_style::box(nullptr, {.fill = parsed ? color : colors.backgroundElevated,
                                             .outline = colors.border,
                                             .radius = quillon::BorderRadius::circular(6)});
  square->width = field.size;
  square->height = field.size;
  quillon::ViewList row{quillon::makeView<TovikCheckerboard>(field.size, square)};
  if (field.showHex) {
    row.push_back(quillon::makeView<quillon::SizedBox>(8.0, 0.0));
    row.push_back(parsed ? control_style::label(TovikColor::format(color),
                                                control_style::textStyle(12, colors.textSecondary, 400, true))
                         : control_style::label(field.placeholder,
                                                control_style::textStyle(12, colors.textFaint, 400, true)));
  }
  quillon::FlexConfig config;
  config.mainAxisSize = quillon::MainAxisSize::min;
  auto ink = std::make_shared<quillon::InkWell>(quillon::makeView<quillon::Row>(row, config));
  ink->borderRadius = quillon::BorderRadius::circular(6);
  ink->onTap = [this] { toggle(); };
  // The target wraps the hex text too, so the picker aligns with the edges of the whole row.
  return quillon::makeView<quillon::CompositedTransformTarget>(link_, ink);
}

}  // namespace tovik::editor_ui
