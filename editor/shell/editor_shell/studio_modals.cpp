/*
 * Builds two dialogs from shared pieces: a bordered card with a column of rows, and a header row
 * with a close button. Each show function gives showDialog a builder that holds the shared texts,
 * so they outlive the call. The export dialog is stateful: a tap on a card sets tab_, a press of
 * the action sets pressed_, and the next build derives the cards, the pane and the notice from
 * these two. The skills dialog keeps no state and fills its rows from a constant table.
 */
#include "editor/shell/editor_shell/studio_modals.h"

#include <array>
#include <chrono>
#include <optional>
#include <string>

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/navigation/dialog_route.h"
#include "quillon/navigation/navigator.h"
#include "quillon/transitions/animated_container.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/stateful_view.h"

namespace tovik::editor {
namespace studio_modals {

using Texts = std::shared_ptr<const editor_ui::EditorLocalizations>;

// A new value needs an entry in kExportTabs to get a card, and a case in exportTabTexts, since
// without one it would show the spec texts.
enum class ExportTab { zip, deploy, figma, spec };
// Sets the order of the cards in the strip, whatever the order of the enum.
constexpr std::array<ExportTab, 4> kExportTabs{ExportTab::zip, ExportTab::deploy, ExportTab::figma,
                                               ExportTab::spec};

// The icon points to a string literal and the other texts are copies, so the struct does not
// depend on the localizations it was made from.
struct ExportTabTexts {
  const char* icon;
  std::string card, title, description, action;
};

// The spec case leaves the switch for the last return, so each path gives a value, even for a
// number outside the enum. "ZIP", "Deploy" and "Figma" are literals and read the same in every
// language; the rest comes from `t`.
ExportTabTexts exportTabTexts(ExportTab tab, const editor_ui::EditorLocalizations& t) {
  switch (tab) {
    case ExportTab::zip:
      return {"\u2B07", "ZIP", t.exportZipTitle(), t.exportZipDescription(), t.exportZipAction()};
    case ExportTab::deploy:
      return {"\u2601", "Deploy", "Deploy", t.exportDeployDescription(), t.exportDeployAction()};
    case ExportTab::figma:
      return {"\u25C6", "Figma", t.exportFigmaTitle(), t.exportFigmaDescription(), t.exportFigmaAction()};
    case ExportTab::spec:
      break;
  }
  return {"\u2630", t.exportSpecCard(), t.exportSpecTitle(), t.exportSpecDescription(), t.exportSpecAction()};
}

// A small square button with a close glyph that pops the dialog's route.
quillon::ViewRef modalCloseButton(quillon::BuildContext& context) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  auto face = studio_style::box(
      quillon::makeView<quillon::Center>(studio_style::label("\u2715", 12, colors.textMuted)),
      {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 6});
  face->width = 26;
  face->height = 26;
  auto tap = std::make_shared<quillon::GestureDetector>(face);
  tap->behavior = quillon::HitTestBehavior::opaque;
  // The tap comes after this function has returned, so the lambda keeps the element's address.
  // That element must still exist when the tap arrives, and it must lie inside the dialog's route
  // for the pop to close the dialog.
  quillon::Element* at = &context;
  tap->onTap = [at] { quillon::Navigator::pop(*at); };
  return tap;
}

// The column takes its minimum height, so the card is as tall as its rows, with no upper limit of
// its own. Stretching gives the rows the full inner width; a row that should stay narrow needs its
// own Align, as the Cancel button has.
quillon::ViewRef modalCard(quillon::BuildContext& context, double minWidth, double maxWidth,
                           quillon::ViewList rows) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  quillon::FlexConfig column;
  column.mainAxisSize = quillon::MainAxisSize::min;
  column.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  column.spacing = 14;
  auto card = studio_style::box(quillon::makeView<quillon::Column>(std::move(rows), column),
                                {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 12});
  card->padding = quillon::EdgeInsets::all(20);
  card->constraints = quillon::BoxConstraints{minWidth, maxWidth, 0, quillon::kInfinity};
  return quillon::makeView<quillon::Center>(card);
}

// The expanded title takes the width that the icon and the close button leave, which pushes the
// button to the far end. With nullopt the row starts at the title, without an empty slot.
quillon::ViewRef modalHeader(quillon::BuildContext& context, std::optional<std::string> icon,
                             const std::string& title) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  quillon::ViewList row;
  if (icon) row.push_back(studio_style::label(*icon, 15, colors.primary));
  row.push_back(
      quillon::makeView<quillon::Expanded>(studio_style::label(title, 15, colors.textPrimary, true)));
  row.push_back(modalCloseButton(context));
  quillon::FlexConfig config;
  config.spacing = 8;
  return quillon::makeView<quillon::Row>(row, config);
}

// Carries only the texts. The selection lives in the state, so it survives rebuilds and is gone
// once the dialog closes.
class ExportModal : public quillon::StatefulView {
 public:
  explicit ExportModal(Texts texts) : texts(std::move(texts)) {}
  Texts texts;
  std::unique_ptr<quillon::State> createState() const override;
};

class ExportModalState : public quillon::StateOf<ExportModal> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    // The pointer is dereferenced without a test, so showStudioExportModal must be given non-null
    // texts.
    const editor_ui::EditorLocalizations& t = *view().texts;
    quillon::ViewList cards;
    for (ExportTab tab : kExportTabs)
      cards.push_back(quillon::makeView<quillon::Expanded>(tabCard(context, tab)));
    quillon::FlexConfig strip;
    strip.spacing = 8;

    // The pane is derived from tab_ on each build, just as the highlight of the cards is, so the
    // two cannot disagree.
    const ExportTabTexts pane = exportTabTexts(tab_, t);
    // None of the exports is built yet: pressing the action says so instead of doing nothing.
    auto action = std::make_shared<editor_ui::TovikButton>(
        pane.action, [this] { setState([&] { pressed_ = tab_; }); }, editor_ui::TovikButtonVariant::primary);
    action->leadingIcon = pane.icon;
    quillon::ViewList paneRows{studio_style::label(pane.title, 14, colors.textPrimary, true),
                               studio_style::paragraph(pane.description, 12, colors.textSecondary), action};
    // An empty pressed_ equals no tab, so the notice is absent at first. Press the action at ZIP
    // and it appears; move to Figma and it is gone, as pressed_ is still zip; go back to ZIP and
    // it shows again. Pressing the action at Figma then moves it there.
    if (pressed_ == tab_) paneRows.push_back(studio_style::label(t.notBuiltNotice(pane.action), 12, colors.textPrimary));
    quillon::FlexConfig paneColumn;
    paneColumn.mainAxisSize = quillon::MainAxisSize::min;
    paneColumn.crossAxisAlignment = quillon::CrossAxisAlignment::start;
    paneColumn.spacing = 8;
    auto paneView = studio_style::box(quillon::makeView<quillon::Column>(std::move(paneRows), paneColumn),
                                      {.fill = colors.backgroundElevated, .radius = 10});
    paneView->padding = quillon::EdgeInsets::all(14);

    // The same rule as in modalCloseButton: the element is used at tap time and must still be
    // there.
    quillon::Element* at = &context;
    auto cancel = std::make_shared<editor_ui::TovikButton>(
        t.cancel(), [at] { quillon::Navigator::pop(*at); }, editor_ui::TovikButtonVariant::ghost);
    return modalCard(
        context, 400, 560,
        {modalHeader(context, std::nullopt, t.exportProject()), quillon::makeView<quillon::Row>(cards, strip),
         paneView, quillon::makeView<quillon::Align>(quillon::Alignment::centerRight(), cancel)});
  }

 private:
  // Looks up the texts for its own tab, so one build calls exportTabTexts five times: once for the
  // pane and once for each of the four cards.
  quillon::ViewRef tabCard(quillon::BuildContext& context, ExportTab tab) {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const bool on = tab == tab_;
    const ExportTabTexts texts = exportTabTexts(tab, *view().texts);
    // The secondary colour and 12 px: at 1024 wide the window is drawn smaller, and 11 px muted
    // labels fade below 4.5:1.
    const std::uint32_t ink = on ? colors.primary : colors.textSecondary;
    quillon::FlexConfig column;
    column.mainAxisSize = quillon::MainAxisSize::min;
    column.spacing = 6;
    // The fill and the border are animated over the duration set below when the selection changes.
    // The ink of the labels is not part of that decoration.
    auto card = std::make_shared<quillon::AnimatedContainer>(
        quillon::makeView<quillon::Column>(quillon::ViewList{studio_style::label(texts.icon, 16, ink),
                                                             studio_style::label(texts.card, 12, ink, on)},
                                           column));
    quillon::BoxDecoration look;
    look.color = quillon::Color(on ? colors.primarySoft : colors.backgroundElevated);
    look.border = quillon::Border::all({quillon::Color(on ? colors.primary : colors.border), 1});
    look.borderRadius = quillon::BorderRadius::circular(8);
    card->decoration = look;
    card->padding = quillon::EdgeInsets::symmetric(6, 10);
    card->duration = std::chrono::milliseconds(120);
    auto tap = std::make_shared<quillon::GestureDetector>(card);
    tap->behavior = quillon::HitTestBehavior::opaque;
    // The tab is captured by value because the callback outlives this call. pressed_ is left alone
    // here, which is what lets the notice return with its tab.
    tap->onTap = [this, tab] { setState([&] { tab_ = tab; }); };
    return tap;
  }
  ExportTab tab_ = ExportTab::zip;
  // Empty until an action is first pressed; nothing clears it while the dialog is open.
  std::optional<ExportTab> pressed_;
};

std::unique_ptr<quillon::State> ExportModal::createState() const {
  return std::make_unique<ExportModalState>();
}

// Plain pointers keep the table below constexpr; they must point to storage that lasts, such as
// string literals.
struct InstalledSkill {
  const char* icon;
  const char* name;
  const char* description;
};
// The rows appear in this order, and their words do not pass through the localizations. The size
// must match the entries: with too few, the last ones would hold null pointers.
constexpr std::array<InstalledSkill, 4> kInstalledSkills{{
    {"\u25A3", "Unsplash", "Stock photos in one click"},
    {"\u25C6", "Figma Sync", "Push frames to Figma"},
    {"\u2B21", "Webflow Export", "Push React/Tailwind to Webflow"},
    {"\u25A4", "Notion", "Import content from Notion"},
}};

// The tile has a fixed size of 32 by 32, and the expanded column confines the two labels to the
// remaining width.
quillon::ViewRef skillRow(quillon::BuildContext& context, const InstalledSkill& skill) {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  auto tile = studio_style::box(
      quillon::makeView<quillon::Center>(studio_style::label(skill.icon, 15, colors.primary)),
      {.fill = colors.primarySoft, .radius = 8});
  tile->width = 32;
  tile->height = 32;
  quillon::FlexConfig text;
  text.mainAxisSize = quillon::MainAxisSize::min;
  text.crossAxisAlignment = quillon::CrossAxisAlignment::start;
  text.spacing = 2;
  quillon::FlexConfig row;
  row.spacing = 10;
  return quillon::makeView<quillon::Row>(
      quillon::ViewList{tile,
                        quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                            quillon::ViewList{studio_style::label(skill.name, 13, colors.textPrimary, true),
                                              studio_style::label(skill.description, 11, colors.textMuted)},
                            text))},
      row);
}

}  // namespace studio_modals

// The builder copies the shared pointer because it can run after this function has returned. The
// dialog's result is dropped, as closing it reports nothing.
void showStudioExportModal(quillon::BuildContext& context,
                           std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  (void)quillon::showDialog(context, [texts](quillon::BuildContext&) -> quillon::ViewRef {
    return quillon::makeView<studio_modals::ExportModal>(texts);
  });
}

// The content is built with `inner`, the dialog's own context, and not with `context`: the close
// button pops from the element it was given, and the theme is looked up from there too.
void showStudioSkillsModal(quillon::BuildContext& context,
                           std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
  (void)quillon::showDialog(context, [texts](quillon::BuildContext& inner) -> quillon::ViewRef {
    const auto& colors = project::TovikEditorTheme::of(inner).colors;
    quillon::ViewList rows{studio_modals::modalHeader(inner, "\u2726", texts->skillsAndPlugins()),
                           studio_style::label(texts->skillsInstalled(), 11, colors.textMuted, true)};
    for (const auto& skill : studio_modals::kInstalledSkills)
      rows.push_back(studio_modals::skillRow(inner, skill));
    auto notice =
        studio_style::box(studio_style::paragraph(texts->skillsMoreSoon(), 12, colors.textSecondary),
                          {.fill = colors.backgroundElevated, .radius = 8});
    notice->padding = quillon::EdgeInsets::all(10);
    rows.push_back(notice);
    return studio_modals::modalCard(inner, 320, 400, std::move(rows));
  });
}

}  // namespace tovik::editor
