/*
 * Hosts the composer document in a ChromeSurface, passing on the chat's loader for the document
 * and its imports and forwarding actions to the chat. The closures hold copies of the callbacks,
 * so they don't refer back to this view.
 */
#include "agent_chat/sections/chat_composer_surface.h"

#include "agent_chat/chat_views.h"
#include "editor/core/chrome/chrome_surface.h"
#include "editor_ui/l10n/editor_status_texts.h"
#include "project/design/tovik_editor_theme.h"

namespace tovik::agent_chat {

quillon::ViewRef ChatComposerSurface::build(quillon::BuildContext&) const {
  const ChatMarkupLoader loader = markup;
  auto surface = std::make_shared<editor::ChromeSurface>(
      [loader] {
        // Without a loader the future is already complete and holds no text, so an unset callback
        // is never called.
        return loader ? loader("chrome/components/chat/composer")
                      : base::makeReadyFuture(std::optional<std::string>());
      },
      [](quillon::BuildContext& context) {
        const auto& colors = project::TovikEditorTheme::of(context).colors;
        return views::row(
            {views::style::label("⚠", 13, colors.warning),
             quillon::makeView<quillon::Expanded>(views::style::label(
                 "chrome/components/chat/composer.tovik" + editor_ui::editorStatusTexts().chatLayoutNotLoaded,
                 12, colors.textSecondary))},
            6);
      },
      "chrome/components/chat/composer.tovik", views::key("chat.composerSurface"));
  surface->importLoader = [loader](const std::string& path) {
    return loader ? loader(path) : base::makeReadyFuture(std::optional<std::string>());
  };
  const std::function<bool(const std::string&)> handler = onAction;
  // The result always holds a value: false when no handler is set or the handler declines the
  // action, never an empty optional.
  surface->onAction = [handler](const std::string& action) -> std::optional<bool> {
    return handler && handler(action);
  };
  return surface;
}

}  // namespace tovik::agent_chat
