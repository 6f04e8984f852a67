/*
 * Builds a three-pane screen for choosing an output theme: controls at the left, a live preview in
 * the middle and a read-only summary at the right, under a top bar. The page state holds the
 * chosen theme, the tint flag and whether the toast shows. Taps alter these fields through one
 * guarded setter, which triggers a rebuild, and the build derives cards, preview, summary and
 * toast from the same fields, so they agree. The free helpers above the state class only turn
 * their arguments into views. Timers owned by the state hide the toast again.
 */
#include "product_ui/widgets/output_theme_page.h"

#include <array>
#include <chrono>
#include <functional>
#include <string>

#include "base/text/case_mapping.h"
#include "editor/builders/studio_shell_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/output_preview.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/transitions/animated_container.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;
using project::TovikColors;
// Shared by the theme cards and the tint switch, so both kinds of choice respond at the same pace.
constexpr auto kThemeChoiceChange = std::chrono::milliseconds(150);

// Centers across the axis by default, which suits the icon and label rows; columns pass start or
// stretch. It leaves the main axis size alone, so rows that must hug their content set that
// themselves.
quillon::FlexConfig themeFlex(double spacing,
                              quillon::CrossAxisAlignment cross = quillon::CrossAxisAlignment::center) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = cross;
  return config;
}

// The key goes on the detector, so it names the tappable area and not just the face. Opaque hit
// testing lets the whole area take the tap, including gaps and see-through parts of the face.
quillon::ViewRef themeTappable(quillon::ViewRef face, std::function<void()> onTap, const std::string& key) {
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(face), quillon::makeValueKey(key));
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = std::move(onTap);
  return detector;
}

// A bordered button across the pane, or a filled one; `onTap` may do nothing.
quillon::ViewRef themeWideButton(const std::string& label, std::uint32_t fill, std::uint32_t ink,
                                 std::optional<std::uint32_t> outline, std::function<void()> onTap,
                                 const std::string& key) {
  // A fill with zero alpha plus an outline gives the bordered look, and a solid fill with no
  // outline gives the filled one; the height is the same for both.
  auto face = style::box(quillon::makeView<quillon::Center>(style::label(label, 13, ink, true)),
                         {.fill = fill, .outline = outline, .radius = 8});
  face->height = 38;
  return themeTappable(face, std::move(onTap), key);
}

// Unlike themeWideButton, this one is as wide as its icon, label and side padding. The ink is
// fixed white, so the fill must stay dark enough in each editor theme.
quillon::ViewRef themePrimaryButton(const TovikColors& colors, const std::string& icon,
                                    const std::string& label, std::function<void()> onTap,
                                    const std::string& key) {
  auto face = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{style::label(icon, 13, 0xFFFFFFFF), style::label(label, 13, 0xFFFFFFFF, true)},
          [] {
            // Without the minimum size the row would claim all the width it is offered, and the
            // button would no longer wrap its label.
            quillon::FlexConfig row = themeFlex(6);
            row.mainAxisSize = quillon::MainAxisSize::min;
            return row;
          }()),
      {.fill = colors.primaryPressed, .radius = 8});
  face->height = 34;
  face->padding = quillon::EdgeInsets::symmetric(14, 0);
  return themeTappable(face, std::move(onTap), key);
}

// The mini preview of a theme card: a bar over two blocks.
quillon::ViewRef themeMiniPreview(OutputTheme theme) {
  // The sample colours are fixed and do not come from the editor theme, so a card shows the output
  // theme it stands for whatever the editor looks like. The hairline border, black at 20 % alpha
  // (0x33 is 51 of 255), keeps a white page visible on a light card.
  quillon::BoxDecoration page;
  page.borderRadius = quillon::BorderRadius::circular(4);
  page.border = quillon::Border::all({quillon::Color(0x33000000), 1});
  // These starting values are the light ones, which is why the light case sets only the page
  // colour. The other cases must override both.
  std::uint32_t bar = 0xFF14161F, blocks = 0xFFF0F1F6;
  std::optional<double> barWidth = 48.0;
  switch (theme) {
    case OutputTheme::light:
      page.color = quillon::Color(0xFFFFFFFF);
      break;
    case OutputTheme::dark:
      page.color = quillon::Color(0xFF10121A);
      bar = 0xFFF4F5FA;
      blocks = 0xFF222634;
      break;
    case OutputTheme::system:
      // The page fades horizontally from the light page colour to the dark one. The bar and blocks
      // use one mid-tone hue, since neither the light nor the dark pair would read on both ends.
      page.gradient = quillon::Gradient::linear({0, 0}, {90, 0},
                                                {quillon::Color(0xFFFFFFFF), quillon::Color(0xFF10121A)});
      bar = 0xFF7A5AF8;
      blocks = 0x667A5AF8;
      barWidth = std::nullopt;
      break;
  }
  // Copies the block colour when it is defined, so it has to come after the switch. Each call
  // builds a new view, as the row needs two separate ones.
  auto square = [blocks] {
    return quillon::makeView<quillon::Expanded>(
        style::box(quillon::makeView<quillon::SizedBox>(std::nullopt, 14.0), {.fill = blocks, .radius = 2}));
  };
  auto topBar = style::box(quillon::makeView<quillon::SizedBox>(barWidth, 6.0), {.fill = bar, .radius = 2});
  quillon::FlexConfig column = themeFlex(6, quillon::CrossAxisAlignment::start);
  // A bar without a width of its own would have nothing to size it under start alignment, so this
  // case stretches it across the card. The 48-wide bars keep start and stay short.
  if (!barWidth) column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  auto inner = quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::all(6),
      quillon::makeView<quillon::Column>(
          quillon::ViewList{
              topBar, quillon::makeView<quillon::Row>(quillon::ViewList{square(), square()}, themeFlex(4))},
          column));
  // The content needs 6 + 6 + 6 + 14 + 6 = 38 (padding, bar, gap, blocks, padding), so the fixed
  // 42 holds it, and all three cards get equal previews.
  return quillon::makeView<quillon::SizedBox>(std::nullopt, 42.0,
                                              quillon::makeView<quillon::DecoratedBox>(page, inner));
}

// There is no default case, so a compiler that checks enum switches can point here when a theme is
// added. The last return only serves values outside the enum.
const char* outputThemeIcon(OutputTheme theme) {
  switch (theme) {
    case OutputTheme::light:
      return "☀";
    case OutputTheme::dark:
      return "☾";
    case OutputTheme::system:
      return "◐";
  }
  return "";
}

// Used to build the widget keys, such as "output-theme-dark". These words are not translated, so
// the keys stay the same in each language; use outputThemeName for text that is shown.
const char* outputThemeKey(OutputTheme theme) {
  switch (theme) {
    case OutputTheme::light:
      return "light";
    case OutputTheme::dark:
      return "dark";
    case OutputTheme::system:
      return "system";
  }
  return "";
}

// The brand tint's switch: it draws the flag; the pane's tap area around it toggles.
quillon::ViewRef outputTintSwitch(const TovikColors& colors, bool on) {
  // A radius of 8 is half of 16, which makes the knob a circle.
  auto knob = style::box(nullptr, {.fill = 0xFFFFFFFF, .radius = 8});
  knob->width = 16;
  knob->height = 16;
  // The track is 36 by 20 with padding 2, leaving 32 by 16: exactly the knob's height and twice
  // its width, so the knob travels 16 between off and on. Change these sizes together.
  auto pill = std::make_shared<quillon::AnimatedContainer>(knob);
  pill->duration = kThemeChoiceChange;
  pill->width = 36;
  pill->height = 20;
  pill->padding = quillon::EdgeInsets::all(2);
  // The knob is moved by alignment alone, which the container animates along with the fill when
  // the flag changes.
  pill->alignment = on ? quillon::Alignment::centerRight() : quillon::Alignment::centerLeft();
  quillon::BoxDecoration fill;
  fill.color = style::color(on ? colors.primary : colors.border);
  fill.borderRadius = quillon::BorderRadius::circular(10);
  pill->decoration = fill;
  return pill;
}

// The key is put on the value text and not on the row, so looking it up leads straight to the
// value shown for that property.
quillon::ViewRef outputPropRow(const TovikColors& colors, const std::string& icon, const std::string& label,
                               const std::string& value, const std::string& key) {
  auto square = style::box(quillon::makeView<quillon::Center>(style::label(icon, 13, colors.textMuted)),
                           {.fill = colors.backgroundSurface, .radius = 6});
  square->width = 30;
  square->height = 30;
  auto valueText = style::label(value, 12, colors.textMuted);
  return quillon::makeView<quillon::Row>(
      quillon::ViewList{square, quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                                    quillon::ViewList{style::label(label, 13, colors.textPrimary, true),
                                                      quillon::makeView<quillon::KeyedSubtree>(
                                                          valueText, quillon::makeValueKey(key))},
                                    themeFlex(2, quillon::CrossAxisAlignment::start)))},
      themeFlex(10));
}

}  // namespace

// The theme cards, the summary pane and the toast all take the name from here, so they use the
// same word for a theme.
std::string outputThemeName(OutputTheme theme, const editor_ui::EditorLocalizations& t) {
  switch (theme) {
    case OutputTheme::light:
      return t.themeLight();
    case OutputTheme::dark:
      return t.themeDark();
    case OutputTheme::system:
      return t.outputThemeSystem();
  }
  return "";
}

// Hands the localized name to the localized sentence, so each translation decides where the name
// stands.
std::string appliedToastText(OutputTheme theme, const editor_ui::EditorLocalizations& t) {
  return t.outputThemeApplied(outputThemeName(theme, t));
}

namespace {

class OutputThemePageState : public quillon::StateOf<OutputThemePage> {
 public:
  // Rebuilds the whole page from the current fields. The lookup for localized texts may find none,
  // in which case the fallback supplies them, so the methods below can take a plain reference.
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
    const editor_ui::EditorLocalizations& t =
        texts ? *texts : *editor_ui::editorLocalizationsOrEnglish(context);
    // The side panes have fixed widths and the canvas takes the rest: at 1440 wide it gets 1440 -
    // 340 - 280 = 820. The 680-wide preview with its 32 padding on each side needs 744 of that.
    auto panes = quillon::makeView<quillon::Row>(
        quillon::ViewList{controls(colors, t), quillon::makeView<quillon::Expanded>(canvas(colors, t)),
                          properties(colors, t)},
        themeFlex(0, quillon::CrossAxisAlignment::stretch));
    auto page = quillon::makeView<quillon::Column>(
        quillon::ViewList{topBar(colors, t), quillon::makeView<quillon::Expanded>(panes)},
        themeFlex(0, quillon::CrossAxisAlignment::stretch));
    quillon::ViewList layers{quillon::Positioned::fill(page)};
    // The toast is added after the page because later layers of a stack are drawn on top. Pinning
    // left and right to 0 gives it the full width, within which Align centers it, 24 above the
    // bottom edge.
    if (toastShown_) {
      auto toast =
          quillon::makeView<quillon::Align>(quillon::Alignment::bottomCenter(), applyToast(colors, t));
      quillon::StackParentData place;
      place.left = place.right = 0.0;
      place.bottom = 24.0;
      layers.push_back(std::make_shared<quillon::Positioned>(place, toast));
    }
    return quillon::makeView<quillon::ColoredBox>(style::color(colors.backgroundPage),
                                                  quillon::makeView<quillon::Stack>(layers));
  }

 private:
  // Field changes made by taps and timers go through here. If the state is no longer mounted, the
  // change is dropped without being run, since there is nothing left to rebuild.
  void change(std::function<void()> apply) {
    if (mounted()) setState(std::move(apply));
  }

  // Each press hides the toast 2400 ms later; a later press does not lengthen an earlier one.
  void applyToAllScreens() {
    change([this] { toastShown_ = true; });
    // The timer must be kept in the list, as its lifetime is tied to the state. With presses at 0
    // and 1000 ms the toast goes at 2400, and the second timer at 3400 sets false again without
    // visible effect. After a further press at 3000, that same timer hides the toast after only
    // 400 ms.
    hides_.emplace_back(OutputThemePage::kToastTime, [this] { change([this] { toastShown_ = false; }); });
  }

  // The spacer pushes the export button to the right edge and keeps the project name, version chip
  // and saved mark together at the left.
  quillon::ViewRef topBar(const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
    auto chip =
        style::box(style::label("v3.0", 11, colors.primary, true), {.fill = colors.primarySoft, .radius = 6});
    chip->padding = quillon::EdgeInsets::symmetric(7, 2);
    auto bar = style::box(
        quillon::makeView<quillon::Row>(
            quillon::ViewList{style::label("Acme Dashboard · v3", 14, colors.textPrimary, true), chip,
                              style::label("✓", 12, colors.success),
                              style::label(t.outputThemeAutoSaved(), 12, colors.textMuted), quillon::spacer(),
                              themePrimaryButton(
                                  colors, "⇪", t.exportLabel(), [] {}, "output-export")},
            themeFlex(10)),
        {.fill = colors.backgroundPage, .bottomLine = colors.borderSoft});
    bar->height = 56;
    bar->padding = quillon::EdgeInsets::symmetric(20, 0);
    return bar;
  }

  // Whether a card is selected is worked out by comparing with theme_ on each build, so exactly
  // one of the three cards can be lit. Fill, border and shadow animate with the container; the
  // label's ink belongs to the child and changes at once.
  quillon::ViewRef themeCard(const TovikColors& colors, OutputTheme theme,
                             const editor_ui::EditorLocalizations& t) {
    const bool selected = theme_ == theme;
    const std::uint32_t ink = selected ? colors.primary : colors.textSecondary;
    auto face = std::make_shared<quillon::AnimatedContainer>(quillon::makeView<quillon::Column>(
        quillon::ViewList{themeMiniPreview(theme),
                          quillon::makeView<quillon::Row>(
                              quillon::ViewList{style::label(outputThemeIcon(theme), 12,
                                                             selected ? colors.primary : colors.textMuted),
                                                style::label(outputThemeName(theme, t), 12, ink, true)},
                              themeFlex(6))},
        themeFlex(8, quillon::CrossAxisAlignment::stretch)));
    face->duration = kThemeChoiceChange;
    face->padding = quillon::EdgeInsets::all(8);
    quillon::BoxDecoration look;
    look.color = style::color(selected ? colors.primarySoft : colors.backgroundSurface);
    look.border = quillon::Border::all({style::color(selected ? colors.primary : colors.border), 1});
    look.borderRadius = quillon::BorderRadius::circular(10);
    // Only the selected card gets a shadow. It has no offset, so it surrounds the card evenly like
    // a ring.
    if (selected) look.boxShadow = {{style::color(colors.primarySoft), {0, 0}, 0, 2}};
    face->decoration = look;
    // The handler copies the theme and sets it when tapped, so tapping the selected card again
    // changes nothing. Expanded shares the row equally between the cards.
    return quillon::makeView<quillon::Expanded>(themeTappable(
        face, [this, theme] { change([this, theme] { theme_ = theme; }); },
        std::string("output-theme-") + outputThemeKey(theme)));
  }

  // Only the switch is tappable, not the text or the swatch. The swatch shows one fixed accent
  // whatever the chosen theme and whether or not the tint is on.
  quillon::ViewRef tintRow(const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
    auto swatch = style::box(nullptr, {.fill = kBrandAccentLight, .radius = 6});
    swatch->width = 30;
    swatch->height = 30;
    auto lines = quillon::makeView<quillon::Column>(
        quillon::ViewList{style::label(t.outputThemeBrandKitAccentTint(), 13, colors.textPrimary, true),
                          style::paragraph(t.outputThemeApplyBrandKitAccent(), 11, colors.textMuted)},
        themeFlex(2, quillon::CrossAxisAlignment::start));
    // The handler flips the field as it is at the moment of the tap instead of a value captured
    // while building, so two quick taps cancel out.
    auto toggle = themeTappable(
        outputTintSwitch(colors, tint_), [this] { change([this] { tint_ = !tint_; }); }, "output-tint");
    return quillon::makeView<quillon::Row>(
        quillon::ViewList{swatch, quillon::makeView<quillon::Expanded>(lines), toggle}, themeFlex(10));
  }

  // Stretch alignment makes the cards, note and buttons fill the pane's width. The variant heading
  // is upper-cased here, so the translations can keep normal case.
  quillon::ViewRef controls(const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
    auto note =
        style::box(quillon::makeView<quillon::Row>(
                       quillon::ViewList{style::label("ⓘ", 13, colors.warning),
                                         quillon::makeView<quillon::Expanded>(style::paragraph(
                                             t.outputThemeEditorThemeNote(), 12, colors.textSecondary))},
                       themeFlex(8, quillon::CrossAxisAlignment::start)),
                   {.fill = colors.warningSoft, .radius = 8});
    note->padding = quillon::EdgeInsets::all(12);
    auto column = quillon::makeView<quillon::Column>(
        quillon::ViewList{
            quillon::makeView<quillon::Row>(
                quillon::ViewList{style::label("◐", 16, colors.primary),
                                  style::label(t.outputThemeTitle(), 16, colors.textPrimary, true)},
                themeFlex(8)),
            style::paragraph(t.outputThemeLead(), 12, colors.textMuted),
            style::label(base::toUpperCase(t.outputThemeThemeVariant()), 11, colors.textFaint, true),
            quillon::makeView<quillon::Row>(quillon::ViewList{themeCard(colors, OutputTheme::light, t),
                                                              themeCard(colors, OutputTheme::dark, t),
                                                              themeCard(colors, OutputTheme::system, t)},
                                            themeFlex(8, quillon::CrossAxisAlignment::start)),
            quillon::makeView<quillon::Row>(
                quillon::ViewList{style::label("✓", 12, colors.success),
                                  style::label(t.outputThemeAppliedScreen(), 12, colors.textSecondary)},
                themeFlex(6)),
            tintRow(colors, t), note,
            themeWideButton(
                t.outputThemeDoneScreen(), colors.primaryPressed, 0xFFFFFFFF, std::nullopt, [] {},
                "output-done"),
            themeWideButton(
                t.outputThemeApplyAllScreens(), 0x00000000, colors.textPrimary, colors.border,
                [this] { applyToAllScreens(); }, "output-apply")},
        themeFlex(16, quillon::CrossAxisAlignment::stretch));
    // The padding is inside the scroll view, so it scrolls along with the content and the
    // scrolling area reaches the pane's edges when the window is low.
    auto pane = style::box(quillon::makeView<quillon::SingleChildScrollView>(
                               quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(20), column)),
                           {.fill = colors.backgroundPage});
    // Assigning the decoration replaces the whole of the one already on the box, so the fill is
    // given again next to the right-hand line. The border has to be created before its side is set
    // through the arrow.
    quillon::BoxDecoration line;
    line.color = style::color(colors.backgroundPage);
    line.border = quillon::Border{};
    line.border->right = {style::color(colors.borderSoft), 1};
    pane->decoration = quillon::BoxDecorationPainter::of(line);
    pane->width = 340;
    return pane;
  }

  // This is where the fields become a look: theme, tint and the editor's page background go in,
  // and the preview receives only the result. A new choice that should affect the preview has to
  // pass through this call.
  quillon::ViewRef canvas(const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
    const OutputLook look = outputLookFor(theme_, tint_, colors.backgroundPage);
    // Both small lambdas run on the spot, so capturing the colours by reference does not outlive
    // this method. The row takes its minimum size to keep the address chip as wide as its text.
    auto address = style::box(
        quillon::makeView<quillon::Row>(quillon::ViewList{style::label("◍", 12, colors.success),
                                                          [&colors] {
                                                            quillon::TextStyle mono;
                                                            mono.fontFamily = "monospace";
                                                            mono.fontSize = 12;
                                                            mono.color = style::color(colors.textMuted);
                                                            return std::make_shared<quillon::Text>(
                                                                "acme-dashboard.tovik.site", mono);
                                                          }()},
                                        [] {
                                          quillon::FlexConfig row = themeFlex(6);
                                          row.mainAxisSize = quillon::MainAxisSize::min;
                                          return row;
                                        }()),
        {.fill = colors.backgroundPage, .radius = 6});
    address->padding = quillon::EdgeInsets::symmetric(10, 4);
    auto toolbar = style::box(
        quillon::makeView<quillon::Row>(
            quillon::ViewList{address, quillon::spacer(), style::label("100%", 12, colors.textMuted)},
            themeFlex(8)),
        {.bottomLine = colors.borderSoft});
    toolbar->height = 44;
    toolbar->padding = quillon::EdgeInsets::symmetric(16, 0);
    // Only the stage scrolls, while the toolbar above keeps its 44 height. The stage must be
    // expanded in the column below, since a scroll view needs a bounded height to scroll in.
    auto stage = quillon::makeView<quillon::SingleChildScrollView>(quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::all(32), quillon::makeView<quillon::Center>(outputPreview(look, t))));
    return quillon::makeView<quillon::ColoredBox>(
        style::color(colors.backgroundSurface),
        quillon::makeView<quillon::Column>(
            quillon::ViewList{toolbar, quillon::makeView<quillon::Expanded>(stage)},
            themeFlex(0, quillon::CrossAxisAlignment::stretch)));
  }

  // Shows the current choices without any tap handlers, so it follows the controls and cannot
  // change them.
  quillon::ViewRef properties(const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
    auto header = style::box(style::label(t.tabProperties(), 13, colors.textPrimary, true),
                             {.bottomLine = colors.borderSoft});
    header->padding = quillon::EdgeInsets::all(16);
    const std::string tintValue = tint_ ? t.outputThemeOnAcmeRed() : t.outputThemeOff();
    auto rows = quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::all(16),
        quillon::makeView<quillon::Column>(
            quillon::ViewList{
                outputPropRow(colors, "◐", t.outputThemePropertiesHeading(), outputThemeName(theme_, t),
                              "output-prop-theme"),
                outputPropRow(colors, "◆", t.outputThemeBrandKitTint(), tintValue, "output-prop-tint")},
            themeFlex(14, quillon::CrossAxisAlignment::stretch)));
    auto pane = std::make_shared<quillon::Container>(quillon::makeView<quillon::Column>(
        quillon::ViewList{header, rows}, themeFlex(0, quillon::CrossAxisAlignment::stretch)));
    // Mirrors the left pane: the line is on the side that faces the canvas, and the border is
    // again created before its one side is set.
    quillon::BoxDecoration line;
    line.color = style::color(colors.backgroundPage);
    line.border = quillon::Border{};
    line.border->left = {style::color(colors.borderSoft), 1};
    pane->decoration = quillon::BoxDecorationPainter::of(line);
    pane->width = 280;
    return pane;
  }

  // The name is read from theme_ at build time, not stored at the press, so choosing another theme
  // while the toast is up changes its wording too. The minimum row size keeps the card as wide as
  // its message.
  quillon::ViewRef applyToast(const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
    auto card = std::make_shared<quillon::Container>(
        quillon::makeView<quillon::Row>(
            quillon::ViewList{style::label("✓", 13, colors.success),
                              style::label(appliedToastText(theme_, t), 13, colors.textPrimary, true)},
            [] {
              quillon::FlexConfig row = themeFlex(8);
              row.mainAxisSize = quillon::MainAxisSize::min;
              return row;
            }()),
        quillon::makeValueKey(std::string("output-toast")));
    quillon::BoxDecoration look;
    look.color = style::color(colors.backgroundElevated);
    look.border = quillon::Border::all({style::color(colors.border), 1});
    look.borderRadius = quillon::BorderRadius::circular(10);
    look.boxShadow = {{quillon::Color(0x40000000), {0, 8}, 24, 0}};
    card->decoration = quillon::BoxDecorationPainter::of(look);
    card->padding = quillon::EdgeInsets::symmetric(16, 10);
    return card;
  }

  // The page opens on light with the tint off. These values live only in this state, so a newly
  // created state starts from them again.
  OutputTheme theme_ = OutputTheme::light;
  bool tint_ = false;
  bool toastShown_ = false;
  // Cancelled with the page, so nothing changes after it is gone.
  std::vector<base::Timer> hides_;
};

}  // namespace

// Hands over a new state object each time, so two pages on screen would not share their choice or
// their toast.
std::unique_ptr<quillon::State> OutputThemePage::createState() const {
  return std::make_unique<OutputThemePageState>();
}

}  // namespace tovik::product_ui
