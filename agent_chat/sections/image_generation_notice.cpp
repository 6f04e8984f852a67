/*
 * Turns the progress of a picture request into one row: a lead mark, a localized text and, once
 * credits were spent, their number. The text is chosen by a separate function that takes the
 * locale by name, so it can be had without a build context.
 */
#include "agent_chat/sections/image_generation_notice.h"

#include <cmath>

#include "agent_chat/chat_views.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/material/circular_progress_indicator.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"

namespace tovik::agent_chat {

std::string imageGenerationNoticeText(const editor::ImageGenerationProgress& progress,
                                      const std::string& locale) {
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::lookupEditorLocalizationsByName(locale);
  // Zero attempts has its own wording in both states. With generating set, 0 gives the
  // first-drawing text and 2 gives the drawing text with 2; without it, the same counts pick the
  // two waiting texts.
  const int n = progress.attempts;
  if (progress.generating)
    return n == 0 ? texts->imageGenerationDrawingFirst() : texts->imageGenerationDrawing(n);
  return n == 0 ? texts->imageGenerationWaitingForYou() : texts->imageGenerationWaiting(n);
}

quillon::ViewRef ImageGenerationNotice::build(quillon::BuildContext& context) const {
  const auto& colors = project::TovikEditorTheme::of(context).colors;
  const std::string& locale = editor_ui::EditorLocalizations::of(context).localeName;
  quillon::ViewRef lead =
      progress.generating
          ? quillon::makeView<quillon::SizedBox>(
                12.0, 12.0,
                std::make_shared<quillon::CircularProgressIndicator>(views::style::color(colors.primary), 2))
          : views::style::label("▣", 12, colors.textSecondary);
  // Expanded gives the text the spare width, which pushes the credits to the end of the row.
  quillon::ViewList row{lead, quillon::makeView<quillon::SizedBox>(8.0, std::nullopt),
                        quillon::makeView<quillon::Expanded>(views::style::label(
                            imageGenerationNoticeText(progress, locale), 12, colors.textPrimary))};
  // Rounded up, so a small cost never shows as 0: 0.2 shows 1 and 2.1 shows 3. With nothing spent
  // there is no number.
  if (progress.creditsSpent > 0)
    row.push_back(views::style::label(
        std::to_string(static_cast<long long>(std::ceil(progress.creditsSpent))), 12, colors.textMuted));
  return quillon::makeView<quillon::KeyedSubtree>(
      quillon::makeView<quillon::Padding>(quillon::EdgeInsets::symmetric(12, 4),
                                          quillon::makeView<quillon::Row>(std::move(row))),
      views::key("chat.imageGeneration"));
}

}  // namespace tovik::agent_chat
