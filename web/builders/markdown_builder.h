#pragma once

// Markdown source turned into HTML once, at build time, through the document language's
// markdown model.

#include <vector>

#include "language/markdown/md_block.h"
#include "web/web_builder.h"

namespace tovik::web {

class MarkdownWebBuilder : public WebWidgetBuilder {
 public:
  MarkdownWebBuilder() : WebWidgetBuilder("Markdown") {}
  WebNodePtr build(const language::TovikElement& element, WebNodePtr child) const override;

 private:
  static std::vector<WebNodePtr> blocks_(const std::vector<language::MdBlock>& blocks);
  static WebNodePtr block_(const language::MdBlock& block);
  static WebNodePtr listItem_(const language::MdListItem& item);
  static WebNodePtr table_(const language::MdTable& table);
  static std::vector<WebNodePtr> spans_(const language::MdSpans& spans);
  static WebNodePtr span_(const language::MdSpan& span);
};

// A "div" around the compiled child elements.
class RichTextWebBuilder : public WebMultiBuilder {
 public:
  RichTextWebBuilder() : WebMultiBuilder("RichText") {}
  WebNodePtr build(const language::TovikElement& element, std::vector<WebNodePtr> children) const override;
};

}  // namespace tovik::web
