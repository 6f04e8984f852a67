/*
 * Holds the state of the hand-off screen and lays it out: a top bar, then the canvas beside the
 * inspector panel, with a passing notice on top. The selected element, the redlines flag, the
 * export format and the notice flag live in the state object and are passed down to the canvas and
 * panel as plain arguments. Taps come back through callbacks, which alter a field inside setState,
 * and the next build draws the result. Copying CSS also starts a timer that takes the notice away
 * again.
 */
#include "product_ui/widgets/design_handoff_page.h"

#include <functional>
#include <vector>

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/design_handoff_views.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/services/clipboard.h"
#include "quillon/transitions/animated_container.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/text_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;
using project::TovikColors;

// A tight row shrinks to its children, as the pill, the buttons and the notice need. Otherwise the
// row takes the full width, so that an Expanded child has room to fill.
quillon::FlexConfig pageRow(double spacing, bool tight = false) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::center;
  if (tight) config.mainAxisSize = quillon::MainAxisSize::min;
  return config;
}

// The key sits on the detector rather than on the face, so looking a control up by its key finds
// the view that takes the tap.
quillon::ViewRef pageTappable(quillon::ViewRef face, std::function<void()> onTap, const std::string& key) {
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(face), quillon::makeValueKey(key));
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = std::move(onTap);
  return detector;
}

// Draws the redlines flag; the pill around it takes the taps.
quillon::ViewRef handoffSwitch(bool on, const TovikColors& colors) {
  // The sizes fit together: the 32 by 18 capsule with 2 of padding leaves 28 by 14, so the 14 knob
  // fills the height and has 14 of travel from left to right.
  auto knob = style::box(nullptr, {.fill = 0xFFFFFFFF, .radius = 7});
  knob->width = 14;
  knob->height = 14;
  auto capsule = std::make_shared<quillon::AnimatedContainer>(quillon::makeView<quillon::Align>(
      on ? quillon::Alignment::centerRight() : quillon::Alignment::centerLeft(), knob));
  capsule->duration = std::chrono::milliseconds(150);
  capsule->width = 32;
  capsule->height = 18;
  capsule->padding = quillon::EdgeInsets::all(2);
  quillon::BoxDecoration fill;
  fill.color = style::color(on ? colors.primaryPressed : colors.primaryUnfocused);
  fill.borderRadius = quillon::BorderRadius::circular(9);
  capsule->decoration = fill;
  return capsule;
}

// The outline is optional: std::nullopt gives a button with no border, as the filled export button
// uses.
quillon::ViewRef pageButton(const std::string& icon, const std::string& label, std::uint32_t fill,
                            std::uint32_t ink, std::optional<std::uint32_t> outline, const std::string& key) {
  auto face =
      style::box(quillon::makeView<quillon::Row>(
                     quillon::ViewList{style::label(icon, 12, ink), style::label(label, 12, ink, true)},
                     pageRow(6, true)),
                 {.fill = fill, .outline = outline, .radius = 8});
  face->height = 34;
  face->padding = quillon::EdgeInsets::symmetric(12, 0);
  face->alignment = quillon::Alignment::center();
  return pageTappable(
      face, [] {}, key);
}

// Callbacks handed to the views capture this object, and the fields they change are read again at
// each build, so no view has to keep its own copy of the selection or the format.
class DesignHandoffPageState : public quillon::StateOf<DesignHandoffPage> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    // The lookup can give null when the context carries no localizations, and the fallback then
    // supplies texts to show.
    const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
    const editor_ui::EditorLocalizations& t =
        texts ? *texts : *editor_ui::editorLocalizationsOrEnglish(context);
    auto select = [this](const std::string& id) { selectElement(id); };
    auto panel = handoff::inspectorPanel(
        handoff::elementFor(selected_), [this] { copyCss(); }, format_,
        [this](const std::string& format) { change([this, format] { format_ = format; }); }, t, colors);
    // Expanded gives the canvas what the fixed 360 panel leaves: a 1280 wide page has 920 for the
    // canvas. Stretch makes both as tall as the body.
    auto body = quillon::makeView<quillon::Row>(
        quillon::ViewList{quillon::makeView<quillon::Expanded>(
                              handoff::canvasPane(selected_, redlines_, select, t, colors)),
                          panel},
        [] {
          quillon::FlexConfig config;
          config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
          return config;
        }());
    quillon::FlexConfig column;
    column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
    auto page = quillon::makeView<quillon::Column>(
        quillon::ViewList{topBar(colors, t), quillon::makeView<quillon::Expanded>(body)}, column);
    // The page is the bottom layer and the notice is stacked over it, so showing or hiding the
    // notice does not move the layout beneath.
    quillon::ViewList layers{quillon::Positioned::fill(page)};
    if (noticeShown_) {
      quillon::StackParentData place;
      // Pinning both sides gives Align the full width to centre the card in; the bottom offset
      // keeps it 24 above the edge.
      place.left = place.right = 0.0;
      place.bottom = 24.0;
      layers.push_back(std::make_shared<quillon::Positioned>(
          place, quillon::makeView<quillon::Align>(quillon::Alignment::bottomCenter(), notice(colors, t))));
    }
    return quillon::makeView<quillon::ColoredBox>(style::color(colors.backgroundPage),
                                                  quillon::makeView<quillon::Stack>(layers));
  }

 private:
  // Field changes after the first build go through here. The mounted test drops a callback that
  // arrives when the state is no longer in the tree, where setState must not be called.
  void change(std::function<void()> apply) {
    if (mounted()) setState(std::move(apply));
  }

  void selectElement(const std::string& id) {
    // An id that is not a known element is ignored and the old selection stays, so selected_
    // remains one the panel and the CSS lookup can use. The id is copied into the closure.
    if (handoff::isElementId(id)) change([this, id] { selected_ = id; });
  }

  // A second copy within the notice's time does not keep it longer.
  void copyCss() {
    const std::string css = handoff::cssFor(selected_);
    // An element with no CSS leaves the clipboard's contents alone.
    if (!css.empty()) quillon::Clipboard::setData(css);
    change([this] { noticeShown_ = true; });
    // Each copy adds its own timer and leaves earlier ones running. With copies at 0 and 1000 ms,
    // the first timer hides the notice at 2400 ms; the second fires at 3400 ms and sets a flag
    // that is already false. The timer must be stored, because dropping it would cancel it.
    hides_.emplace_back(DesignHandoffPage::kNoticeTime, [this] { change([this] { noticeShown_ = false; }); });
  }

  quillon::ViewRef topBar(const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
    auto badge =
        style::box(style::label("v2.0", 11, colors.primary, true), {.fill = colors.primarySoft, .radius = 6});
    badge->padding = quillon::EdgeInsets::symmetric(7, 2);
    const bool on = redlines_;
    const std::uint32_t ink = on ? colors.primary : colors.textSecondary;
    // The whole pill is the tap target, with the switch as a mere picture inside it. Label, fill,
    // border and knob all follow the one flag, so they cannot disagree.
    auto pill = std::make_shared<quillon::AnimatedContainer>(quillon::makeView<quillon::Row>(
        quillon::ViewList{style::label("⟷", 12, ink), style::label(t.handoffPageRedlines(), 12, ink, true),
                          handoffSwitch(on, colors)},
        pageRow(8, true)));
    pill->duration = std::chrono::milliseconds(150);
    pill->height = 34;
    pill->padding = quillon::EdgeInsets::symmetric(12, 0);
    quillon::BoxDecoration look;
    look.color = style::color(on ? colors.backgroundHover : colors.backgroundSurface);
    look.border = quillon::Border::all(
        {on ? style::color(colors.primary).withOpacity(0.5) : style::color(colors.border), 1});
    look.borderRadius = quillon::BorderRadius::circular(17);
    pill->decoration = look;
    // The flag is flipped from its value at the time of the tap, not from the one captured at
    // build, so two quick taps cancel out.
    auto redlinesPill = pageTappable(
        pill, [this] { change([this] { redlines_ = !redlines_; }); }, "handoff-redlines");
    // Expanded makes the title group take the spare width, which keeps the pill and the buttons at
    // the right edge.
    auto title = quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Row>(
        quillon::ViewList{style::label("Acme Landing · v2", 14, colors.textPrimary, true), badge,
                          style::label("✓", 12, colors.success),
                          style::label(t.handoffPageReadyHandoff(), 12, colors.textMuted)},
        pageRow(10)));
    auto bar =
        style::box(quillon::makeView<quillon::Row>(
                       quillon::ViewList{title, redlinesPill,
                                         pageButton("⤴", t.handoffPageShareLink(), colors.backgroundSurface,
                                                    colors.textSecondary, colors.border, "handoff-share"),
                                         pageButton("⇪", t.exportLabel(), colors.primaryPressed, 0xFFFFFFFF,
                                                    std::nullopt, "handoff-export")},
                       pageRow(10)),
                   {.fill = colors.backgroundPage, .bottomLine = colors.borderSoft});
    bar->height = 56;
    bar->padding = quillon::EdgeInsets::symmetric(20, 0);
    return bar;
  }

  quillon::ViewRef notice(const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
    // The tight row keeps the card as wide as its text, so the Align around it can centre it.
    auto card = std::make_shared<quillon::Container>(
        quillon::makeView<quillon::Row>(
            quillon::ViewList{style::label("✓", 13, colors.success),
                              style::label(t.handoffPageCssCopiedClipboard(), 13, colors.textPrimary, true)},
            pageRow(8, true)),
        quillon::makeValueKey(std::string("handoff-notice")));
    quillon::BoxDecoration look;
    look.color = style::color(colors.backgroundElevated);
    look.border = quillon::Border::all({style::color(colors.border), 1});
    look.borderRadius = quillon::BorderRadius::circular(10);
    look.boxShadow = {{quillon::Color(0x40000000), {0, 8}, 24, 0}};
    card->decoration = quillon::BoxDecorationPainter::of(look);
    card->padding = quillon::EdgeInsets::symmetric(16, 10);
    return card;
  }

  // Must hold an id that handoff::isElementId accepts, since the setter's check does not cover
  // this starting value.
  std::string selected_ = "title";
  bool redlines_ = true;
  bool noticeShown_ = false;
  // Matched against the ids of the panel's options, "json" and "spec"; another value would
  // highlight neither.
  std::string format_ = "json";
  // Cancelled with the page, so nothing changes once it is gone.
  std::vector<base::Timer> hides_;
};

}  // namespace

// The state is created apart from the view, so the selection and flags outlast a rebuild that
// replaces the view object.
std::unique_ptr<quillon::State> DesignHandoffPage::createState() const {
  return std::make_unique<DesignHandoffPageState>();
}

}  // namespace tovik::product_ui
