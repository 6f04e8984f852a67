/*
 * Lays out the projects page: a header, a toolbar and the list of projects, with a dialog for a
 * new project over them when it is open. The functions here read a model and report taps through a
 * set of actions; they do not change the model, so a choice shows up once the page is built again
 * with a new one. page() picks either the catalogue, which is filtered, sorted and split into
 * sections, or the recent projects, and hands the items to the collection views. The one piece of
 * state kept here is the focus of the dialog's name field.
 */
#include "product_ui/widgets/projects_page.h"

#include "editor/builders/studio_shell_style.h"
#include "editor_ui/controls/tovik_button.h"
#include "editor_ui/controls/tovik_icon_button.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "product_ui/widgets/corner_gradient.h"
#include "product_ui/widgets/product_page_parts.h"
#include "product_ui/widgets/projects_collections.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/editing/text_editing_controller.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/key.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/material/popup_menu.h"
#include "quillon/material/text_field.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/scrolling/single_child_scroll_view.h"
#include "quillon/transitions/animated_container.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_builder.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/stack_views.h"
#include "quillon/views/stateful_view.h"

namespace tovik::product_ui {
// Named: the unity build joins this file's helpers with other pages'.
namespace projects_parts {

namespace style = editor::studio_style;
using platform::ProjectListItem;
using project::TovikColors;

// Does not set mainAxisSize, so the row keeps the library's default; tight() is the variant that
// shrinks to its content.
quillon::FlexConfig row(double spacing,
                        quillon::CrossAxisAlignment cross = quillon::CrossAxisAlignment::center) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = cross;
  return config;
}

// Stretches its children to the full width and is only as high as they are, which suits a column
// inside a scroll view, where the height has no limit.
quillon::FlexConfig column(double spacing) {
  quillon::FlexConfig config;
  config.spacing = spacing;
  config.crossAxisAlignment = quillon::CrossAxisAlignment::stretch;
  config.mainAxisSize = quillon::MainAxisSize::min;
  return config;
}

// Makes a detector even for an empty handler, unlike the function of the same name in the
// collections. The handler goes straight to the detector, without a check of its own.
quillon::ViewRef tappable(quillon::ViewRef child, std::function<void()> onTap, const std::string& key) {
  auto detector = std::make_shared<quillon::GestureDetector>(std::move(child), quillon::makeValueKey(key));
  detector->onTap = std::move(onTap);
  detector->behavior = quillon::HitTestBehavior::opaque;
  return detector;
}

// The gradient's start also colours the loading ring.
constexpr std::uint32_t kGradientFrom = 0xFF6938EF;
constexpr std::uint32_t kGradientTo = 0xFF9B8AFB;
// Shared by the pills, the view buttons and the dialog's kind options, so all three change at the
// same pace.
constexpr auto kChoiceChange = std::chrono::milliseconds(120);

quillon::FlexConfig tight(double spacing) {
  quillon::FlexConfig config = row(spacing);
  config.mainAxisSize = quillon::MainAxisSize::min;
  return config;
}

// The glyph and label take one ink, so both button styles can share this face and differ only in
// the box around it.
quillon::ViewRef buttonFace(const std::string& glyph, const std::string& label, std::uint32_t ink) {
  return quillon::makeView<quillon::Row>(
      quillon::ViewList{style::label(glyph, 16, ink), style::label(label, 13, ink, true)}, tight(8));
}

// 40 high on the surface with a border, its label in the secondary text colour.
quillon::ViewRef outlineButton(const std::string& glyph, const std::string& label, std::function<void()> onTap,
                               const std::string& key, const TovikColors& colors) {
  auto face = style::box(buttonFace(glyph, label, colors.textSecondary),
                         {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 8});
  face->height = 40;
  face->alignment = quillon::Alignment::center();
  // The fixed height and the centring place the label vertically, so the padding is needed at the
  // sides only.
  face->padding = quillon::EdgeInsets::symmetric(14, 0);
  return tappable(face, std::move(onTap), key);
}

// The same shape on the product's gradient, with a white glyph and label.
quillon::ViewRef gradientButton(const std::string& glyph, const std::string& label, std::function<void()> onTap,
                                const std::string& key) {
  // A bare container instead of style::box, since the decoration is a gradient and not a plain
  // fill.
  auto face = std::make_shared<quillon::Container>(buttonFace(glyph, label, 0xFFFFFFFF));
  face->decoration = CornerGradient::of(kGradientFrom, kGradientTo, quillon::BorderRadius::circular(8));
  face->height = 40;
  face->alignment = quillon::Alignment::center();
  face->padding = quillon::EdgeInsets::symmetric(14, 0);
  return tappable(face, std::move(onTap), key);
}

// Lines up title, count and buttons in one row. The count is model.count as given; it is not
// worked out from the search result, so it need not equal the number of cards shown.
quillon::ViewRef header(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                        const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
  // The radius of 999 is far more than half the badge's height, which makes its ends fully round.
  auto badge = style::box(style::label(t.projectsCount(model.count), 12, colors.primary, true),
                          {.fill = colors.primarySoft, .radius = 999});
  badge->padding = quillon::EdgeInsets::symmetric(10, 4);
  // The empty Expanded view takes all the spare width and so pushes the two buttons to the right
  // edge.
  return quillon::makeView<quillon::Row>(
      quillon::ViewList{style::label(t.projectsTitle(), 26, colors.textPrimary, true),
                        quillon::makeView<quillon::KeyedSubtree>(
                            badge, quillon::makeValueKey(std::string("projectsCount"))),
                        quillon::makeView<quillon::Expanded>(quillon::SizedBox::shrink()),
                        outlineButton("▤", t.openLinkOpen(), actions.openFromDisk, "projectsOpen", colors),
                        gradientButton("+", t.projectsNewProject(), actions.openDialog, "projectsNew")},
      row(12));
}

// Shows a text field whose text lives in the model's controller, so it survives a new build. The
// list is filtered by model.query and not by this controller: typing alters the result only once
// the query has been updated and the page built again.
quillon::ViewRef searchField(const ProjectsPageModel& model, const TovikColors& colors,
                             const editor_ui::EditorLocalizations& t) {
  auto field = std::make_shared<quillon::TextField>(quillon::makeValueKey(std::string("projectsSearch")));
  field->controller = model.search;
  field->decoration = page_parts::bareInput(t.projectsFilterNameBrandKit(), colors);
  field->style = page_parts::textStyle(13, colors.textPrimary);
  // The outline and fill belong to this box, because bareInput strips the field of its own. The
  // field takes what width the glyph leaves of the 260.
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

// The raised look of the chosen pill or view button: the elevated fill and a small shadow.
quillon::BoxDecoration chosenLook(const TovikColors& colors, bool chosen) {
  quillon::BoxDecoration look;
  // An unchosen button gets a clear fill with the same corner radius, not an empty decoration, so
  // the animated container has two like shapes to move between.
  look.color = chosen ? style::color(colors.backgroundElevated) : quillon::Color(0);
  look.borderRadius = quillon::BorderRadius::circular(6);
  if (chosen) look.boxShadow = {quillon::BoxShadow{quillon::Color(0x42000000), {0, 1}, 4, 0}};
  return look;
}

// Ink changes at once with the choice, while the fill and shadow behind it are animated.
quillon::ViewRef pill(const TovikColors& colors, const std::string& glyph, const std::string& label, bool active,
                      std::function<void()> onTap, const std::string& key) {
  const std::uint32_t ink = active ? colors.textPrimary : colors.textMuted;
  quillon::ViewList parts;
  // An empty glyph adds no view; an empty label in its place would still cost the row's spacing of
  // 6 and push the text off centre.
  if (!glyph.empty()) parts.push_back(style::label(glyph, 12, ink));
  parts.push_back(style::label(label, 12, ink, true));
  auto face = std::make_shared<quillon::AnimatedContainer>(quillon::makeView<quillon::Row>(parts, tight(6)));
  face->duration = kChoiceChange;
  face->decoration = chosenLook(colors, active);
  face->padding = quillon::EdgeInsets::symmetric(12, 0);
  face->alignment = quillon::Alignment::center();
  return tappable(face, std::move(onTap), key);
}

// A rounded box 36 high on the surface holding its parts.
quillon::ViewRef group(quillon::ViewList parts, const TovikColors& colors) {
  auto box = style::box(quillon::makeView<quillon::Row>(std::move(parts), tight(2)),
                        {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 8});
  // 36 less the padding of 3 above and 3 below leaves 30, the height viewButton gives its face.
  box->height = 36;
  box->padding = quillon::EdgeInsets::all(3);
  return box;
}

// The pills report a choice and mark the current one. The filtering by kind is not done in this
// file: catalogueView takes model.catalogue without looking at model.kind.
quillon::ViewRef filterPills(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                             const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
  // Works out at build time what a tap will set: the kind, or nothing if that kind is already
  // chosen. With ui chosen, a tap on the UI pill clears the choice and a tap on the carousel pill
  // sets carousel. The outer closure refers to the arguments but runs within this call; the one it
  // returns holds copies.
  auto toggle = [&](ProjectVertical kind) {
    std::optional<ProjectVertical> next = model.kind == kind ? std::nullopt : std::optional(kind);
    return [set = actions.setKind, next] { set(next); };
  };
  // The first pill counts as active when no kind is set, so exactly one of the states "all", ui or
  // carousel is marked for those values.
  return group({pill(
                    colors, "", t.diagnosticsAll(), !model.kind,
                    [set = actions.setKind] { set(std::nullopt); }, "projectsKind-all"),
                pill(colors, "▭", "UI", model.kind == ProjectVertical::ui, toggle(ProjectVertical::ui),
                     "projectsKind-ui"),
                pill(colors, "❒", t.settingsTaskCarousel(), model.kind == ProjectVertical::carousel,
                     toggle(ProjectVertical::carousel), "projectsKind-carousel")},
               colors);
}

// The switch names each order and has no default, so a compiler that warns about missing cases can
// point here when an order is added.
const char* sortGlyph(ProjectSortOrder order) {
  switch (order) {
    case ProjectSortOrder::date:
      return "◷";
    case ProjectSortOrder::name:
      return "A";
    case ProjectSortOrder::usage:
      return "↯";
  }
  return "";
}

// Builds the button that shows the current order and the menu of all orders below it. The entries
// follow kProjectSortOrders, so a new order has to be added there to be offered.
quillon::ViewRef sortMenu(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                          const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
  // Copied out so that the closure below does not refer to the model.
  const ProjectSortOrder current = model.sort;
  // This closure can run after the function has returned, so it holds its own colours and looks up
  // its own texts by the locale's name instead of keeping the reference t.
  auto menu = std::make_shared<quillon::PopupMenuButton>(
      [current, colors, texts = editor_ui::lookupEditorLocalizationsByName(t.localeName)] {
        std::vector<quillon::PopupMenuItem> items;
        for (ProjectSortOrder order : kProjectSortOrders) {
          const bool chosen = order == current;
          quillon::ViewList parts{
              style::label(sortGlyph(order), 13, colors.textMuted),
              style::label(projectSortLabel(order, *texts), 13, colors.textPrimary, chosen)};
          // The chosen order is marked twice, by its bold label and by this tick.
          if (chosen) parts.push_back(style::label("✓", 13, colors.primary));
          // The key is made from the English label whatever language is shown, so an entry keeps
          // its key when the language changes.
          auto entry = quillon::makeView<quillon::SizedBox>(
              std::nullopt, 36.0, quillon::makeView<quillon::Row>(std::move(parts), tight(8)),
              quillon::makeValueKey(
                  "projectsSort-" +
                  projectSortLabel(order, *editor_ui::lookupEditorLocalizationsByName("en"))));
          items.push_back({order, entry});
        }
        return items;
      },
      quillon::makeValueKey(std::string("projectsSort")));
  // The value arrives as std::any. The pointer form of any_cast gives null for another type
  // instead of throwing, so such a value is ignored, as is a choice when setSort is empty.
  menu->onSelected = [set = actions.setSort](const std::any& value) {
    if (const auto* order = std::any_cast<ProjectSortOrder>(&value); order && set) set(*order);
  };
  // The face shows the order from the model, so it changes after setSort has led to a new build
  // and not by the choice alone.
  auto face = style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{style::label("⇅", 13, colors.textMuted),
                            style::label(t.projectsSort(), 13, colors.textMuted),
                            style::label(projectSortLabel(current, t), 13, colors.textPrimary, true),
                            style::label("▾", 11, colors.textMuted)},
          row(6)),
      {.fill = colors.backgroundSurface, .outline = colors.border, .radius = 8});
  face->padding = quillon::EdgeInsets::symmetric(12, 0);
  face->height = 38;
  menu->child = face;
  menu->padding = quillon::EdgeInsets::all(0);
  menu->position = quillon::PopupMenuPosition::under;
  return menu;
}

// The tooltip is outside and the tap detector inside, so the key names the part that takes the
// tap.
quillon::ViewRef viewButton(const TovikColors& colors, const std::string& glyph, const std::string& tip,
                            bool chosen, std::function<void()> onTap, const std::string& key) {
  auto face = std::make_shared<quillon::AnimatedContainer>(
      quillon::makeView<quillon::Center>(style::label(glyph, 16, chosen ? colors.textPrimary : colors.textMuted)));
  face->duration = kChoiceChange;
  face->decoration = chosenLook(colors, chosen);
  // The width is fixed so that the two buttons are equal, however wide their glyphs are.
  face->width = 32;
  face->height = 30;
  return std::make_shared<quillon::Tooltip>(tip, tappable(face, std::move(onTap), key));
}

// Puts the controls in a wrap, so those that do not fit move to a further line instead of being
// cut off.
quillon::ViewRef toolbar(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                         const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
  // Binds a mode to the callback: the outer call picks the mode at build time and returns the
  // handler the button runs at the tap.
  auto mode = [set = actions.setMode](ProjectViewMode chosen) { return [set, chosen] { set(chosen); }; };
  quillon::WrapConfig wrap;
  wrap.spacing = 12;
  wrap.runSpacing = 12;
  wrap.crossAxisAlignment = quillon::WrapCrossAlignment::center;
  // The empty 4 wide box sets the filters apart from the sort menu: with the spacing on both its
  // sides the gap is 12 + 4 + 12 = 28 on one line.
  return quillon::makeView<quillon::Wrap>(
      quillon::ViewList{
          searchField(model, colors, t), filterPills(model, actions, colors, t),
          quillon::makeView<quillon::SizedBox>(4.0, 0.0),
          // A row of its own keeps the menu's face at its own width inside the wrap.
          quillon::makeView<quillon::Row>(quillon::ViewList{sortMenu(model, actions, colors, t)}, tight(0)),
          group({viewButton(colors, "▦", t.projectsGrid(), model.mode == ProjectViewMode::grid,
                            mode(ProjectViewMode::grid), "projectsMode-grid"),
                 viewButton(colors, "☰", t.projectsList(), model.mode == ProjectViewMode::list,
                            mode(ProjectViewMode::list), "projectsMode-list")},
                colors)},
      wrap);
}

// Goes through its cases in order: loading, nothing to show, one plain collection, or sections
// with headings. Each case returns at once, so the later ones can rely on there being items.
quillon::ViewRef catalogueView(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                               const editor_ui::EditorLocalizations& t) {
  // Checked first, so a catalogue that is still empty while loading shows the ring and not the
  // message that there are no projects.
  if (model.loading)
    return quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::fromLTRB(0, 80, 0, 0),
        quillon::makeView<quillon::Center>(std::make_shared<quillon::CircularProgressIndicator>(
            quillon::Color(kGradientFrom), 4, quillon::makeValueKey(std::string("projectsLoading")))));
  // A filtered and sorted copy; the catalogue in the model stays as it is and is looked at again
  // below to choose the right message.
  const std::vector<ProjectListItem> items = filterAndSortCatalogue(model.catalogue, model.query, model.sort);
  // A search that leaves none out of some says so; only an empty catalogue has no projects yet.
  if (items.empty())
    return projectsEmptyState(model.catalogue.empty() ? t.homeNoProjectsYet() : t.projectsNoMatch());
  const bool grid = model.mode == ProjectViewMode::grid;
  // Refers to local variables, which is fine as it is only called before this function returns.
  // The collection it fills keeps its own copies of the callbacks.
  auto collection = [&](std::vector<ProjectListItem> shown) {
    CatalogueCollection catalogue{std::move(shown), actions.open, actions.download};
    return grid ? catalogueGrid(catalogue) : catalogueList(catalogue);
  };
  std::vector<ProjectListItem> cloud, local;
  // The presence of a workspace name decides the section, not the item's state. Items are appended
  // in turn, so both halves keep the sorted order: A, b, C with b in a workspace gives b above and
  // A, C below.
  for (const ProjectListItem& item : items) (item.workspaceName ? cloud : local).push_back(item);
  // With no workspace items there is nothing to tell apart, so the projects are shown without any
  // heading.
  if (cloud.empty()) return collection(std::move(local));
  const std::string name = model.workspaceName.empty() ? t.projectsWorkspace() : model.workspaceName;
  quillon::ViewList parts{projectsSectionHeader(name, "☁"), quillon::makeView<quillon::SizedBox>(0.0, 16.0),
                          collection(std::move(cloud))};
  // The second heading appears only if it has projects under it; with workspace items alone the
  // page ends after the first section.
  if (!local.empty()) {
    parts.push_back(quillon::makeView<quillon::SizedBox>(0.0, 32.0));
    parts.push_back(projectsSectionHeader(t.projectsOnDevice(), "▣"));
    parts.push_back(quillon::makeView<quillon::SizedBox>(0.0, 16.0));
    parts.push_back(collection(std::move(local)));
  }
  return quillon::makeView<quillon::Column>(std::move(parts), column(0));
}

// Shows the recent projects in the order the model gives. The search text, the kind and the sort
// order are not applied here; of the toolbar's choices only the view mode has an effect.
quillon::ViewRef recentsView(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                             const editor_ui::EditorLocalizations& t) {
  if (model.recents.empty()) return projectsEmptyState(t.homeNoProjectsYet());
  RecentCollection recents{model.recents, actions.open, actions.remove};
  return model.mode == ProjectViewMode::grid ? recentProjectsGrid(recents) : recentProjectsList(recents);
}

// Returns an Expanded view, so it has to be placed directly in a row; two of them share the width
// equally.
quillon::ViewRef kindOption(const TovikColors& colors, const std::string& glyph, const std::string& title,
                            const std::string& line, bool selected, std::function<void()> onTap,
                            const std::string& key) {
  auto face = std::make_shared<quillon::AnimatedContainer>(quillon::makeView<quillon::Row>(
      quillon::ViewList{style::label(glyph, 18, selected ? colors.primary : colors.textMuted),
                        quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Column>(
                            quillon::ViewList{style::label(title, 14, colors.textPrimary, true),
                                              style::label(line, 11, colors.textMuted)},
                            column(2)))},
      row(10)));
  face->duration = kChoiceChange;
  quillon::BoxDecoration look;
  look.color = style::color(selected ? colors.primarySoft : colors.backgroundSurface);
  // The border is 1 wide in both states and only its colour changes, so the option's content does
  // not shift when it is chosen.
  look.border = quillon::Border::all({style::color(selected ? colors.primary : colors.border), 1});
  look.borderRadius = quillon::BorderRadius::circular(10);
  face->decoration = look;
  face->padding = quillon::EdgeInsets::all(12);
  return quillon::makeView<quillon::Expanded>(tappable(face, std::move(onTap), key));
}

// The name field's box takes the focus colour, 1.5 wide, while the field has the keys.
class NameFieldBox : public quillon::StatefulView {
 public:
  // Takes both arguments by value and moves them into the members of the same names.
  NameFieldBox(std::shared_ptr<quillon::TextEditingController> controller, std::string hint)
      : controller(std::move(controller)), hint(std::move(hint)) {}
  // Shared with the model, so the typed name does not depend on this view's lifetime.
  std::shared_ptr<quillon::TextEditingController> controller;
  std::string hint;
  std::unique_ptr<quillon::State> createState() const override;
};

// Keeps the focus node across builds and draws the box to match it.
class NameFieldBoxState : public quillon::StateOf<NameFieldBox> {
 public:
  // The node is made once here and not in build; a fresh node at each build would lose the focus
  // that caused the build.
  void initState() override {
    focus_ = std::make_shared<quillon::FocusNode>();
    listening_ = focus_->addListener([this] {
      // The empty change is enough, since build reads the focus from the node itself. The check
      // keeps a late focus change from asking for a build when the state is no longer in the tree.
      if (mounted()) setState([] {});
    });
  }
  quillon::ViewRef build(quillon::BuildContext& context) override {
    const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    auto field = std::make_shared<quillon::TextField>(quillon::makeValueKey(std::string("projectsNewName")));
    field->controller = view().controller;
    // The field and the listener must share this one node, or the box would not learn of the
    // field's focus.
    field->focusNode = focus_;
    field->decoration = page_parts::bareInput(view().hint, colors);
    field->style = page_parts::textStyle(14, colors.textPrimary);
    const bool focused = focus_->hasFocus();
    auto box = style::box(field, {.fill = colors.backgroundPage,
                                  .outline = focused ? colors.primary : colors.border,
                                  .radius = 8,
                                  .lineWidth = focused ? 1.5 : 1.0});
    box->padding = quillon::EdgeInsets::symmetric(12, 8);
    return box;
  }

 private:
  // Empty until initState has run, so build depends on that call coming first.
  std::shared_ptr<quillon::FocusNode> focus_;
  // Declared after the node, so it is destroyed before it.
  quillon::ListenerHandle listening_;
};

// Defined down here because make_unique needs the complete state class, which in turn needs
// NameFieldBox.
std::unique_ptr<quillon::State> NameFieldBox::createState() const { return std::make_unique<NameFieldBoxState>(); }

// The mock-up dialog: every way out closes it and nothing is created.
quillon::ViewRef newProjectDialog(const ProjectsPageModel& model, const ProjectsPageActions& actions,
                                  const TovikColors& colors, const editor_ui::EditorLocalizations& t) {
  // Binds a kind to the callback, as the toolbar does for the view mode. The choice is kept in
  // model.dialogKind, apart from the page's own filter in model.kind.
  auto choose = [set = actions.setDialogKind](ProjectVertical kind) { return [set, kind] { set(kind); }; };
  auto close = std::make_shared<editor_ui::TovikIconButton>(
      "✕", actions.closeDialog, quillon::makeValueKey(std::string("projectsNewClose")));
  auto mark = std::make_shared<quillon::Container>(
      quillon::makeView<quillon::Center>(style::label("+", 18, 0xFFFFFFFF, true)));
  mark->decoration = CornerGradient::of(kGradientFrom, kGradientTo, quillon::BorderRadius::circular(10));
  mark->width = 40;
  mark->height = 40;
  auto heading = quillon::makeView<quillon::Column>(
      quillon::ViewList{style::label(t.projectsNewProject(), 18, colors.textPrimary, true),
                        style::paragraph(t.projectsNameProjectChooseType(), 13, colors.textMuted)},
      column(4));
  // Moves the two buttons to the right end of their row.
  quillon::FlexConfig buttons = row(8);
  buttons.mainAxisAlignment = quillon::MainAxisAlignment::end;
  // From top to bottom: heading with the close button, name field, kind options, buttons. The same
  // closeDialog action is behind the close button, cancel, create and the scrim.
  quillon::ViewList parts{
      quillon::makeView<quillon::Row>(
          quillon::ViewList{mark, quillon::makeView<quillon::Expanded>(heading), close},
          row(12, quillon::CrossAxisAlignment::start)),
      style::label(t.projectsProjectName(), 12, colors.textSecondary, true),
      quillon::makeView<NameFieldBox>(model.newName, t.projectsEGAnalyticsDashboard()),
      style::label(t.projectsProjectType(), 12, colors.textSecondary, true),
      quillon::makeView<quillon::Row>(
          quillon::ViewList{
              kindOption(colors, "▭", t.projectsUiInterface(), t.projectsDashboardsLandingPages(),
                         model.dialogKind == ProjectVertical::ui, choose(ProjectVertical::ui),
                         "projectsNewKind-ui"),
              kindOption(colors, "❒", t.settingsTaskCarousel(), t.projectsSlideSeries(),
                         model.dialogKind == ProjectVertical::carousel, choose(ProjectVertical::carousel),
                         "projectsNewKind-carousel")},
          row(12, quillon::CrossAxisAlignment::start)),
      quillon::makeView<quillon::Row>(
          quillon::ViewList{
              std::make_shared<editor_ui::TovikButton>(
                  t.cancel(), actions.closeDialog, editor_ui::TovikButtonVariant::secondary,
                  quillon::makeValueKey(std::string("projectsNewCancel"))),
              gradientButton("✓", t.projectsCreate(), actions.closeDialog, "projectsNewCreate")},
          buttons)};
  auto card = style::box(quillon::makeView<quillon::Column>(std::move(parts), column(14)),
                         {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 16});
  card->padding = quillon::EdgeInsets::all(24);
  // The same 480 is the upper limit in the constraints below.
  card->width = 480;
  // The scrim closes; the card above it keeps its own taps.
  auto shown = quillon::makeView<quillon::ConstrainedBox>(
      quillon::BoxConstraints{0, 480, 0, quillon::kInfinity},
      tappable(card, [] {}, "projectsNewDialog"));
  // The scrim comes first and lies under the card. Its colour is black with an alpha of 0x99, 153
  // of 255 or 60 percent, so the page stays visible through it.
  return quillon::makeView<quillon::Stack>(
      quillon::ViewList{quillon::Positioned::fill(tappable(
                            quillon::makeView<quillon::ColoredBox>(style::color(0x99000000), nullptr),
                            actions.closeDialog, "projectsNewScrim")),
                        quillon::makeView<quillon::Center>(shown)});
}

// Looks up colours and texts once and passes them down, so the helpers below it need no build
// context of their own.
quillon::ViewRef page(quillon::BuildContext& context, const ProjectsPageModel& model,
                      const ProjectsPageActions& actions) {
  const TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  const editor_ui::EditorLocalizations* texts = editor_ui::EditorLocalizations::maybeOf(context);
  // Falls back to the second lookup only if the context offers no texts, so t refers to a valid
  // set in either case.
  const editor_ui::EditorLocalizations& t =
      texts ? *texts : *editor_ui::editorLocalizationsOrEnglish(context);
  quillon::ViewRef content =
      model.catalogueMode ? catalogueView(model, actions, t) : recentsView(model, actions, t);
  // The header and toolbar are inside the scroll view and move away with the list.
  auto scroll = quillon::makeView<quillon::SingleChildScrollView>(quillon::makeView<quillon::Padding>(
      quillon::EdgeInsets::fromLTRB(32, 32, 32, 64),
      quillon::makeView<quillon::Column>(
          quillon::ViewList{header(model, actions, colors, t), toolbar(model, actions, colors, t), content},
          column(24))));
  // The dialog is a second layer beside the scroll view, not inside it, so it covers the visible
  // page and stays in place however far the list is scrolled.
  quillon::ViewList layers{scroll};
  if (model.dialogOpen)
    layers.push_back(quillon::Positioned::fill(newProjectDialog(model, actions, colors, t)));
  return quillon::makeView<quillon::ColoredBox>(style::color(colors.backgroundPage),
                                                quillon::makeView<quillon::Stack>(std::move(layers)));
}

}  // namespace projects_parts

// Serves the menu's face, its entries and, with the English texts, the entries' keys.
std::string projectSortLabel(ProjectSortOrder order, const editor_ui::EditorLocalizations& t) {
  switch (order) {
    case ProjectSortOrder::date:
      return t.projectsSortByDate();
    case ProjectSortOrder::name:
      return t.projectsSortByName();
    case ProjectSortOrder::usage:
      return t.projectsSortByUsage();
  }
  // Reached only by a value outside the enum.
  return "";
}

// Forwards to the helper namespace, so that callers see this one function and not the page's
// parts.
quillon::ViewRef projectsPage(quillon::BuildContext& context, const ProjectsPageModel& model,
                              const ProjectsPageActions& actions) {
  return projects_parts::page(context, model, actions);
}

}  // namespace tovik::product_ui
