#pragma once

#include <string>

#include "project/design/tovik_colors.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

// A fenced code block of an agent's answer: a header with the language (or "code") and a copy
// button, then the code, selectable, scrolling sideways rather than wrapping.
class CodeBlock : public quillon::StatelessView {
 public:
  CodeBlock(std::string language, std::string code, project::TovikColors colors, quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), language(std::move(language)), code(std::move(code)), colors(colors) {}
  std::string language;
  std::string code;
  project::TovikColors colors;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// The code as shown and copied: one trailing line feed fewer.
std::string codeBlockText(const std::string& code);

}  // namespace tovik::agent_chat
