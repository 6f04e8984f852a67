#pragma once

#include <string>

#include "project/design/tovik_colors.h"
#include "quillon/views/stateful_view.h"

namespace tovik::agent_chat {

// A small flat button that writes `text` to the clipboard: "Copy", then "Copied" for 1.5 s
// after each press.
class CopyButton : public quillon::StatefulView {
 public:
  CopyButton(std::string text, project::TovikColors colors, quillon::KeyRef key = nullptr)
      : StatefulView(std::move(key)), text(std::move(text)), colors(colors) {}
  std::string text;
  project::TovikColors colors;
  std::unique_ptr<quillon::State> createState() const override;
};

inline constexpr int kCopiedShownMs = 1500;

}  // namespace tovik::agent_chat
