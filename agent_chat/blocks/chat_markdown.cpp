/*
 * Sets up how Markdown looks and behaves in the chat. chatMarkdownHost gathers the reader,
 * colours, code block builder and link handling, and a host scope passes them down to the Markdown
 * views below it. Text can be read ahead with readChatMarkdownText and the result drawn by
 * chatMarkdownBlocks, while withChatMarkdown gives the same host to views that bring their own
 * text.
 */
#include "agent_chat/blocks/chat_markdown.h"

#include "agent_chat/blocks/code_block.h"
#include "agent_chat/blocks/text_block_widget.h"
#include "agent_chat/markdown/chat_markdown_reader.h"
#include "editor/preview/web/web_preview_browsers.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/text_views.h"
#include "render/builders/widgets/markdown/markdown_formulas.h"
#include "render/builders/widgets/markdown/markdown_host_scope.h"
#include "render/builders/widgets/markdown/tovik_markdown_widget.h"

namespace tovik::agent_chat {

bool chatLinkOpens(const std::string& href) {
  return href.rfind("http://", 0) == 0 || href.rfind("https://", 0) == 0;
}

render::MarkdownHost chatMarkdownHost(const project::TovikColors& colors) {
  render::MarkdownHost host;
  host.reader = readChatMarkdown;
  host.formulas = true;
  host.linkColor = quillon::Color(colors.primary);
  host.codeHighlightColor = quillon::Color(colors.border);
  host.ruleColor = quillon::Color(colors.border);
  // The colours are captured by value because the builder is called later, when the caller's
  // reference may be gone.
  host.codeBlockBuilder = [colors](const std::string& language, const std::string& code) -> quillon::ViewRef {
    return std::make_shared<CodeBlock>(language, code, colors);
  };
  // Only web addresses leave the studio: a link to a file or a program stays shut.
  host.onLinkTap = [](const std::string& href) {
    if (chatLinkOpens(href)) (void)editor::openInSystemBrowser(href);
  };
  return host;
}

namespace {

quillon::ViewRef chatMarkdownView(quillon::BuildContext& context, std::shared_ptr<render::TovikMarkdownWidget> view) {
  const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
  quillon::TextStyle base;
  base.color = quillon::Color(colors.textSecondary);
  base.fontSize = 14;
  base.height = 1.45;
  base.fontFamily = "packages/tovik_design_tokens/Inter";
  base.fontFamilyFallback = {"Inter", quillon::kDefaultFontFamily};
  view->style = base;
  // The style is set on the view itself and also merged into the inherited default, so plain text
  // below it gets the same look.
  return quillon::makeView<render::MarkdownHostScope>(
      chatMarkdownHost(colors),
      quillon::makeView<quillon::DefaultTextStyle>(quillon::DefaultTextStyle::of(context).style.merge(base), view));
}

}  // namespace

render::MarkdownRead readChatMarkdownText(const std::string& markdown) {
  // Formulas are lifted out first, so the Markdown reader doesn't see their source. They travel
  // beside the blocks in the result, and both parts must stay together for drawing.
  render::MarkdownWithFormulas source = render::extractMarkdownFormulas(markdown);
  return {readChatMarkdown(source.text), std::move(source.formulas)};
}

quillon::ViewRef chatMarkdownBlocks(quillon::BuildContext& context, std::shared_ptr<const render::MarkdownRead> read) {
  // The widget gets an empty source because its content comes from the blocks already read.
  auto view = std::make_shared<render::TovikMarkdownWidget>("");
  view->read = std::move(read);
  return chatMarkdownView(context, std::move(view));
}

// Unlike chatMarkdownBlocks this sets no text style, so the child keeps the one it inherits.
quillon::ViewRef withChatMarkdown(quillon::BuildContext& context, quillon::ViewRef child) {
  return quillon::makeView<render::MarkdownHostScope>(chatMarkdownHost(project::TovikEditorTheme::of(context).colors),
                                                      std::move(child));
}

}  // namespace tovik::agent_chat
