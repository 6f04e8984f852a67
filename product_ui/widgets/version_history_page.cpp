#include "product_ui/widgets/version_history_page.h"

#include <chrono>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/product_page_parts.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/rendering/render_wrap.h"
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

std::string historyText(const std::string& key, const editor_ui::EditorLocalizations& texts) {
  using Texts = editor_ui::EditorLocalizations;
  static const std::map<std::string, std::string (Texts::*)() const> members = {
      {"title", &Texts::versionsPageTitle},
      {"all", &Texts::versionsPageAll},
      {"named", &Texts::versionsPageNamed},
      {"auto", &Texts::versionsPageAuto},
      {"preview", &Texts::versionsPagePreview},
      {"compare", &Texts::versionsPageCompare},
      {"changes", &Texts::versionsPageChanges},
      {"from", &Texts::versionsPageFrom},
      {"to", &Texts::versionsPageTo},
      {"added", &Texts::versionsPageAdded},
      {"removed", &Texts::versionsPageRemoved},
      {"restoreNote", &Texts::versionsPageRestoreNote},
      {"restore", &Texts::versionsPageRestore},
      {"nameTitle", &Texts::versionsPageNameTitle},
      {"nameBody", &Texts::versionsPageNameBody},
      {"nameLabel", &Texts::versionsPageNameLabel},
      {"namePlaceholder", &Texts::versionsPageNamePlaceholder},
      {"nameSave", &Texts::versionsPageNameSave},
      {"nameCancel", &Texts::versionsPageNameCancel},
      {"nameAction", &Texts::versionsPageNameAction},
  };
  auto found = members.find(key);
  if (found == members.end()) return key;
  return (texts.*found->second)();
}

struct DiffLine {
  const char* text;
  bool added;
  bool removed;
};

// The comparison's fixed sample: the versions it compares do not exist.
const std::vector<DiffLine>& sampleDiff() {
  static const std::vector<DiffLine> lines = {
      {"  #padding only:all:16", false, false},
      {"  #padding only:horizontal:24", false, false},
      {"  Text \"Dashboard\"", false, false},
      {"    fontSize:28 fontWeight:700", false, false},
      {"- Text \"Conversion\" color:#888", false, true},
      {"+ Text \"Conversion %\" color:#29C467", true, false},
      {"+ Text \"78.4%\" fontSize:32 fontWeight:800", true, false},
      {"  #spacing sp:16", false, false},
      {"  Column children", false, false},
  };
  return lines;
}

quillon::FlexConfig historyFlex(double spacing,
                                quillon::CrossAxisAlignment cross = quillon::CrossAxisAlignment::center) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = cross;
  return config;
}

quillon::ViewRef tappable(quillon::ViewRef face, std::function<void()> onTap, const std::string& key) {
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(face), quillon::makeValueKey(key));
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = std::move(onTap);
  return detector;
}

quillon::ViewRef semiBold(const std::string& label, double size, std::uint32_t argb) {
  quillon::TextStyle text = page_parts::textStyle(size, argb);
  text.fontWeight = quillon::FontWeight{600};
  return std::make_shared<quillon::Text>(label, text);
}

quillon::ViewRef filterPill(const TovikColors& colors, const std::string& label, bool active,
                            std::function<void()> onTap, const std::string& key) {
  auto face = std::make_shared<quillon::AnimatedContainer>(
      semiBold(label, 12, active ? colors.primary : colors.textSecondary));
  face->duration = std::chrono::milliseconds(150);
  face->height = 30;
  face->alignment = quillon::Alignment::center();
  face->padding = quillon::EdgeInsets::symmetric(12, 0);
  quillon::BoxDecoration decoration;
  decoration.color = style::color(active ? colors.primarySoft : colors.backgroundSurface);
  decoration.border =
      quillon::Border::all({style::color(active ? colors.primarySoft : colors.borderSoft), 1});
  decoration.borderRadius = quillon::BorderRadius::circular(15);
  face->decoration = decoration;
  return tappable(face, std::move(onTap), key);
}

quillon::ViewRef toggleButton(const TovikColors& colors, const std::string& icon, const std::string& label,
                              bool active, std::function<void()> onTap, const std::string& key) {
  const std::uint32_t ink = active ? colors.primary : colors.textMuted;
  auto face = std::make_shared<quillon::AnimatedContainer>(quillon::makeView<quillon::Row>(
      quillon::ViewList{style::label(icon, 13, ink), semiBold(label, 12, ink)}, [] {
        quillon::FlexConfig row = historyFlex(6);
        row.mainAxisSize = quillon::MainAxisSize::min;
        return row;
      }()));
  face->duration = std::chrono::milliseconds(150);
  face->height = 28;
  face->padding = quillon::EdgeInsets::symmetric(12, 0);
  quillon::BoxDecoration decoration;
  decoration.color = active ? style::color(colors.backgroundElevated) : quillon::Color(0);
  decoration.borderRadius = quillon::BorderRadius::circular(6);
  if (active) decoration.boxShadow = {quillon::BoxShadow{quillon::Color(0x22000000), {0, 1}, 3, 0}};
  face->decoration = decoration;
  return tappable(face, std::move(onTap), key);
}

quillon::ViewRef bar(const TovikColors& colors, std::optional<double> width, double height) {
  return style::box(quillon::makeView<quillon::SizedBox>(width, height),
                    {.fill = colors.backgroundSurface, .radius = 4});
}

// A schematic of a page: the preview of a version that does not exist.
quillon::ViewRef previewView(const TovikColors& colors) {
  quillon::ViewList dots;
  for (int i = 0; i < 3; ++i)
    dots.push_back(
        style::box(quillon::makeView<quillon::SizedBox>(10.0, 10.0), {.fill = colors.border, .radius = 5}));
  quillon::ViewList tiles;
  for (int i = 0; i < 3; ++i)
    tiles.push_back(quillon::makeView<quillon::Expanded>(
        style::box(quillon::makeView<quillon::SizedBox>(std::nullopt, 80.0),
                   {.fill = i == 0 ? colors.primarySoft : colors.backgroundSurface,
                    .outline = i == 0 ? std::optional<std::uint32_t>(colors.primary) : std::nullopt,
                    .radius = 8})));
  auto top = quillon::makeView<quillon::Row>(
      quillon::ViewList{quillon::makeView<quillon::Row>(dots, historyFlex(6)),
                        quillon::makeView<quillon::SizedBox>(16.0, 0.0), bar(colors, 120, 10)},
      historyFlex(0));
  auto column = quillon::makeView<quillon::Column>(
      quillon::ViewList{
          top, quillon::makeView<quillon::SizedBox>(std::nullopt, 20.0), bar(colors, std::nullopt, 28),
          quillon::makeView<quillon::SizedBox>(std::nullopt, 12.0),
          quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(), bar(colors, 260, 14)),
          quillon::makeView<quillon::SizedBox>(std::nullopt, 20.0),
          quillon::makeView<quillon::Row>(tiles, historyFlex(12))},
      historyFlex(0, quillon::CrossAxisAlignment::stretch));
  auto card = style::box(column, {.fill = colors.backgroundPage, .outline = colors.borderSoft, .radius = 12});
  card->padding = quillon::EdgeInsets::all(24);
  card->constraints = quillon::BoxConstraints{0, quillon::kInfinity, 400, quillon::kInfinity};
  return card;
}

quillon::ViewRef versionSelector(const TovikColors& colors, const std::string& id, const std::string& key,
                                 std::function<void()> onTap) {
  auto box = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{semiBold(id, 12, colors.textPrimary), style::label("▾", 11, colors.textMuted)},
          [] {
            quillon::FlexConfig row = historyFlex(6);
            row.mainAxisSize = quillon::MainAxisSize::min;
            return row;
          }()),
      {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 6});
  box->height = 30;
  box->padding = quillon::EdgeInsets::symmetric(10, 0);
  return tappable(box, std::move(onTap), key);
}

// The versions a selector offers, on the elevated background under its box.
quillon::ViewRef selectorMenu(const TovikColors& colors, const std::vector<VersionEntry>& versions,
                              const std::function<void(const std::string&)>& choose, const std::string& key) {
  quillon::ViewList entries;
  for (const VersionEntry& version : versions) {
    auto face = style::box(semiBold(version.id, 12, colors.textPrimary), {});
    face->padding = quillon::EdgeInsets::symmetric(12, 8);
    entries.push_back(tappable(
        face, [choose, id = version.id] { choose(id); }, key + "-" + version.id));
  }
  quillon::FlexConfig column = historyFlex(0, quillon::CrossAxisAlignment::stretch);
  column.mainAxisSize = quillon::MainAxisSize::min;
  auto menu = style::box(quillon::makeView<quillon::Column>(std::move(entries), column),
                         {.fill = colors.backgroundElevated, .outline = colors.borderSoft, .radius = 8});
  menu->constraints = quillon::BoxConstraints{160, 280, 8, quillon::kInfinity};
  menu->padding = quillon::EdgeInsets::symmetric(0, 4);
  return quillon::makeView<quillon::KeyedSubtree>(menu, quillon::makeValueKey(key));
}

struct NameVersionTexts {
  std::string title, body, fieldLabel, placeholder, primary, secondary;
};

// The name dialog: a dimmed backdrop and a card; the backdrop, the close icon and both buttons
// close it, a tap on the card elsewhere does not.
quillon::ViewRef nameVersionModal(const NameVersionTexts& texts, const TovikColors& colors,
                                  const std::function<void()>& close) {
  auto mark = style::box(quillon::makeView<quillon::Center>(style::label("✎", 18, colors.warning)),
                         {.fill = colors.warningSoft, .radius = 10});
  mark->width = 44;
  mark->height = 44;
  auto closeIcon = tappable(style::label("✕", 14, colors.textMuted), close, "version-name-close");
  quillon::TextStyle bodyStyle = page_parts::textStyle(14, colors.textMuted);
  bodyStyle.height = 1.5;
  auto field = style::box(style::label(texts.placeholder, 14, colors.textMuted),
                          {.fill = colors.backgroundPage, .outline = colors.border, .radius = 8});
  field->height = 40;
  field->alignment = quillon::Alignment::centerLeft();
  field->padding = quillon::EdgeInsets::symmetric(12, 0);
  quillon::FlexConfig buttons = historyFlex(8);
  buttons.mainAxisAlignment = quillon::MainAxisAlignment::end;
  auto content = quillon::makeView<quillon::Column>(
      quillon::ViewList{
          quillon::makeView<quillon::Row>(
              quillon::ViewList{mark, quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink()),
                                closeIcon},
              historyFlex(0)),
          style::label(texts.title, 17, colors.textPrimary, true),
          std::make_shared<quillon::Text>(texts.body, bodyStyle),
          semiBold(texts.fieldLabel, 12, colors.textSecondary), field,
          quillon::makeView<quillon::Row>(
              quillon::ViewList{std::make_shared<editor_ui::TovikButton>(
                                    texts.secondary, close, editor_ui::TovikButtonVariant::secondary,
                                    quillon::makeValueKey(std::string("version-name-cancel"))),
                                std::make_shared<editor_ui::TovikButton>(
                                    texts.primary, close, editor_ui::TovikButtonVariant::primary,
                                    quillon::makeValueKey(std::string("version-name-save")))},
              buttons)},
      [] {
        quillon::FlexConfig column = historyFlex(12, quillon::CrossAxisAlignment::stretch);
        column.mainAxisSize = quillon::MainAxisSize::min;
        return column;
      }());
  auto card = std::make_shared<quillon::Container>(content);
  quillon::BoxDecoration decoration;
  decoration.color = style::color(colors.backgroundElevated);
  decoration.border = quillon::Border::all({style::color(colors.border), 1});
  decoration.borderRadius = quillon::BorderRadius::circular(16);
  decoration.boxShadow = {quillon::BoxShadow{quillon::Color(0x40000000), {0, 16}, 48, 0}};
  card->decoration = quillon::BoxDecorationPainter::of(decoration);
  card->padding = quillon::EdgeInsets::all(24);
  card->margin = quillon::EdgeInsets::all(16);
  card->constraints = quillon::BoxConstraints{0, 440, 0, quillon::kInfinity};
  // The card swallows its own taps so that they never reach the backdrop.
  auto shielded = tappable(
      card, [] {}, "version-name-card");
  auto backdrop = tappable(quillon::makeView<quillon::ColoredBox>(quillon::Color(0x66000000), nullptr), close,
                           "version-name-backdrop");
  return quillon::makeView<quillon::KeyedSubtree>(
      quillon::makeView<quillon::Stack>(quillon::ViewList{quillon::Positioned::fill(backdrop),
                                                          quillon::makeView<quillon::Center>(shielded)}),
      quillon::makeValueKey(std::string("version-name-modal")));
}

quillon::ViewRef statCard(const TovikColors& colors, const std::string& icon, const std::string& label,
                          std::uint32_t ink, std::uint32_t fill) {
  auto square = style::box(quillon::makeView<quillon::Center>(style::label(icon, 16, ink)),
                           {.fill = fill, .radius = 8});
  square->width = 32;
  square->height = 32;
  auto card = style::box(quillon::makeView<quillon::Row>(
                             quillon::ViewList{square, style::label(label, 20, ink, true)}, historyFlex(12)),
                         {.fill = colors.backgroundPage, .outline = colors.borderSoft, .radius = 12});
  card->padding = quillon::EdgeInsets::all(16);
  return card;
}

quillon::ViewRef diffLine(const TovikColors& colors, const DiffLine& line) {
  quillon::TextStyle mono = page_parts::textStyle(12, line.added     ? colors.success
                                                      : line.removed ? colors.error
                                                                     : colors.textMuted);
  mono.fontFamily = "SFMono-Regular";
  mono.fontFamilyFallback = {"Menlo", "monospace"};
  mono.height = 1.6;
  auto box = std::make_shared<quillon::Container>(std::make_shared<quillon::Text>(line.text, mono));
  box->padding = quillon::EdgeInsets::symmetric(16, 2);
  if (line.added)
    box->color = style::color(colors.accentSoft);
  else if (line.removed)
    box->color = style::color(colors.errorSoft);
  return box;
}

enum class OpenSelector { none, from, to };

struct CompareChoices {
  const std::vector<VersionEntry>& versions;
  std::string from, to;
  OpenSelector open = OpenSelector::none;
  std::function<void(OpenSelector)> toggle;
  std::function<void(OpenSelector, const std::string&)> choose;
};

quillon::ViewRef compareView(const TovikColors& colors,
                             std::shared_ptr<const editor_ui::EditorLocalizations> texts,
                             const CompareChoices& choices) {
  const std::string& from = choices.from;
  const std::string& to = choices.to;
  quillon::WrapConfig wrap;
  wrap.spacing = 10;
  wrap.runSpacing = 10;
  wrap.crossAxisAlignment = quillon::WrapCrossAlignment::center;
  auto selection =
      style::box(quillon::makeView<quillon::Wrap>(
                     quillon::ViewList{style::label("◷", 13, colors.textMuted),
                                       semiBold(historyText("from", *texts), 12, colors.textSecondary),
                                       versionSelector(colors, from, "version-compare-from",
                                                       [t = choices.toggle] { t(OpenSelector::from); }),
                                       style::label("→", 13, colors.textMuted),
                                       semiBold(historyText("to", *texts), 12, colors.textSecondary),
                                       versionSelector(colors, to, "version-compare-to",
                                                       [t = choices.toggle] { t(OpenSelector::to); })},
                     wrap),
                 {.fill = colors.backgroundPage, .outline = colors.borderSoft, .radius = 12});
  selection->padding = quillon::EdgeInsets::all(16);
  quillon::ViewRef selectionPart = selection;
  if (choices.open != OpenSelector::none) {
    const OpenSelector which = choices.open;
    auto menu = selectorMenu(
        colors, choices.versions,
        [choose = choices.choose, which](const std::string& id) { choose(which, id); },
        which == OpenSelector::from ? "version-menu-from" : "version-menu-to");
    selectionPart = quillon::makeView<quillon::Column>(
        quillon::ViewList{selection, quillon::makeView<quillon::Align>(quillon::Alignment::topLeft(), menu)},
        historyFlex(2, quillon::CrossAxisAlignment::stretch));
  }
  auto stats = quillon::makeView<quillon::Row>(
      quillon::ViewList{quillon::makeView<quillon::Expanded>(statCard(
                            colors, "+", historyText("added", *texts), colors.success, colors.accentSoft)),
                        quillon::makeView<quillon::Expanded>(statCard(
                            colors, "−", historyText("removed", *texts), colors.error, colors.errorSoft))},
      historyFlex(12));
  quillon::ViewList changes = {
      quillon::makeView<quillon::Padding>(
          quillon::EdgeInsets::all(16),
          quillon::makeView<quillon::Row>(
              quillon::ViewList{style::label("≡", 13, colors.textMuted),
                                semiBold(historyText("changes", *texts), 13, colors.textPrimary)},
              historyFlex(8))),
      style::box(quillon::makeView<quillon::SizedBox>(std::nullopt, 1.0), {.fill = colors.borderSoft})};
  for (const DiffLine& line : sampleDiff()) changes.push_back(diffLine(colors, line));
  changes.push_back(quillon::makeView<quillon::SizedBox>(std::nullopt, 8.0));
  auto changesCard = style::box(
      quillon::makeView<quillon::Column>(changes, historyFlex(0, quillon::CrossAxisAlignment::stretch)),
      {.fill = colors.backgroundPage, .outline = colors.borderSoft, .radius = 12});
  return quillon::makeView<quillon::Column>(quillon::ViewList{selectionPart, stats, changesCard},
                                            historyFlex(20, quillon::CrossAxisAlignment::stretch));
}

class VersionHistoryPageState : public quillon::StateOf<VersionHistoryPage> {
 public:
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
        editor_ui::editorLocalizationsOrEnglish(context);
    auto right = quillon::makeView<quillon::Column>(
        quillon::ViewList{
            topBar(colors, texts),
            quillon::makeView<quillon::Expanded>(
                quillon::makeView<quillon::SingleChildScrollView>(quillon::makeView<quillon::Padding>(
                    quillon::EdgeInsets::all(24),
                    compare_ ? compareView(colors, texts, compareChoices()) : previewView(colors)))),
            restoreBar(colors, texts)},
        historyFlex(0, quillon::CrossAxisAlignment::stretch));
    auto page = quillon::makeView<quillon::ColoredBox>(
        style::color(colors.backgroundPage),
        quillon::makeView<quillon::Row>(
            quillon::ViewList{timeline(colors, texts), quillon::makeView<quillon::Expanded>(right)},
            historyFlex(0, quillon::CrossAxisAlignment::stretch)));
    if (!naming_) return page;
    const NameVersionTexts naming{historyText("nameTitle", *texts), historyText("nameBody", *texts),
                                  historyText("nameLabel", *texts), historyText("namePlaceholder", *texts),
                                  historyText("nameSave", *texts),  historyText("nameCancel", *texts)};
    return quillon::makeView<quillon::Stack>(quillon::ViewList{
        quillon::Positioned::fill(page), quillon::Positioned::fill(nameVersionModal(naming, colors, [this] {
          change([this] { naming_.reset(); });
        }))});
  }

 private:
  void change(std::function<void()> apply) {
    if (mounted()) setState(std::move(apply));
  }

  CompareChoices compareChoices() {
    CompareChoices choices{view().versions, from_, to_, open_};
    choices.toggle = [this](OpenSelector which) {
      change([this, which] { open_ = open_ == which ? OpenSelector::none : which; });
    };
    choices.choose = [this](OpenSelector which, const std::string& id) {
      change([this, which, id] {
        (which == OpenSelector::from ? from_ : to_) = id;
        open_ = OpenSelector::none;
      });
    };
    return choices;
  }

  std::vector<VersionEntry> filtered() const {
    std::vector<VersionEntry> shown;
    for (const VersionEntry& version : view().versions)
      if (!kind_ || version.kind == *kind_) shown.push_back(version);
    return shown;
  }

  // The filtered versions under their group headings, each selectable and with its name control.
  quillon::ViewRef versionList(const TovikColors& colors,
                               std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    quillon::ViewList rows;
    std::optional<std::string> group;
    for (const VersionEntry& version : filtered()) {
      if (version.group != group) {
        group = version.group;
        quillon::TextStyle heading = page_parts::textStyle(10, colors.textFaint);
        heading.fontWeight = quillon::FontWeight::bold();
        heading.letterSpacing = 0.5;
        rows.push_back(std::make_shared<quillon::Text>(version.group, heading));
      }
      const bool selected = version.id == selected_;
      auto name = tappable(
          semiBold(historyText("nameAction", *texts), 12, colors.primary),
          [this, version] { change([this, version] { naming_ = version; }); }, "version-name-" + version.id);
      auto face = style::box(
          quillon::makeView<quillon::Row>(
              quillon::ViewList{
                  quillon::makeView<quillon::Expanded>(
                      semiBold(version.label.empty() ? version.id : version.label, 13, colors.textPrimary)),
                  name},
              historyFlex(8)),
          selected
              ? style::BoxLook{.fill = colors.primarySoft, .outline = colors.primary, .radius = 8}
              : style::BoxLook{.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 8});
      face->padding = quillon::EdgeInsets::symmetric(12, 10);
      rows.push_back(tappable(
          face, [this, id = version.id] {
            change([this, id] {
              selected_ = id;
              compare_ = false;
            });
          },
          "version-row-" + version.id));
    }
    return quillon::makeView<quillon::SingleChildScrollView>(quillon::makeView<quillon::Column>(
        std::move(rows), historyFlex(8, quillon::CrossAxisAlignment::stretch)));
  }

  // The versions of the chosen kind: there are none in this system.
  quillon::ViewRef timeline(const TovikColors& colors,
                            std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    using Kind = std::optional<VersionKind>;
    const std::vector<std::tuple<const char*, Kind>> pills = {
        {"all", std::nullopt}, {"named", VersionKind::manual}, {"auto", VersionKind::automatic}};
    quillon::ViewList row;
    for (const auto& [key, kind] : pills)
      row.push_back(filterPill(
          colors, historyText(key, *texts), kind_ == kind,
          [this, kind] { change([this, kind] { kind_ = kind; }); }, std::string("version-filter-") + key));
    auto header = quillon::makeView<quillon::Row>(
        quillon::ViewList{style::label("◷", 16, colors.primary),
                          style::label(historyText("title", *texts), 17, colors.textPrimary, true),
                          style::label("· " + std::to_string(filtered().size()), 13, colors.textMuted)},
        historyFlex(8));
    auto column = quillon::makeView<quillon::Column>(
        quillon::ViewList{header, quillon::makeView<quillon::Row>(row, historyFlex(6)),
                          quillon::makeView<quillon::Expanded>(versionList(colors, texts))},
        historyFlex(16, quillon::CrossAxisAlignment::stretch));
    auto panel = style::box(quillon::makeView<quillon::Padding>(quillon::EdgeInsets::all(20), column),
                            {.fill = colors.backgroundPage});
    panel->width = 368;
    quillon::BoxDecoration decoration;
    decoration.color = style::color(colors.backgroundPage);
    quillon::Border border;
    border.right = {style::color(colors.borderSoft), 1};
    decoration.border = border;
    panel->decoration = quillon::BoxDecorationPainter::of(decoration);
    return panel;
  }

  quillon::ViewRef topBar(const TovikColors& colors,
                          std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    quillon::FlexConfig segments = historyFlex(2);
    segments.mainAxisSize = quillon::MainAxisSize::min;
    auto toggle = style::box(
        quillon::makeView<quillon::Row>(
            quillon::ViewList{toggleButton(
                                  colors, "◉", historyText("preview", *texts), !compare_,
                                  [this] { change([this] { compare_ = false; }); }, "version-preview"),
                              toggleButton(
                                  colors, "⇄", historyText("compare", *texts), compare_,
                                  [this] { change([this] { compare_ = true; }); }, "version-compare")},
            segments),
        {.fill = colors.backgroundPage, .outline = colors.borderSoft, .radius = 8});
    toggle->padding = quillon::EdgeInsets::all(3);
    auto bar = style::box(quillon::makeView<quillon::Align>(quillon::Alignment::centerRight(), toggle),
                          {.bottomLine = colors.borderSoft});
    bar->height = 56;
    bar->padding = quillon::EdgeInsets::symmetric(24, 0);
    return bar;
  }

  quillon::ViewRef restoreBar(const TovikColors& colors,
                              std::shared_ptr<const editor_ui::EditorLocalizations> texts) {
    auto restore = std::make_shared<editor_ui::TovikButton>(
        historyText("restore", *texts), [] {}, editor_ui::TovikButtonVariant::primary,
        quillon::makeValueKey(std::string("version-restore")));
    auto bar =
        style::box(quillon::makeView<quillon::Row>(
                       quillon::ViewList{style::label("ⓘ", 13, colors.textMuted),
                                         quillon::makeView<quillon::Expanded>(style::label(
                                             historyText("restoreNote", *texts), 13, colors.textSecondary)),
                                         restore},
                       historyFlex(10)),
                   {.topLine = colors.borderSoft});
    bar->padding = quillon::EdgeInsets::symmetric(24, 12);
    return bar;
  }

  std::optional<VersionKind> kind_;
  bool compare_ = false;
  std::string from_ = "v5";
  std::string to_ = "v6";
  OpenSelector open_ = OpenSelector::none;
  std::string selected_;
  std::optional<VersionEntry> naming_;
};

}  // namespace

std::unique_ptr<quillon::State> VersionHistoryPage::createState() const {
  return std::make_unique<VersionHistoryPageState>();
}

}  // namespace tovik::product_ui
