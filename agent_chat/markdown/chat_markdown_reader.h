#pragma once

#include <string_view>

#include "render/builders/widgets/markdown/markdown_tree.h"

namespace tovik::agent_chat {

// The chat's Markdown as CommonMark with tables reads it: blocks nest as written, marks follow
// the emphasis rules, raw HTML stays as its text and a picture is its description linked to it.
render::MarkdownTree readChatMarkdown(std::string_view markdown);

}  // namespace tovik::agent_chat
