/*
 * Builds the scrolling conversation from a message list that arrives oldest first. It copies the
 * messages in reverse, so index 0 is the newest, and a reversed list view puts that index at the
 * bottom. Tiles are made on demand by a builder that owns what it needs, and an index finder lets
 * existing tiles be found again by key after messages are added. A selection area around the whole
 * list handles copying.
 */
#include "agent_chat/blocks/chat_message_list.h"

#include <algorithm>
#include <unordered_map>

#include "agent_chat/blocks/chat_message_tile.h"
#include "agent_chat/blocks/whole_pixel_height.h"
#include "agent_chat/chat_views.h"
#include "agent_chat/sections/chat_composer_surface.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/foundation/key.h"
#include "quillon/scrolling/scroll_controller.h"
#include "quillon/scrolling/scroll_view.h"
#include "quillon/text/selection_area.h"
#include "quillon/views/keyed_subtree.h"
#include "quillon/views/layout_views.h"
#include "quillon/views/paint_views.h"
#include "quillon/views/text_views.h"
#include "render/components/navigator/tovik_input_controller.h"

namespace tovik::agent_chat {
namespace {

// Where each tile's message is now, so that a new message moves the built tiles, state and all.
quillon::ChildIndexFinder tileIndexFinder(const std::vector<agents::AgentChatMessagePtr>& newestFirst) {
  // Shared, so copies of the finder use one table. With messages a, b and c the newest, c, has
  // index 0 and a has 2; once d arrives, a is found at 3. Should an id occur twice, emplace keeps
  // the newer message's index.
  auto indices = std::make_shared<std::unordered_map<std::string, int>>();
  for (size_t i = 0; i < newestFirst.size(); ++i) indices->emplace("tile-" + newestFirst[i]->id, int(i));
  return [indices](const quillon::Key& key) -> std::optional<int> {
    const auto* named = dynamic_cast<const quillon::ValueKey<std::string>*>(&key);
    if (!named) return std::nullopt;
    auto it = indices->find(named->value());
    return it == indices->end() ? std::nullopt : std::optional<int>(it->second);
  };
}

}  // namespace

quillon::ViewRef ChatMessageList::build(quillon::BuildContext& context) const {
  auto newestFirst = std::make_shared<std::vector<agents::AgentChatMessagePtr>>();
  // The list itself and single entries may both be null. A list of only null entries counts as an
  // empty conversation.
  if (messages)
    for (const agents::AgentChatMessagePtr& message : *messages)
      if (message) newestFirst->push_back(message);
  if (newestFirst->empty()) {
    const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    quillon::TextStyle style;
    style.fontSize = 14;
    style.color = quillon::Color(colors.textMuted);
    auto text = std::make_shared<quillon::Text>(kEmptyChatText, style);
    text->textAlign = quillon::TextAlign::center;
    return quillon::makeView<quillon::Center>(quillon::makeView<quillon::Padding>(
        quillon::EdgeInsets::all(16), quillon::makeView<quillon::KeyedSubtree>(text, views::key("chat.empty"))));
  }
  std::reverse(newestFirst->begin(), newestFirst->end());
  // The list view calls this after build has returned, so it holds a copy of this view and shares
  // the messages. Capturing the raw this pointer would tie it to the life of the view.
  auto tile = [newestFirst, list = *this](quillon::BuildContext&, int index) -> quillon::ViewRef {
    const agents::AgentChatMessagePtr& message = (*newestFirst)[size_t(index)];
    auto view = std::make_shared<ChatMessageTile>(message, list.callbacks, list.brand, list.markup, list.expanded,
                                                  views::key("chat-" + message->id));
    // Index 0 is the newest message after the reversal, so older tiles show no phase.
    if (index == 0) view->phase = list.phase;
    view->agentId = list.agentId;
    view->imports = list.imports;
    view->blockRegistry = list.blockRegistry;
    view->onOpenPicture = list.onOpenPicture;
    // Each tile keeps its picture, so a streaming frame paints only the tile that changed.
    return quillon::makeView<quillon::RepaintBoundary>(std::make_shared<WholePixelHeight>(view),
                                                       views::key("tile-" + message->id));
  };
  auto list = quillon::ListView::builder(std::move(tile), int(newestFirst->size()), tileIndexFinder(*newestFirst));
  list->padding = quillon::EdgeInsets::symmetric(0, 8);
  // Goes together with the reversed messages above: changing one without the other would put the
  // oldest message at the bottom.
  list->reverse = true;
  list->controller = scrollController;
  // So that an answer can be selected across its blocks and tiles and copied.
  auto area = std::make_shared<quillon::SelectionArea>(std::move(list));
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts =
      editor_ui::editorLocalizationsOrEnglish(context);
  area->copyLabel = texts->copy();
  area->selectAllLabel = texts->selectAll();
  // Letters typed after a copy are meant for the composer.
  area->focusTyping = [] { render::TovikInputController::focus(kComposerFieldId); };
  return area;
}

}  // namespace tovik::agent_chat
