/*
 * Builds the pieces that settings panels are put together from: heads, cards, rows, buttons and
 * small marks. The functions keep nothing between calls; what is selected or switched on belongs
 * to the caller and comes in as an argument. Buttons and tabs end in tapArea, which attaches the
 * tap handler and the key. Spacing is divided among the pieces: cardBlock puts no gap between its
 * children, so titles and rows bring their own, and a row has to be told whether it is the first.
 */
#include "product_ui/widgets/settings_parts.h"

#include "editor/builders/studio_shell_style.h"
#include "quillon/foundation/key.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"

namespace tovik::product_ui::settings_parts {
namespace style = editor::studio_style;

namespace {

// Settings for a column that stretches its children to the full width and is only as tall as they
// are.
quillon::FlexConfig stack(double spacing) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.mainAxisSize = quillon::MainAxisSize::min;
  return config;
}

// Settings for a row with its children centred vertically. The main size is left at its default,
// so a caller that wants a row as narrow as its content sets that itself, as primaryButton does.
quillon::FlexConfig line(double spacing) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  return config;
}

// Semibold (600) or medium (500) one-line text.
quillon::ViewRef weighted(const std::string& text, double size, std::uint32_t argb, int weight) {
  quillon::TextStyle look;
  look.fontSize = size;
  look.color = style::color(argb);
  look.fontWeight = quillon::FontWeight{weight};
  auto view = std::make_shared<quillon::Text>(text, look);
  // A long text is cut with an ellipsis instead of wrapping, since the buttons and tabs that use
  // it have fixed heights.
  view->maxLines = 1;
  view->overflow = quillon::TextOverflow::ellipsis;
  view->softWrap = false;
  return view;
}

constexpr int kSemibold = 600;
constexpr int kMedium = 500;

// Forces an exact size on a child, whatever size it would take by itself.
quillon::ViewRef sized(quillon::ViewRef child, double width, double height) {
  return quillon::makeView<quillon::SizedBox>(width, height, std::move(child));
}

}  // namespace

// The common end of the tappable pieces. The key sits on the detector, so looking up a button by
// its key finds the part that takes the tap.
quillon::ViewRef tapArea(quillon::ViewRef child, std::function<void()> onTap, const std::string& key) {
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(child), quillon::makeValueKey(key));
  detector->onTap = std::move(onTap);
  // The whole area takes the tap, also where nothing is painted; ghostButton, which has no fill,
  // would otherwise react only on its letters.
  detector->behavior = quillon::HitTestBehavior::opaque;
  return detector;
}

// The head that opens a panel: the title with its subtitle 6 px below. It is not inside a card and
// adds no outer space, since the panel's column sets the distance to the first card.
quillon::ViewRef panelHead(const std::string& title, const std::string& subtitle, const TovikColors& colors) {
  return quillon::makeView<quillon::Column>(
      quillon::ViewList{style::label(title, 22, colors.textPrimary, true),
                        style::paragraph(subtitle, 13, colors.textMuted)},
      stack(6));
}

// A raised card with a border, rounded corners and a shadow. The padding applies once around all
// children, not to each of them.
quillon::ViewRef cardBlock(quillon::ViewList children, const TovikColors& colors, double padding) {
  quillon::BoxDecoration look;
  look.color = style::color(colors.backgroundElevated);
  look.border = quillon::Border::all({style::color(colors.border), 1});
  look.borderRadius = quillon::BorderRadius::circular(12);
  // The colour's alpha is 0x14, 20 of 255, so the shadow is black at about 8 percent, moved 2 px
  // down.
  look.boxShadow = {
      quillon::BoxShadow{.color = quillon::Color(0x14000000), .offset = {0, 2}, .blurRadius = 12}};
  // A spacing of 0 leaves the gaps to the children: with a common gap here, the spaces around the
  // dividing lines would no longer be equal.
  auto card =
      std::make_shared<quillon::Container>(quillon::makeView<quillon::Column>(std::move(children), stack(0)));
  card->decoration = quillon::BoxDecorationPainter::of(look);
  card->padding = quillon::EdgeInsets::all(padding);
  return card;
}

// A card's heading, with 16 px kept free below it so that the row after it can start without space
// of its own.
quillon::ViewRef blockTitle(const std::string& title, const std::string& subtitle, const std::string& icon,
                            const TovikColors& colors) {
  quillon::ViewList texts{style::label(title, 15, colors.textPrimary, true)};
  // An empty subtitle is left out entirely, so it leaves no blank line and no 4 px gap.
  if (!subtitle.empty()) texts.push_back(style::paragraph(subtitle, 12, colors.textMuted));
  quillon::ViewList parts;
  // Without an icon the row has a single child, and the title starts at the card's inner edge
  // instead of 10 px further in.
  if (!icon.empty()) parts.push_back(style::label(icon, 16, colors.primary));
  parts.push_back(
      quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(std::move(texts), stack(4))));
  return quillon::makeView<quillon::Padding>(quillon::EdgeInsets::fromLTRB(0, 0, 0, 16),
                                             quillon::makeView<quillon::Row>(std::move(parts), line(10)));
}

// One setting: its texts on the left and an optional control on the right. `first` removes the
// dividing line and the space above the row.
quillon::ViewRef settingRow(const std::string& label, const std::string& description,
                            quillon::ViewRef trailing, const TovikColors& colors, bool first,
                            const std::string& key) {
  // The texts take the width that is left, which pushes the control to the right edge and lets a
  // long description use the room up to it.
  quillon::ViewList parts{quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
      quillon::ViewList{style::label(label, 14, colors.textPrimary, true),
                        style::paragraph(description, 12, colors.textMuted)},
      stack(4)))};
  // A null `trailing` gives a row of texts only.
  if (trailing) parts.push_back(trailing);
  auto row = style::box(quillon::makeView<quillon::Row>(std::move(parts), line(12)),
                        first ? style::BoxLook{} : style::BoxLook{.topLine = colors.borderSoft});
  // The padding lies below the dividing line and the margin above it, so a later row has 16 px on
  // each side of the line. The first row has 0 for both.
  row->padding = quillon::EdgeInsets::fromLTRB(0, first ? 0 : 16, 0, 0);
  row->margin = quillon::EdgeInsets::fromLTRB(0, first ? 0 : 16, 0, 0);
  // An empty key means the row is returned unwrapped, without a key of its own.
  if (key.empty()) return row;
  return quillon::makeView<quillon::KeyedSubtree>(row, quillon::makeValueKey(key));
}

// An outlined button 30 px high and as wide as its label plus the padding at both sides.
quillon::ViewRef secondaryButton(const std::string& label, const TovikColors& colors,
                                 std::function<void()> onTap, const std::string& key) {
  auto face =
      style::box(quillon::makeView<quillon::Center>(weighted(label, 12, colors.textSecondary, kSemibold)),
                 {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 8});
  face->height = 30;
  face->padding = quillon::EdgeInsets::symmetric(12, 0);
  // The surrounding row of minimal size keeps the button at its own width where the parent would
  // stretch it. The config is built by a lambda called on the spot, because it is needed in the
  // middle of an expression.
  return tapArea(quillon::makeView<quillon::Row>(quillon::ViewList{face},
                                                 [] {
                                                   quillon::FlexConfig config;
                                                   config.mainAxisSize = quillon::MainAxisSize::min;
                                                   return config;
                                                 }()),
                 std::move(onTap), key);
}

// One choice in a row of tabs. It does not remember being selected: the tap handler must change
// the caller's state, and the next build passes the new `selected`.
quillon::ViewRef filterTab(const std::string& label, bool selected, const TovikColors& colors,
                           std::function<void()> onTap, const std::string& key) {
  // Selection changes the text colour, weight, fill and outline colour together. Both looks have
  // an outline and the same radius, so the frame keeps its shape when the selection moves.
  auto face = style::box(
      quillon::makeView<quillon::Center>(weighted(label, 12, selected ? colors.primary : colors.textSecondary,
                                                  selected ? kSemibold : kMedium)),
      selected ? style::BoxLook{.fill = colors.backgroundActive, .outline = colors.primary, .radius = 8}
               : style::BoxLook{.fill = colors.backgroundPage, .outline = colors.border, .radius = 8});
  face->height = 32;
  face->padding = quillon::EdgeInsets::symmetric(12, 0);
  return tapArea(face, std::move(onTap), key);
}

// Shows a task's name and, in a pill at the right, the model given for it.
quillon::ViewRef taskAssignRow(const std::string& label, const std::string& model, const TovikColors& colors,
                               bool first) {
  auto pill = style::box(
      quillon::makeView<quillon::Row>(quillon::ViewList{style::label(model, 12, colors.textSecondary),
                                                        style::label("\u25BE", 11, colors.textMuted)},
                                      line(6)),
      {.fill = colors.backgroundPage, .outline = colors.border, .radius = 8});
  pill->padding = quillon::EdgeInsets::symmetric(10, 5);
  auto row = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{
              quillon::makeView<quillon::Expanded>(weighted(label, 13, colors.textPrimary, kSemibold)), pill},
          line(12)),
      first ? style::BoxLook{} : style::BoxLook{.topLine = colors.borderSoft});
  // Unlike settingRow, this uses padding alone: 10 px under each row and 10 px above each later
  // one, so the line between two rows has 10 px on both sides. The first row adds nothing on top.
  row->padding = quillon::EdgeInsets::fromLTRB(0, first ? 0 : 10, 0, 10);
  return row;
}

// A symbol centred on a softly coloured square; the outer box fixes it at 36 × 36 whatever the
// symbol's own size.
quillon::ViewRef iconSquare(const std::string& icon, const TovikColors& colors) {
  auto square = style::box(quillon::makeView<quillon::Center>(style::label(icon, 16, colors.primary)),
                           {.fill = colors.primarySoft, .radius = 8});
  return sized(square, 36, 36);
}

// The filled button for a main action, 36 px high, with an optional icon 8 px before the label.
quillon::ViewRef primaryButton(const std::string& label, const std::string& icon, const TovikColors& colors,
                               std::function<void()> onTap, const std::string& key) {
  // Text and icon stay white in every theme, so the theme's primaryPressed fill has to be dark
  // enough to read them on.
  constexpr std::uint32_t kWhite = 0xFFFFFFFF;
  quillon::ViewList parts;
  if (!icon.empty()) parts.push_back(style::label(icon, 13, kWhite));
  parts.push_back(weighted(label, 13, kWhite, kSemibold));
  quillon::FlexConfig config = line(8);
  config.mainAxisSize = quillon::MainAxisSize::min;
  auto face = style::box(quillon::makeView<quillon::Row>(std::move(parts), config),
                         {.fill = colors.primaryPressed, .radius = 8});
  face->height = 36;
  face->padding = quillon::EdgeInsets::symmetric(16, 0);
  // As in secondaryButton, a minimal row around the face keeps the button from being stretched to
  // the parent's width.
  quillon::FlexConfig shrink;
  shrink.mainAxisSize = quillon::MainAxisSize::min;
  return tapArea(quillon::makeView<quillon::Row>(quillon::ViewList{face}, shrink), std::move(onTap), key);
}

// A button of text only, with the same 36 px height as primaryButton, so the two line up side by
// side.
quillon::ViewRef ghostButton(const std::string& label, std::function<void()> onTap, const TovikColors& colors,
                             const std::string& key) {
  // The empty look gives neither fill nor outline; height and padding still make the area for the
  // tap larger than the text.
  auto face = style::box(weighted(label, 13, colors.textSecondary, kSemibold), {});
  face->height = 36;
  face->padding = quillon::EdgeInsets::symmetric(12, 0);
  face->alignment = quillon::Alignment::center();
  return tapArea(face, std::move(onTap), key);
}

// A small, faint heading for a group of entries. The label is shown as given, without a change of
// case.
quillon::ViewRef navGroup(const std::string& label, const TovikColors& colors) {
  quillon::TextStyle look;
  look.fontSize = 11;
  look.color = style::color(colors.textFaint);
  look.fontWeight = quillon::FontWeight{700};
  look.letterSpacing = 0.6;
  return std::make_shared<quillon::Text>(label, look);
}

// A dot inside a paler halo. Each radius is half its side, 4 of 8 px and 8 of 16 px, so both
// squares become circles.
quillon::ViewRef warningDot(const TovikColors& colors) {
  auto dot = style::box(quillon::SizedBox::shrink(), {.fill = colors.warning, .radius = 4});
  auto halo = style::box(quillon::makeView<quillon::Center>(sized(dot, 8, 8)),
                         {.fill = colors.warningSoft, .radius = 8});
  // The key is fixed, so two of these dots cannot be told apart by it.
  return quillon::makeView<quillon::KeyedSubtree>(sized(halo, 16, 16),
                                                  quillon::makeValueKey(std::string("settingsSaveBarDot")));
}

// A full-width card with an icon, two lines of text and an arrow. The expanded texts take the free
// width and so hold the arrow at the right edge.
quillon::ViewRef byokCta(const std::string& title, const std::string& subtitle, const TovikColors& colors) {
  auto card = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{iconSquare("⌘", colors),
                            quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                                quillon::ViewList{weighted(title, 14, colors.textPrimary, kSemibold),
                                                  style::label(subtitle, 12, colors.textMuted)},
                                stack(4))),
                            style::label("›", 16, colors.primary)},
          line(12)),
      {.fill = colors.backgroundElevated, .outline = colors.borderSoft, .radius = 12});
  card->padding = quillon::EdgeInsets::all(16);
  return tapArea(
      card, [] {}, "settingsByok");
}

}  // namespace tovik::product_ui::settings_parts
