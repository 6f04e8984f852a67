/*
 * Builds the style library page from one set of choices: the scope, the category, whether the
 * dialog is up, and the visibility picked in it. Each build lays the header, notice, scope
 * segments, category chips and recipe area out in a scrolling column, and puts the dialog on top
 * while it is shown. Taps that alter a choice go through one method, which updates the set inside
 * setState and so brings on the next build. Captions are looked up by short string keys, and the
 * scope and category keys also name their controls.
 */
#include "product_ui/widgets/style_library_page.h"

#include <map>
#include <utility>
#include <vector>

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/shell/shell_actions.h"
#include "product_ui/widgets/product_choice_parts.h"
#include "product_ui/widgets/product_page_parts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/scrolling/single_child_scroll_view.h"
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

// Turns a short key into the caption of the current language. A key that is not in the table comes
// back unchanged, so a misspelt or newly added one shows up on screen as its raw key instead of
// failing.
std::string text(const std::string& key, const editor_ui::EditorLocalizations& texts) {
  using Texts = editor_ui::EditorLocalizations;
  // Built once and kept for the life of the program. It holds pointers to the caption methods, not
  // the captions, so a call with another language's texts gives that language's words without
  // rebuilding the table.
  static const std::map<std::string, std::string (Texts::*)() const> members = {
      {"title", &Texts::styleLibraryTitle},
      {"count", &Texts::styleLibraryCount},
      {"lead", &Texts::styleLibraryLead},
      {"save", &Texts::styleLibrarySave},
      {"notice", &Texts::styleLibraryNotice},
      {"toKits", &Texts::styleLibraryToKits},
      {"all", &Texts::styleLibraryAll},
      {"mine", &Texts::styleLibraryMine},
      {"tovik", &Texts::styleLibraryTovik},
      {"team", &Texts::styleLibraryTeam},
      {"", &Texts::styleLibraryAllStyles},
      {"Minimal", &Texts::styleLibraryMinimal},
      {"Bold", &Texts::styleLibraryBold},
      {"Corporate", &Texts::styleLibraryCorporate},
      {"Playful", &Texts::styleLibraryPlayful},
      {"Editorial", &Texts::styleLibraryEditorial},
      {"dialogTitle", &Texts::styleLibraryDialogTitle},
      {"dialogLead", &Texts::styleLibraryDialogLead},
      {"name", &Texts::styleLibraryName},
      {"namePlaceholder", &Texts::styleLibraryNamePlaceholder},
      {"visibility", &Texts::styleLibraryVisibility},
      {"private", &Texts::styleLibraryPrivate},
      {"cancel", &Texts::styleLibraryCancel},
      {"saveRecipe", &Texts::styleLibrarySaveRecipe},
  };
  auto found = members.find(key);
  if (found == members.end()) return key;
  // The arrow binds tighter than the pointer-to-member operator, so this first takes the method
  // out of the found entry and then applies it to texts. The outer parentheses are needed because
  // a call would otherwise bind before the member is selected.
  return (texts.*found->second)();
}

// The chips in display order. Each string serves as the caption key, as the value stored in the
// choices and, unless it is empty, as the end of the chip's view key, so a new category also needs
// an entry in the caption table.
const std::vector<const char*>& categories() {
  static const std::vector<const char*> keys = {"", "Minimal", "Bold", "Corporate", "Playful", "Editorial"};
  return keys;
}

// Sets only the gap and the cross alignment. The main axis keeps the defaults of FlexConfig, which
// is why the dialog adjusts its two configs after calling this.
quillon::FlexConfig flex(double spacing,
                         quillon::CrossAxisAlignment cross = quillon::CrossAxisAlignment::start) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = cross;
  return config;
}

// Holds the choices for as long as the page is in the tree. The helpers below read them but write
// only from tap handlers, never while building.
class StyleLibraryPageState : public quillon::StateOf<StyleLibraryPage> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    // Held as a shared pointer and passed on to the helpers, so the texts stay alive for the whole
    // build.
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
        editor_ui::editorLocalizationsOrEnglish(context);
    auto page = quillon::makeView<quillon::SingleChildScrollView>(quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::all(32),
        quillon::makeView<quillon::Column>(
            quillon::ViewList{header(colors, texts), notice(colors, texts), scopes(colors, texts),
                              categoryRow(colors, texts), recipes(colors)},
            flex(20, quillon::CrossAxisAlignment::stretch))));
    // The page is the bottom layer and the dialog, if shown, is added after it, so it paints
    // above. Because the dialog is outside the scroll view, it covers the visible area and does
    // not move when the page scrolls.
    quillon::ViewList layers = {quillon::Positioned::fill(page)};
    if (choices_.dialogShown) layers.push_back(quillon::Positioned::fill(dialog(colors, texts)));
    return quillon::makeView<quillon::ColoredBox>(style::color(colors.backgroundPage),
                                                  quillon::makeView<quillon::Stack>(layers));
  }

 private:
  // The single way in which taps alter the choices. The edit runs inside setState, so the page is
  // rebuilt with the new values; a call that arrives once the state is no longer mounted is
  // dropped.
  void change(std::function<void(StyleLibraryChoices&)> apply) {
    if (mounted()) setState([this, apply] { apply(choices_); });
  }

  quillon::ViewRef header(const TovikColors& colors,
                          std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    auto pill = style::box(style::label(text("count", *texts), 11, colors.textSecondary, true),
                           {.fill = colors.backgroundElevated, .radius = 10});
    pill->padding = quillon::EdgeInsets::symmetric(8, 2);
    auto titleRow = quillon::makeView<quillon::Row>(
        quillon::ViewList{style::label(text("title", *texts), 24, colors.textPrimary, true), pill},
        flex(10, quillon::CrossAxisAlignment::center));
    auto save = std::make_shared<editor_ui::TovikButton>(
        text("save", *texts),
        [this] {
          change([](StyleLibraryChoices& c) {
            c.dialogShown = true;
            // Visibility is reset on opening, not on closing. Picking the team segment, cancelling
            // and opening again therefore starts at private, while the scope and category chosen
            // on the page are left alone.
            c.sharedVisibility = false;
          });
        },
        editor_ui::TovikButtonVariant::primary, quillon::makeValueKey(std::string("style-save")));
    // Expanded gives the title column all the width the button does not need, which keeps the
    // button at the far end and lets the lead text wrap.
    return quillon::makeView<quillon::Row>(
        quillon::ViewList{
            quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                quillon::ViewList{titleRow, style::paragraph(text("lead", *texts), 13, colors.textSecondary)},
                flex(6))),
            save},
        flex(16, quillon::CrossAxisAlignment::start));
  }

  quillon::ViewRef notice(const TovikColors& colors,
                          std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    quillon::TextStyle link = page_parts::textStyle(13, colors.primary);
    link.decoration = quillon::TextDecoration{true};
    auto detector = std::make_shared<quillon::GestureDetector>(
        std::make_shared<quillon::Text>(text("toKits", *texts), link),
        quillon::makeValueKey(std::string("style-to-brand-kits")));
    // Leaves for another page and touches no choice, so it needs neither the state nor a rebuild.
    detector->onTap = [] { navigateProductWindow("/brand-kits"); };
    // Only the notice text is flexible: on a narrow page it wraps, while the sign and the link
    // keep their own widths.
    auto box = style::box(quillon::makeView<quillon::Row>(
                              quillon::ViewList{style::label("ⓘ", 13, colors.textMuted),
                                                quillon::makeView<quillon::Flexible>(style::paragraph(
                                                    text("notice", *texts), 13, colors.textSecondary)),
                                                detector},
                              flex(8, quillon::CrossAxisAlignment::center)),
                          {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 10});
    box->padding = quillon::EdgeInsets::symmetric(14, 10);
    return box;
  }

  quillon::ViewRef scopes(const TovikColors& colors,
                          std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    using Scope = std::optional<StyleRecipeScope>;
    // The first part is both the caption key and the end of the view key, so mine gives
    // style-scope-mine. No scope stands for all, and two empty optionals compare equal, so the
    // first segment is the selected one on a new page.
    const std::vector<std::pair<const char*, Scope>> choices = {{"all", std::nullopt},
                                                                {"mine", StyleRecipeScope::mine},
                                                                {"tovik", StyleRecipeScope::tovik},
                                                                {"team", StyleRecipeScope::team}};
    quillon::ViewList segments;
    for (const auto& [key, scope] : choices)
      segments.push_back(choice_parts::segment(
          colors, text(key, *texts), choices_.scope == scope,
          [this, scope] { change([scope](StyleLibraryChoices& c) { c.scope = scope; }); },
          std::string("style-scope-") + key));
    // The page column stretches its children. Align takes up that full width and lets the
    // segmented row keep its natural size at the left.
    return quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(),
                                             choice_parts::segmentedRow(colors, segments));
  }

  quillon::ViewRef categoryRow(const TovikColors& colors,
                               std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    quillon::ViewList chips;
    for (const char* key : categories()) {
      // Copied into a string so that the tap handler owns its value, and so that the comparison
      // with the stored category is by content and not by pointer.
      const std::string category = key;
      // For Minimal the view key is style-category-Minimal. An empty category would leave nothing
      // after the dash, so all is put there instead.
      chips.push_back(choice_parts::chip(
          colors, text(category, *texts), choices_.category == category,
          [this, category] { change([category](StyleLibraryChoices& c) { c.category = category; }); },
          "style-category-" + (category.empty() ? std::string("all") : category)));
    }
    // The chips sit in a sideways scroll view of their own, so a window too narrow for them
    // scrolls this row instead of overflowing.
    auto scroll = std::make_shared<quillon::SingleChildScrollView>(
        quillon::makeView<quillon::Row>(chips, flex(8, quillon::CrossAxisAlignment::center)));
    scroll->scrollDirection = quillon::Axis::horizontal;
    return scroll;
  }

  // There are no recipes in this system: the grid's empty form.
  quillon::ViewRef recipes(const TovikColors& colors) {
    // Reads none of the choices: picking another scope or category moves the highlight above, but
    // this area stays the same.
    return quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::symmetric(0, 48),
        quillon::makeView<quillon::Center>(style::label("—", 20, colors.textFaint)));
  }

  // Builds the dialog layer: a full-size scrim with a centred card over it. It is built only while
  // the dialog is shown, and its visibility segments are drawn from the page's choices like the
  // controls on the page.
  quillon::ViewRef dialog(const TovikColors& colors,
                          std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    // Shared by the scrim, the cross, the cancel button and the save button. It only hides the
    // dialog; the visibility stays in the choices until the next opening resets it.
    auto close = [this] { change([](StyleLibraryChoices& c) { c.dialogShown = false; }); };
    auto scrim = std::make_shared<quillon::GestureDetector>(
        quillon::makeView<quillon::ColoredBox>(quillon::Color(0x66000000)),
        quillon::makeValueKey(std::string("style-dialog-scrim")));
    // Opaque makes the whole scrim catch taps, so the controls of the page beneath cannot be used
    // while the dialog is up.
    scrim->behavior = quillon::HitTestBehavior::opaque;
    scrim->onTap = close;
    auto closeButton = std::make_shared<quillon::GestureDetector>(
        style::label("✕", 14, colors.textMuted), quillon::makeValueKey(std::string("style-dialog-close")));
    closeButton->behavior = quillon::HitTestBehavior::opaque;
    closeButton->onTap = close;
    auto placeholder = style::box(style::label(text("namePlaceholder", *texts), 13, colors.textFaint),
                                  {.fill = colors.backgroundPage, .outline = colors.border, .radius = 8});
    placeholder->padding = quillon::EdgeInsets::symmetric(12, 10);
    // Read once and used plainly for one segment and negated for the other, so exactly one of the
    // two is selected.
    const bool shared = choices_.sharedVisibility;
    auto visibility = choice_parts::segmentedRow(
        colors, {choice_parts::segment(
                     colors, text("private", *texts), !shared,
                     [this] { change([](StyleLibraryChoices& c) { c.sharedVisibility = false; }); },
                     "style-visibility-private"),
                 choice_parts::segment(
                     colors, text("team", *texts), shared,
                     [this] { change([](StyleLibraryChoices& c) { c.sharedVisibility = true; }); },
                     "style-visibility-team")});
    quillon::FlexConfig buttons = flex(8, quillon::CrossAxisAlignment::center);
    buttons.mainAxisAlignment = quillon::MainAxisAlignment::end;
    quillon::FlexConfig column = flex(10, quillon::CrossAxisAlignment::stretch);
    // Makes the card only as tall as its content; at full main size the column would take all the
    // height Center offers.
    column.mainAxisSize = quillon::MainAxisSize::min;
    auto card = style::box(
        quillon::makeView<quillon::Column>(
            quillon::ViewList{
                quillon::makeView<quillon::Row>(
                    quillon::ViewList{page_parts::iconTile(colors, "◐"), quillon::spacer(), closeButton},
                    flex(0, quillon::CrossAxisAlignment::center)),
                style::label(text("dialogTitle", *texts), 17, colors.textPrimary, true),
                style::paragraph(text("dialogLead", *texts), 13, colors.textSecondary),
                style::label(text("name", *texts), 12, colors.textSecondary, true), placeholder,
                style::label(text("visibility", *texts), 12, colors.textSecondary, true),
                quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(), visibility),
                quillon::makeView<quillon::Row>(
                    quillon::ViewList{
                        std::make_shared<editor_ui::TovikButton>(
                            text("cancel", *texts), close, editor_ui::TovikButtonVariant::secondary,
                            quillon::makeValueKey(std::string("style-dialog-cancel"))),
                        std::make_shared<editor_ui::TovikButton>(
                            text("saveRecipe", *texts), close, editor_ui::TovikButtonVariant::primary,
                            quillon::makeValueKey(std::string("style-dialog-save")))},
                    buttons)},
            column),
        {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 14});
    card->padding = quillon::EdgeInsets::all(24);
    // A tap on the card itself stays there.
    auto absorb = std::make_shared<quillon::GestureDetector>(card);
    absorb->behavior = quillon::HitTestBehavior::opaque;
    absorb->onTap = [] {};
    // The scrim comes first and so lies under the card. The card may be at most 460 wide and has
    // no minimum, so a window 400 wide gets a card of 400 instead of an overflow.
    return quillon::makeView<quillon::Stack>(
        quillon::ViewList{quillon::Positioned::fill(scrim),
                          quillon::makeView<quillon::Center>(quillon::makeView<quillon::ConstrainedBox>(
                              quillon::BoxConstraints{0, 460, 0, quillon::kInfinity}, absorb))});
  }

  // Starts with no scope, no category and the dialog hidden, and goes away with this state, so a
  // page opened anew begins from these defaults.
  StyleLibraryChoices choices_;
};

}  // namespace

std::unique_ptr<quillon::State> StyleLibraryPage::createState() const {
  return std::make_unique<StyleLibraryPageState>();
}

}  // namespace tovik::product_ui
