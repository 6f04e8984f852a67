#include "agent_chat/blocks/copy_button.h"

#include <chrono>

#include "agent_chat/blocks/chat_icons.h"
#include "agent_chat/chat_views.h"
#include "app/debounce/debouncer.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "quillon/navigation/tooltip.h"
#include "quillon/services/clipboard.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/mouse_region.h"

namespace tovik::agent_chat {
namespace {

class CopyButtonState : public quillon::StateOf<CopyButton> {
 public:
  void dispose() override { copiedTimer_.cancel(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
        editor_ui::editorLocalizationsOrEnglish(context);
    const std::uint32_t muted = view().colors.textMuted;
    const std::string label = copied_ ? texts->chatCopied() : texts->copy();
    // In a narrow header the word shortens; the whole of it shows on hover.
    quillon::FlexConfig line;
    line.spacing = 4;
    line.mainAxisSize = quillon::MainAxisSize::min;
    line.mainAxisAlignment = quillon::MainAxisAlignment::end;
    line.crossAxisAlignment = quillon::CrossAxisAlignment::center;
    auto face = quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::symmetric(6, 2),
        quillon::makeView<quillon::Row>(
            quillon::ViewList{icons::glyph(copied_ ? icons::kCheck : icons::kCopy, 12, muted),
                              quillon::makeView<quillon::Flexible>(views::style::label(label, 11, muted))},
            line));
    auto hand = std::make_shared<quillon::MouseRegion>(views::tappable(face, [this] { copy_(); }, ""));
    hand->cursor = quillon::SystemMouseCursor::click;
    return quillon::makeView<quillon::Tooltip>(label, hand);
  }

 private:
  void copy_() {
    quillon::Clipboard::setData(view().text);
    if (!mounted()) return;
    setState([this] { copied_ = true; });
    // A second press while "Copied" shows starts the 1.5 s again.
    copiedTimer_.run([this] {
      if (mounted()) setState([this] { copied_ = false; });
    });
  }

  bool copied_ = false;
  app::Debouncer copiedTimer_{std::chrono::milliseconds(kCopiedShownMs)};
};

}  // namespace

std::unique_ptr<quillon::State> CopyButton::createState() const { return std::make_unique<CopyButtonState>(); }

}  // namespace tovik::agent_chat
