#pragma once

#include <functional>
#include <string>
#include <vector>

#include "quillon/painting/text_style.h"
#include "quillon/views/stateful_view.h"

namespace tovik::render {

// A text of styled runs in which some runs are links: a tap on a link's characters calls
// `onLink` with its address, and the pointer shows a hand over the text.
class MarkdownLinkText : public quillon::StatefulView {
 public:
  struct Run {
    quillon::TextSpan span;
    // Empty for a run that is no link.
    std::string href;
  };
  MarkdownLinkText(quillon::TextStyle style, std::vector<Run> runs, std::function<void(const std::string&)> onLink)
      : style(std::move(style)), runs(std::move(runs)), onLink(std::move(onLink)) {}
  quillon::TextStyle style;
  std::vector<Run> runs;
  std::function<void(const std::string&)> onLink;
  quillon::TextAlign textAlign = quillon::TextAlign::start;
  std::unique_ptr<quillon::State> createState() const override;
};

// The address of the run that holds the UTF-16 offset `offset`; empty when that run is no link.
std::string markdownLinkAt(const std::vector<MarkdownLinkText::Run>& runs, int offset);

}  // namespace tovik::render
