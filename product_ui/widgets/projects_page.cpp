#include "product_ui/widgets/projects_page.h"

#include "editor/shell/editor_shell/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/controls/tovik_icon_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/product_choice_parts.h"
#include "product_ui/widgets/product_page_parts.h"
#include "product_ui/widgets/templates_page.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/foundation/key.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/popup_menu.h"
#include "quillon/material/text_field.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"

namespace tovik::product_ui {
// Named: the unity build joins this file's helpers with other pages'.
namespace projects_parts {

namespace style = editor::studio_style;
using platform::ProjectListItem;
using project::TovikColors;

const char* tr(bool russian, const char* english, const char* russianText) {
  return russian ? russianText : english;
}

quillon::FlexConfig row(double spacing,
                        quillon::CrossAxisAlignment cross = quillon::CrossAxisAlignment::center) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = cross;
  return config;
}

quillon::FlexConfig column(double spacing) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.mainAxisSize = quillon::MainAxisSize::min;
  return config;
}

quillon::ViewRef tappable(quillon::ViewRef child, std::function<void()> onTap, const std::string& key) {
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(child), quillon::makeValueKey(key));
  detector->onTap = std::move(onTap);
  detector->behavior = quillon::HitTestBehavior::opaque;
  return detector;
}

quillon::ViewRef header(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                        const TovikColors& colors, bool ru) {
  auto badge = style::box(
      style::label(std::to_string(model.count) + tr(ru, " projects", " проектов"), 12, colors.textSecondary),
      {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 999});
  badge->padding = quillon::EdgeInsets::symmetric(10, 4);
  auto open = std::make_shared<editor_ui::TovikButton>(tr(ru, "Open", "Открыть"), actions.openFromDisk,
                                                       editor_ui::TovikButtonVariant::secondary,
                                                       quillon::makeValueKey(std::string("projectsOpen")));
  auto create = std::make_shared<editor_ui::TovikButton>(
      tr(ru, "New project", "Новый проект"), actions.openDialog, editor_ui::TovikButtonVariant::primary,
      quillon::makeValueKey(std::string("projectsNew")));
  return quillon::makeView<quillon::Row>(
      quillon::ViewList{style::label(tr(ru, "Projects", "Проекты"), 26, colors.textPrimary, true),
                        quillon::makeView<quillon::KeyedSubtree>(
                            badge, quillon::makeValueKey(std::string("projectsCount"))),
                        quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink()), open, create},
      row(12));
}

quillon::ViewRef searchField(const ProjectsPageModel& model, const TovikColors& colors, bool ru) {
  auto field = std::make_shared<quillon::TextField>(quillon::makeValueKey(std::string("projectsSearch")));
  field->controller = model.search;
  field->decoration = page_parts::bareInput(
      tr(ru, "Filter by name or Brand Kit…", "Фильтр по названию или Brand Kit…"), colors);
  field->style = page_parts::textStyle(13, colors.textPrimary);
  auto box = style::box(
      quillon::makeView<quillon::Row>(quillon::ViewList{style::label("⌕", 15, colors.textMuted),
                                                        quillon::makeView<quillon::Expanded>(field)},
                                      row(8)),
      {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 10});
  box->padding = quillon::EdgeInsets::symmetric(12, 0);
  box->width = 260;
  box->height = 38;
  return box;
}

quillon::ViewRef sortMenu(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                          const TovikColors& colors, bool ru) {
  const ProjectSortOrder current = model.sort;
  auto menu = std::make_shared<quillon::PopupMenuButton>(
      [current, colors, ru] {
        std::vector<quillon::PopupMenuItem> items;
        for (ProjectSortOrder order : kProjectSortOrders)
          items.push_back(
              {order, style::label((order == current ? "✓ " : "   ") + projectSortLabel(order, ru), 13,
                                   colors.textPrimary)});
        return items;
      },
      quillon::makeValueKey(std::string("projectsSort")));
  menu->onSelected = [set = actions.setSort](const std::any& value) {
    if (const auto* order = std::any_cast<ProjectSortOrder>(&value); order && set) set(*order);
  };
  auto face =
      style::box(quillon::makeView<quillon::Row>(
                     quillon::ViewList{style::label(tr(ru, "Sort:", "Сортировка:"), 13, colors.textMuted),
                                       style::label(projectSortLabel(current, ru), 13, colors.textPrimary)},
                     row(6)),
                 {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 10});
  face->padding = quillon::EdgeInsets::symmetric(12, 0);
  face->height = 38;
  menu->child = face;
  menu->padding = quillon::EdgeInsets::all(0);
  menu->position = quillon::PopupMenuPosition::under;
  return menu;
}

quillon::ViewRef toolbar(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                         const TovikColors& colors, bool ru) {
  auto kindPill = [&](const char* label, std::optional<ProjectVertical> kind, const char* key) {
    const bool selected = model.kind == kind;
    std::optional<ProjectVertical> next = kind && model.kind == kind ? std::nullopt : kind;
    return choice_parts::chip(
        colors, label, selected, [set = actions.setKind, next] { set(next); }, key);
  };
  auto modeSegment = [&](const char* label, ProjectViewMode mode, const char* key) {
    return choice_parts::segment(
        colors, label, model.mode == mode, [set = actions.setMode, mode] { set(mode); }, key);
  };
  quillon::WrapConfig wrap;
  wrap.spacing = 12;
  wrap.runSpacing = 12;
  wrap.crossAxisAlignment = quillon::WrapCrossAlignment::center;
  // Rows size to their parts, which the wrap alone would stretch.
  auto group = [](quillon::ViewList parts, double spacing) {
    quillon::FlexConfig config = row(spacing);
    config.mainAxisSize = quillon::MainAxisSize::min;
    return quillon::makeView<quillon::Row>(std::move(parts), config);
  };
  return quillon::makeView<quillon::Wrap>(
      quillon::ViewList{
          searchField(model, colors, ru),
          group(
              {kindPill(tr(ru, "All", "Все"), std::nullopt, "projectsKind-all"),
               kindPill("UI", ProjectVertical::ui, "projectsKind-ui"),
               kindPill(tr(ru, "Carousel", "Карусель"), ProjectVertical::carousel, "projectsKind-carousel")},
              8),
          group({sortMenu(model, actions, colors, ru)}, 0),
          group({choice_parts::segmentedRow(
                    colors,
                    {modeSegment(tr(ru, "Grid", "Сетка"), ProjectViewMode::grid, "projectsMode-grid"),
                     modeSegment(tr(ru, "List", "Список"), ProjectViewMode::list, "projectsMode-list")})},
                0)},
      wrap);
}

// One project: its name and a detail line; a download button, a remove button or neither.
quillon::ViewRef entry(const std::string& name, const std::string& detail, quillon::ViewRef trailing,
                       std::function<void()> onTap, const std::string& key, const TovikColors& colors,
                       bool grid) {
  quillon::ViewList texts{style::label(name, 14, colors.textPrimary, true),
                          style::label(detail, 12, colors.textMuted)};
  quillon::ViewRef body =
      quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(texts, column(4)));
  quillon::ViewList parts{body};
  if (trailing) parts.push_back(trailing);
  auto face = style::box(
      quillon::makeView<quillon::Row>(std::move(parts), row(8)),
      {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = grid ? 12.0 : 8.0});
  face->padding = grid ? quillon::EdgeInsets::all(16) : quillon::EdgeInsets::symmetric(14, 10);
  if (grid) face->height = 96;
  return onTap ? tappable(face, std::move(onTap), key)
               : quillon::makeView<quillon::KeyedSubtree>(face, quillon::makeValueKey(key));
}

// Entries in a wrapping grid (columns by width) or one under another.
quillon::ViewRef section(std::vector<quillon::ViewRef> entries, bool grid) {
  if (!grid)
    return quillon::makeView<quillon::Column>(quillon::ViewList(entries.begin(), entries.end()), column(8));
  return std::make_shared<quillon::LayoutBuilder>(
      [entries](quillon::BuildContext&, const quillon::BoxConstraints& constraints) -> quillon::ViewRef {
        const int columns = templateGridColumns(constraints.maxWidth);
        const double width = (constraints.maxWidth - (columns - 1) * 12.0) / columns;
        quillon::ViewList cells;
        for (const quillon::ViewRef& each : entries)
          cells.push_back(quillon::makeView<quillon::SizedBox>(width, std::nullopt, each));
        quillon::WrapConfig wrap;
        wrap.spacing = 12;
        wrap.runSpacing = 12;
        return quillon::makeView<quillon::Wrap>(std::move(cells), wrap);
      });
}

quillon::ViewRef emptyState(const TovikColors& colors, bool ru) {
  auto box = style::box(quillon::makeView<quillon::Center>(style::label(
                            tr(ru, "No projects yet", "Пока нет проектов"), 14, colors.textMuted)),
                        {.fill = colors.backgroundSurface, .outline = colors.borderSoft, .radius = 12});
  box->padding = quillon::EdgeInsets::all(48);
  return quillon::makeView<quillon::KeyedSubtree>(box, quillon::makeValueKey(std::string("projectsEmpty")));
}

quillon::ViewRef catalogueEntry(const ProjectListItem& item, const ProjectsPageActions& actions,
                                const TovikColors& colors, bool ru, bool grid) {
  const bool cloudOnly = item.state == platform::ProjectListItemState::cloudOnly;
  const std::string key = "projectsItem-" + item.id.value_or(item.path.value_or(item.name));
  quillon::ViewRef download;
  if (cloudOnly)
    download = std::make_shared<editor_ui::TovikButton>(
        tr(ru, "Download", "Скачать"), [download = actions.download, item] { download(item); },
        editor_ui::TovikButtonVariant::secondary,
        quillon::makeValueKey("projectsDownload-" + item.id.value_or("")));
  std::function<void()> onTap;
  if (item.path && !cloudOnly) onTap = [open = actions.open, path = *item.path] { open(path); };
  return entry(item.name, item.workspaceName.value_or(item.path.value_or("")), download, onTap, key, colors,
               grid);
}

quillon::ViewRef catalogueView(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                               const TovikColors& colors, bool ru) {
  if (model.loading)
    return quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::fromLTRB(0, 80, 0, 0),
        quillon::makeView<quillon::Center>(std::make_shared<quillon::CircularProgressIndicator>(
            style::color(colors.primary), 4, quillon::makeValueKey(std::string("projectsLoading")))));
  const std::vector<ProjectListItem> items = filterAndSortCatalogue(model.catalogue, model.query, model.sort);
  if (items.empty()) return emptyState(colors, ru);
  const bool grid = model.mode == ProjectViewMode::grid;
  std::vector<quillon::ViewRef> cloud, local;
  for (const ProjectListItem& item : items)
    (item.workspaceName ? cloud : local).push_back(catalogueEntry(item, actions, colors, ru, grid));
  if (cloud.empty()) return section(std::move(local), grid);
  const std::string name =
      model.workspaceName.empty() ? tr(ru, "Workspace", "Воркспейс") : model.workspaceName;
  quillon::ViewList parts{style::label(name, 16, colors.textPrimary, true),
                          quillon::makeView<quillon::SizedBox>(0.0, 16.0), section(std::move(cloud), grid)};
  if (!local.empty()) {
    parts.push_back(quillon::makeView<quillon::SizedBox>(0.0, 32.0));
    parts.push_back(
        style::label(tr(ru, "On this device", "На этом устройстве"), 16, colors.textPrimary, true));
    parts.push_back(quillon::makeView<quillon::SizedBox>(0.0, 16.0));
    parts.push_back(section(std::move(local), grid));
  }
  return quillon::makeView<quillon::Column>(std::move(parts), column(0));
}

quillon::ViewRef recentsView(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                             const TovikColors& colors, bool ru) {
  if (model.recents.empty()) return emptyState(colors, ru);
  const bool grid = model.mode == ProjectViewMode::grid;
  std::vector<quillon::ViewRef> entries;
  for (const editor::RecentProjectInfo& project : model.recents) {
    auto remove = std::make_shared<editor_ui::TovikIconButton>(
        "✕", [remove = actions.remove, path = project.path] { remove(path); },
        quillon::makeValueKey("projectsRemove-" + project.path));
    entries.push_back(entry(
        project.name, project.path, remove, [open = actions.open, path = project.path] { open(path); },
        "projectsItem-" + project.path, colors, grid));
  }
  return section(std::move(entries), grid);
}

quillon::ViewRef kindOption(const TovikColors& colors, const char* title, const char* line, bool selected,
                            std::function<void()> onTap, const std::string& key) {
  auto face = style::box(
      quillon::makeView<quillon::Column>(quillon::ViewList{style::label(title, 14, colors.textPrimary, true),
                                                           style::label(line, 12, colors.textMuted)},
                                         column(4)),
      {.fill = selected ? colors.primarySoft : colors.backgroundSurface,
       .outline = selected ? colors.primary : colors.border,
       .radius = 10});
  face->padding = quillon::EdgeInsets::all(12);
  return quillon::makeView<quillon::Expanded>(tappable(face, std::move(onTap), key));
}

// The mock-up dialog: every way out closes it and nothing is created.
quillon::ViewRef newProjectDialog(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                                  const TovikColors& colors, bool ru) {
  auto name = std::make_shared<quillon::TextField>(quillon::makeValueKey(std::string("projectsNewName")));
  name->controller = model.newName;
  name->decoration =
      page_parts::bareInput(tr(ru, "e.g. Analytics Dashboard", "Например: Дашборд аналитики"), colors);
  name->style = page_parts::textStyle(14, colors.textPrimary);
  auto nameBox = style::box(name, {.fill = colors.backgroundPage, .outline = colors.border, .radius = 8});
  nameBox->padding = quillon::EdgeInsets::symmetric(12, 8);
  auto choose = [set = actions.setDialogKind](ProjectVertical kind) { return [set, kind] { set(kind); }; };
  auto close = std::make_shared<editor_ui::TovikIconButton>(
      "✕", actions.closeDialog, quillon::makeValueKey(std::string("projectsNewClose")));
  quillon::ViewList parts{
      quillon::makeView<quillon::Row>(
          quillon::ViewList{quillon::makeView<quillon::Expanded>(style::label(
                                tr(ru, "New project", "Новый проект"), 18, colors.textPrimary, true)),
                            close},
          row(8)),
      style::paragraph(tr(ru, "Name your project and choose the type. Details later.",
                          "Назовите проект и выберите тип. Детали уточните позже."),
                       13, colors.textMuted),
      style::label(tr(ru, "Project name", "Название проекта"), 12, colors.textSecondary, true),
      nameBox,
      style::label(tr(ru, "Project type", "Тип проекта"), 12, colors.textSecondary, true),
      quillon::makeView<quillon::Row>(
          quillon::ViewList{
              kindOption(colors, tr(ru, "UI / Interface", "UI / Интерфейс"),
                         tr(ru, "Dashboards, landing pages", "Дашборды, лендинги"),
                         model.dialogKind == ProjectVertical::ui, choose(ProjectVertical::ui),
                         "projectsNewKind-ui"),
              kindOption(colors, tr(ru, "Carousel", "Карусель"), tr(ru, "Slide series", "Серия слайдов"),
                         model.dialogKind == ProjectVertical::carousel, choose(ProjectVertical::carousel),
                         "projectsNewKind-carousel")},
          row(12, quillon::CrossAxisAlignment::start)),
      quillon::makeView<quillon::Row>(
          quillon::ViewList{
              quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink()),
              std::make_shared<editor_ui::TovikButton>(
                  tr(ru, "Cancel", "Отмена"), actions.closeDialog, editor_ui::TovikButtonVariant::secondary,
                  quillon::makeValueKey(std::string("projectsNewCancel"))),
              std::make_shared<editor_ui::TovikButton>(
                  tr(ru, "Create", "Создать"), actions.closeDialog, editor_ui::TovikButtonVariant::primary,
                  quillon::makeValueKey(std::string("projectsNewCreate")))},
          row(8))};
  auto card = style::box(quillon::makeView<quillon::Column>(std::move(parts), column(12)),
                         {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 14});
  card->padding = quillon::EdgeInsets::all(24);
  // The scrim closes; the card above it keeps its own taps.
  auto shown = quillon::makeView<quillon::ConstrainedBox>(
      quillon::BoxConstraints{0, 480, 0, quillon::kInfinity},
      quillon::makeView<quillon::KeyedSubtree>(card,
                                               quillon::makeValueKey(std::string("projectsNewDialog"))));
  return quillon::makeView<quillon::Stack>(
      quillon::ViewList{quillon::Positioned::fill(tappable(
                            quillon::makeView<quillon::ColoredBox>(style::color(0x99000000), nullptr),
                            actions.closeDialog, "projectsNewScrim")),
                        quillon::makeView<quillon::Center>(shown)});
}

quillon::ViewRef page(quillon::BuildContext& context, const ProjectsPageModel& model,
                      const ProjectsPageActions& actions) {
  const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
  const bool ru = texts && texts->isRussian();
  quillon::ViewRef content = model.catalogueMode ? catalogueView(model, actions, colors, ru)
                                                 : recentsView(model, actions, colors, ru);
  auto scroll = quillon::makeView<quillon::SingleChildScrollView>(quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::fromLTRB(32, 32, 32, 64),
      quillon::makeView<quillon::Column>(
          quillon::ViewList{header(model, actions, colors, ru), toolbar(model, actions, colors, ru), content},
          column(24))));
  quillon::ViewList layers{scroll};
  if (model.dialogOpen)
    layers.push_back(quillon::Positioned::fill(newProjectDialog(model, actions, colors, ru)));
  return quillon::makeView<quillon::ColoredBox>(style::color(colors.backgroundPage),
                                                quillon::makeView<quillon::Stack>(std::move(layers)));
}

}  // namespace projects_parts

std::string projectSortLabel(ProjectSortOrder order, bool russian) {
  using projects_parts::tr;
  switch (order) {
    case ProjectSortOrder::date:
      return tr(russian, "By date", "По дате");
    case ProjectSortOrder::name:
      return tr(russian, "By name", "По имени");
    case ProjectSortOrder::usage:
      return tr(russian, "By usage", "По использованию");
  }
  return "";
}

quillon::ViewRef projectsPage(quillon::BuildContext& context, const ProjectsPageModel& model,
                              const ProjectsPageActions& actions) {
  return projects_parts::page(context, model, actions);
}

}  // namespace tovik::product_ui
