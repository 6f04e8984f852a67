#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "quillon/foundation/color.h"
#include "quillon/views/inherited_view.h"
#include "render/builders/widgets/markdown/markdown_tree.h"

namespace tovik::render {

// What a host hands every Markdown view below it that does not set its own: how fenced code is
// drawn, where taps on links go, whether formulas are typeset, and the inline code and rule
// colours, and which reader reads the text. The chat puts one around its message documents.
struct MarkdownHost {
  // Reads the text (its formulas already taken out) into nested blocks; absent: the document
  // language's own line-at-a-time reader.
  std::function<MarkdownTree(std::string_view markdown)> reader;
  std::function<quillon::ViewRef(const std::string& language, const std::string& code)> codeBlockBuilder;
  std::function<void(const std::string& href)> onLinkTap;
  bool formulas = false;
  std::optional<quillon::Color> linkColor;
  std::optional<quillon::Color> codeHighlightColor;
  std::optional<quillon::Color> ruleColor;
};

class MarkdownHostScope : public quillon::InheritedView {
 public:
  MarkdownHostScope(MarkdownHost host, quillon::ViewRef child, quillon::KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), host(std::move(host)) {}
  MarkdownHost host;
  // Its callbacks cannot be compared: a new scope always tells the views below.
  bool updateShouldNotify(const quillon::InheritedView&) const override { return true; }
  static const MarkdownHost* maybeOf(quillon::BuildContext& context);
};

}  // namespace tovik::render
