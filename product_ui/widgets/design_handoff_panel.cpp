/*
 * Builds the right side of the hand-off screen: a header with the copy action, a card naming the
 * selected element, its sections of measurements and a footer with the export formats. The element
 * arrives as data, so the same code shows whichever one is selected: sections become boxes, and
 * their rows become label and value lines. The panel holds no state; the chosen format is an
 * argument, and taps leave through the two callbacks. The caller then builds the panel again with
 * the new values.
 */
#include <cctype>
#include <chrono>
#include <string>

#include "editor/builders/studio_shell_style.h"
#include "product_ui/widgets/design_handoff_views.h"
#include "quillon/foundation/key.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/transitions/animated_container.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui::handoff {
namespace {

namespace style = editor::studio_style;
using project::TovikColors;

// Most flexes here are rows of icons and text, so the cross axis defaults to centre; columns ask
// for stretch or start.
quillon::FlexConfig panelFlex(double spacing,
                              quillon::CrossAxisAlignment cross = quillon::CrossAxisAlignment::center) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = cross;
  return config;
}

// The opaque behaviour makes the gaps between icon and label count as part of the control, which
// matters for small targets such as the copy action.
quillon::ViewRef panelTappable(quillon::ViewRef face, std::function<void()> onTap, const std::string& key) {
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(face), quillon::makeValueKey(key));
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = std::move(onTap);
  return detector;
}

std::string panelUpper(std::string text) {
  // The cast to unsigned char is required: std::toupper is undefined for negative values, which a
  // plain char can hold for bytes above 127. The text is changed byte by byte, so in the default C
  // locale only a to z change and the bytes of an accented UTF-8 letter stay intact.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

quillon::ViewRef panelSection(const HandoffSection& section, const TovikColors& colors) {
  quillon::TextStyle heading;
  heading.fontSize = 11;
  heading.fontWeight = quillon::FontWeight::bold();
  heading.letterSpacing = 0.5;
  heading.color = style::color(colors.textFaint);
  // The heading is the first child of the same column as the rows, so the spacing of 10 also
  // separates it from them. A section with no rows shows its heading alone.
  quillon::ViewList rows{quillon::makeView<quillon::Row>(
      quillon::ViewList{style::label(section.icon, 11, colors.textMuted),
                        std::make_shared<quillon::Text>(panelUpper(section.title), heading)},
      panelFlex(6))};
  for (const HandoffRow& row : section.rows) rows.push_back(rowView(row, colors));
  auto box = style::box(
      quillon::makeView<quillon::Column>(rows, panelFlex(10, quillon::CrossAxisAlignment::stretch)),
      {.bottomLine = colors.borderSoft});
  box->padding = quillon::EdgeInsets::symmetric(16, 14);
  return box;
}

quillon::ViewRef panelExportFormats(const std::string& chosen,
                                    const std::function<void(const std::string&)>& choose,
                                    const editor_ui::EditorLocalizations& t, const TovikColors& colors) {
  // Capturing by reference is fine for this helper because it is called only before the function
  // returns. The tap closure inside it runs later, so it copies the callback and the format id
  // instead.
  auto option = [&](const std::string& format, const std::string& icon, const std::string& label) {
    // The highlight comes from comparing ids, so at most one option is lit. With "json" chosen,
    // that option gets the primary ink, soft fill and primary border, and "spec" gets the plain
    // set.
    const bool selected = chosen == format;
    auto face = std::make_shared<quillon::AnimatedContainer>(quillon::makeView<quillon::Row>(
        quillon::ViewList{style::label(icon, 12, selected ? colors.primary : colors.textMuted),
                          style::label(label, 12, selected ? colors.primary : colors.textSecondary, true)},
        [] {
          quillon::FlexConfig row = panelFlex(6);
          row.mainAxisAlignment = quillon::MainAxisAlignment::center;
          return row;
        }()));
    face->duration = std::chrono::milliseconds(150);
    face->height = 36;
    quillon::BoxDecoration look;
    look.color = style::color(selected ? colors.primarySoft : colors.backgroundSurface);
    look.border = quillon::Border::all({style::color(selected ? colors.primary : colors.border), 1});
    look.borderRadius = quillon::BorderRadius::circular(8);
    face->decoration = look;
    // The format id completes the key, giving "handoff-format-json" and "handoff-format-spec".
    // Expanded makes both options equally wide whatever their labels.
    return quillon::makeView<quillon::Expanded>(panelTappable(
        face, [choose, format] { choose(format); }, "handoff-format-" + format));
  };
  return quillon::makeView<quillon::Row>(
      quillon::ViewList{option("json", "{}", "W3C JSON"), option("spec", "⌗", t.handoffPanelRedlineSpec())},
      panelFlex(8));
}

quillon::ViewRef panelFooter(const std::string& format, const std::function<void(const std::string&)>& choose,
                             const editor_ui::EditorLocalizations& t, const TovikColors& colors) {
  auto download = std::make_shared<quillon::Container>(
      quillon::makeView<quillon::Center>(quillon::makeView<quillon::Row>(
          quillon::ViewList{style::label("⇪", 13, 0xFFFFFFFF),
                            style::label(t.handoffPanelDownloadSpec(), 13, 0xFFFFFFFF, true)},
          [] {
            // At its minimum size the row is only as wide as the icon and label, so Center can
            // place the pair in the middle. A full-width row would leave them at its start.
            quillon::FlexConfig row = panelFlex(6);
            row.mainAxisSize = quillon::MainAxisSize::min;
            return row;
          }())),
      quillon::makeValueKey(std::string("handoff-download")));
  quillon::BoxDecoration look;
  look.color = style::color(colors.primaryPressed);
  look.borderRadius = quillon::BorderRadius::circular(8);
  look.boxShadow = {{style::color(colors.primary).withOpacity(0.36), {0, 4}, 14, 0}};
  download->decoration = quillon::BoxDecorationPainter::of(look);
  download->height = 38;
  auto note =
      std::make_shared<quillon::Text>(t.handoffPanelExportRequiresBackendConnection(), quillon::TextStyle{});
  // The text is created with an empty style and then styled in place, which must happen before it
  // is put into the column below.
  note->style.fontSize = 11;
  note->style.color = style::color(colors.textFaint);
  note->textAlign = quillon::TextAlign::center;
  // Stretch gives the format row, the download box and the note the same full width; the note
  // needs it for its centred alignment to show.
  auto box = style::box(quillon::makeView<quillon::Column>(
                            quillon::ViewList{panelExportFormats(format, choose, t, colors), download, note},
                            panelFlex(10, quillon::CrossAxisAlignment::stretch)),
                        {.fill = colors.backgroundPage, .topLine = colors.borderSoft});
  box->padding = quillon::EdgeInsets::all(16);
  return box;
}

}  // namespace

quillon::ViewRef rowView(const HandoffRow& row, const TovikColors& colors) {
  quillon::ViewList parts;
  // This tests whether a swatch is present, not what colour it has, so a fully transparent colour
  // still gets its outlined square.
  if (row.swatch) {
    auto swatch = style::box(nullptr, {.fill = *row.swatch, .outline = colors.border, .radius = 4});
    swatch->width = 18;
    swatch->height = 18;
    parts.push_back(swatch);
  }
  // The fixed label width lines up the values of rows of one kind. With a gap of 8, a value's
  // space starts at 88 + 8 = 96, or at 18 + 8 + 88 + 8 = 122 when a swatch comes first. Only the
  // width is set; the height follows the text.
  parts.push_back(quillon::makeView<quillon::SizedBox>(88.0, std::nullopt,
                                                       style::label(row.label, 12, colors.textMuted)));
  quillon::TextStyle mono;
  mono.fontFamily = "monospace";
  mono.fontSize = 12;
  mono.color = style::color(colors.textPrimary);
  auto value = std::make_shared<quillon::Text>(rowValueText(row), mono);
  // Right alignment gives the values a common right edge even though their left edges differ
  // between rows with and without a swatch.
  value->textAlign = quillon::TextAlign::right;
  // A long value wraps once and is then cut with an ellipsis, so a single row cannot push the rest
  // of the list far down.
  value->maxLines = 2;
  value->overflow = quillon::TextOverflow::ellipsis;
  parts.push_back(quillon::makeView<quillon::Expanded>(value));
  // Start alignment keeps the label level with the first line when the value wraps to two.
  return quillon::makeView<quillon::Row>(parts, panelFlex(8, quillon::CrossAxisAlignment::start));
}

// The export format should be one of the ids the footer offers. The copy callback is moved into
// its detector, while the format callback is passed on and copied once for each option.
quillon::ViewRef inspectorPanel(const HandoffElement& element, std::function<void()> copyCss,
                                const std::string& exportFormat,
                                std::function<void(const std::string&)> chooseFormat,
                                const editor_ui::EditorLocalizations& t, const TovikColors& colors) {
  auto badge = style::box(quillon::makeView<quillon::Center>(style::label("⌖", 12, colors.error)),
                          {.fill = colors.errorSoft, .radius = 6});
  badge->width = 26;
  badge->height = 26;
  auto copy =
      panelTappable(quillon::makeView<quillon::Row>(
                        quillon::ViewList{style::label("⧉", 12, colors.primary),
                                          style::label(t.handoffPanelCopyCss(), 12, colors.primary, true)},
                        panelFlex(4)),
                    std::move(copyCss), "handoff-copy-css");
  auto head = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{badge, style::label(t.handoffPanelInspector(), 14, colors.textPrimary, true),
                            quillon::spacer(), copy},
          panelFlex(8)),
      {.bottomLine = colors.borderSoft});
  head->padding = quillon::EdgeInsets::symmetric(16, 12);
  auto icon =
      style::box(quillon::makeView<quillon::Center>(style::label(element.icon, 14, colors.primary, true)),
                 {.fill = colors.primarySoft, .radius = 8});
  icon->width = 34;
  icon->height = 34;
  quillon::TextStyle tag;
  tag.fontFamily = "monospace";
  tag.fontSize = 11;
  tag.fontWeight = quillon::FontWeight::bold();
  tag.color = style::color(colors.textMuted);
  auto card =
      style::box(quillon::makeView<quillon::Row>(
                     quillon::ViewList{
                         icon, quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                                   quillon::ViewList{style::label(element.name, 13, colors.textPrimary, true),
                                                     std::make_shared<quillon::Text>(element.tag, tag)},
                                   panelFlex(2, quillon::CrossAxisAlignment::start)))},
                     panelFlex(10)),
                 {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 10});
  card->padding = quillon::EdgeInsets::all(12);
  // Sections appear in the order the element lists them. An element without sections gives an
  // empty list, and the footer still stays at the bottom.
  quillon::ViewList sections;
  for (const HandoffSection& section : element.sections) sections.push_back(panelSection(section, colors));
  // No spacing is set between sections, because each brings its own padding and a bottom line that
  // divides it from the next.
  auto list = quillon::makeView<quillon::SingleChildScrollView>(
      quillon::makeView<quillon::Column>(sections, panelFlex(0, quillon::CrossAxisAlignment::stretch)));
  // Header, card and footer keep their own heights and the list takes the rest. Only the sections
  // scroll, so the copy action and the export controls stay in view for an element with many rows.
  auto column = quillon::makeView<quillon::Column>(
      quillon::ViewList{head, quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(16), card),
                        quillon::makeView<quillon::Expanded>(list),
                        panelFooter(exportFormat, chooseFormat, t, colors)},
      panelFlex(0, quillon::CrossAxisAlignment::stretch));
  auto pane = std::make_shared<quillon::Container>(column);
  quillon::BoxDecoration line;
  line.color = style::color(colors.backgroundPage);
  // The border must hold a value before its left side is reached through the arrow below, so an
  // empty one is put in first. The other three sides stay at their defaults, leaving the line on
  // the side that meets the canvas.
  line.border = quillon::Border{};
  line.border->left = {style::color(colors.borderSoft), 1};
  pane->decoration = quillon::BoxDecorationPainter::of(line);
  // The width is fixed, so choosing an element with longer values does not shift the boundary with
  // the canvas.
  pane->width = 360;
  return pane;
}

}  // namespace tovik::product_ui::handoff
