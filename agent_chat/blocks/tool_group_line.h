#pragma once

#include <functional>
#include <string>

#include "base/json/json.h"
#include "quillon/views/stateless_view.h"

namespace tovik::agent_chat {

// One "tools" row: its activity line, or once opened its chips (word, subject, status) with each
// call's details; a tap opens or closes it.
class ToolGroupLine : public quillon::StatelessView {
 public:
  ToolGroupLine(base::Json row, std::function<bool(const std::string&)> onAction,
                quillon::KeyRef key = nullptr)
      : StatelessView(std::move(key)), row(std::move(row)), onAction(std::move(onAction)) {}
  base::Json row;
  std::function<bool(const std::string&)> onAction;
  quillon::ViewRef build(quillon::BuildContext& context) const override;
};

// "✓", "✕", "…" or "?" for a chip's status.
const char* toolStatusGlyph(const std::string& status, bool isError);

}  // namespace tovik::agent_chat
