#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "quillon/foundation/color.h"
#include "quillon/painting/text_style.h"
#include "quillon/views/stateless_view.h"
#include "render/builders/widgets/markdown/markdown_tree.h"

namespace tovik::render {

// The view of the `Markdown` element: parses its text when it builds and lays the blocks out
// in a column, with the look derived from one base style, one link colour and the theme.
class TovikMarkdownWidget : public quillon::StatelessView {
 public:
  explicit TovikMarkdownWidget(std::string markdown, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), markdown(std::move(markdown)) {}
  std::string markdown;
  // Absent: the ambient default text style.
  std::optional<quillon::TextStyle> style;
  // Absent: the theme's primary colour.
  std::optional<quillon::Color> linkColor;
  bool selectable = false;
  // Draws each fenced code block from its language name (empty without one) and its code;
  // absent: a plain shaded box.
  std::function<quillon::ViewRef(const std::string& language, const std::string& code)> codeBlockBuilder;
  // Called with a link's address when the link is tapped; absent: links are only coloured.
  std::function<void(const std::string& href)> onLinkTap;
  // The shade behind inline code and the colour of rules; absent: a grey of the base colour.
  std::optional<quillon::Color> codeHighlightColor;
  std::optional<quillon::Color> ruleColor;
  // Typesets "$…$" within a line and "$$…$$" as a block of its own as formulas.
  bool formulas = false;
  // Present: these blocks are drawn as they are and `markdown` is not read.
  std::shared_ptr<const MarkdownRead> read;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

}  // namespace tovik::render
