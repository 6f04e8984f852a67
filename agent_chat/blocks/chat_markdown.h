#pragma once

#include <memory>
#include <string>

#include "project/design/tovik_colors.h"
#include "quillon/views/view.h"
#include "render/builders/widgets/markdown/markdown_host_scope.h"

namespace tovik::agent_chat {

// What the chat's Markdown views take from above: its reader, look, code blocks and links.
render::MarkdownHost chatMarkdownHost(const project::TovikColors& colors);

// The chat's Markdown read as its views read it: formulas taken out, then the chat's reader.
render::MarkdownRead readChatMarkdownText(const std::string& markdown);

// Blocks read so, drawn as the chat shows Markdown: the studio's text colours at 14 px, links in the
// primary colour opening in the desktop's browser, inline code and rules in the border colour,
// formulas typeset, fenced code in the chat's code blocks.
quillon::ViewRef chatMarkdownBlocks(quillon::BuildContext& context, std::shared_ptr<const render::MarkdownRead> read);

// The same for the Markdown of the chat's message documents: what `child`'s Markdown views take.
quillon::ViewRef withChatMarkdown(quillon::BuildContext& context, quillon::ViewRef child);

}  // namespace tovik::agent_chat
