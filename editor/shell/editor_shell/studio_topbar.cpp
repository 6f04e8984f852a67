/*
 * Draws the studio's native top bar and works out the two short texts it shows, the project title
 * and the kind badge. A build reads the project path and the selected configuration, fills a left
 * and a right list of views, and joins them in one row where the left side takes the width the
 * right side leaves. The buttons come from one helper, so they share height, colours and tap
 * handling, and they run the view's callbacks directly.
 */
#include "editor/shell/editor_shell/studio_topbar.h"

#include "editor/builders/studio_shell_style.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_service.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"

namespace tovik::editor {
namespace {

using project::TovikColors;

// The key goes on the detector and not on the tooltip around it, so looking a button up by key
// finds the part that takes the tap.
quillon::ViewRef studioTopbarButton(const std::string& text, const std::string& tooltip, const TovikColors& colors,
                                    std::function<void()> onTap, const std::string& key, bool filled = false) {
  auto face = studio_style::box(
      quillon::makeView<quillon::Center>(studio_style::label(text, 12, filled ? colors.onPrimary : colors.textSecondary,
                                                             filled)),
      // White text reads on the pressed shade of the primary colour, not on the light one.
      {.fill = filled ? colors.primaryPressed : colors.backgroundElevated,
       .outline = filled ? colors.primaryPressed : colors.border,
       .radius = 6});
  face->height = 30;
  face->padding = quillon::EdgeInsets::symmetric(10, 0);
  auto detector = std::make_shared<quillon::GestureDetector>(face, quillon::makeValueKey(key));
  // Opaque hit testing lets a tap on the room around the label count, not only one on the text.
  detector->behavior = quillon::HitTestBehavior::opaque;
  detector->onTap = std::move(onTap);
  // Share and export pass an empty tooltip and come back as the bare detector.
  if (tooltip.empty()) return detector;
  return std::make_shared<quillon::Tooltip>(tooltip, detector);
}

// Changes only the bytes 'a' to 'z', whatever the locale: 'p' is 112 - 97 + 65 = 80, 'P'. The
// bytes of multi-byte UTF-8 characters lie outside that range and stay whole.
std::string studioUpperAscii(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

}  // namespace

// The kind is compared case-sensitively: "app" with label "r12" gives "UI · r12", while "game"
// without a label gives "GAME".
std::string studioKindBadgeText(const std::string& kind, const std::string& revisionLabel) {
  std::string text = kind == "app" ? "UI" : kind == "website" ? "Web" : studioUpperAscii(kind);
  if (!revisionLabel.empty()) text += " · " + revisionLabel;
  return text;
}

std::optional<std::string> studioProjectTitle(const std::optional<std::string>& projectPath) {
  if (!projectPath) return std::nullopt;
  std::string path = *projectPath;
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  // For "/work/demo//" the loop leaves "/work/demo", the last slash is at 5 and the title is
  // "demo". A path with no slash is its own title.
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

quillon::ViewRef StudioTopbar::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const auto& texts = editor_ui::EditorLocalizations::of(context);
  const std::string title = studioProjectTitle(projectState.projectPath.value()).value_or(texts.untitledProject());

  quillon::ViewList left = {
      studioTopbarButton("‹", texts.back(), colors, onBack, "topbar-back"),
      logo ? logo : studio_style::label("TOVIK", 13, colors.textPrimary, true),
      std::make_shared<quillon::SizedBox>(1.0, 20.0, quillon::makeView<quillon::ColoredBox>(studio_style::color(colors.border))),
      quillon::makeView<quillon::Flexible>(studio_style::label(title, 13, colors.textPrimary, true)),
  };
  // Both a missing service and a missing selection end as null here, and the bar then has no
  // badge.
  const project::BuildConfiguration* configuration =
      projectService ? projectService->selectedConfiguration() : nullptr;
  if (configuration && !configuration->kind.empty()) {
    auto badge = studio_style::box(studio_style::label(studioKindBadgeText(configuration->kind), 10, colors.primary, true),
                                   {.fill = colors.primarySoft, .radius = 4});
    badge->padding = quillon::EdgeInsets::symmetric(6, 2);
    left.push_back(badge);
  }
  left.push_back(studio_style::label("✓ " + texts.saved(), 11, colors.textMuted));

  quillon::ViewList right;
  if (platformSection) right.push_back(platformSection);
  for (quillon::ViewRef button :
       {studioTopbarButton(texts.skillsAndPlugins(), texts.skillsAndPlugins(), colors, onSkills,
                           "topbar-skills"),
        studioTopbarButton(texts.versionHistory(), texts.versionHistory(), colors, onVersionHistory,
                           "topbar-history"),
        studioTopbarButton(texts.git(), texts.git(), colors, onGit, "topbar-git"),
        studioTopbarButton(texts.share(), "", colors, onShare, "topbar-share"),
        studioTopbarButton(texts.exportLabel(), "", colors, onExport, "topbar-export", true)})
    right.push_back(button);
  quillon::FlexConfig spaced;
  spaced.spacing = 10;
  // The right row shrinks to its buttons so that the expanded left row gets the rest: of 976
  // inside the padding, with 400 on the right and the gap of 10, the left has 566.
  quillon::FlexConfig ends = spaced;
  ends.mainAxisSize = quillon::MainAxisSize::min;
  auto bar = studio_style::box(
      quillon::makeView<quillon::Row>(
          quillon::ViewList{quillon::makeView<quillon::Expanded>(quillon::makeView<quillon::Row>(left, spaced)),
                            quillon::makeView<quillon::Row>(right, ends)},
          spaced),
      {.fill = colors.backgroundSurface, .bottomLine = colors.border});
  bar->height = 56;
  bar->padding = quillon::EdgeInsets::symmetric(12, 0);
  return bar;
}

}  // namespace tovik::editor
