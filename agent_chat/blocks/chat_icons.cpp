/*
 * Turns icon code points into single-line text views in the icon font, and chooses the icon that
 * stands for a tool activity.
 */
#include "agent_chat/blocks/chat_icons.h"

#include <string_view>

#include "base/text/utf8.h"
#include "quillon/views/text_views.h"

namespace tovik::agent_chat::icons {

quillon::ViewRef glyph(char32_t codePoint, double size, std::uint32_t argb) {
  quillon::TextStyle style;
  style.fontFamily = kFamily;
  style.fontSize = size;
  // A line height of 1 adds no line spacing, so the glyph's box follows the icon size.
  style.height = 1;
  style.color = quillon::Color(argb);
  auto view =
      std::make_shared<quillon::Text>(base::fromCodePoints(std::u32string_view(&codePoint, 1)), style);
  view->maxLines = 1;
  view->softWrap = false;
  return view;
}

// Keys are compared exactly, including case. Some activities share an icon: search and knowledge
// both get the magnifier, shot and preview the camera.
char32_t activityGlyph(const std::string& key) {
  if (key == "chatActRead") return kFileText;
  if (key == "chatActWrite") return kFilePlus;
  if (key == "chatActEdit") return kPencil;
  if (key == "chatActBash") return kTerminal;
  if (key == "chatActSearch" || key == "chatActKnowledge") return kSearch;
  if (key == "chatActShot" || key == "chatActPreview") return kCamera;
  if (key == "chatActAgent") return kBot;
  if (key == "chatActCheck") return kListChecks;
  return kWrench;
}

}  // namespace tovik::agent_chat::icons
