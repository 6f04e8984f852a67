/*
 * Draws runs of text as one paragraph and sends a tap to the link under it. The tap's position
 * becomes a text offset in the laid-out paragraph, and markdownLinkAt walks the runs to find the
 * one holding that offset. This works only while the spans are joined in the order of the runs.
 */
#include "render/builders/widgets/markdown/markdown_link_taps.h"

#include "base/text/utf8.h"
#include "quillon/painting/paragraph.h"
#include "quillon/rendering/render_paragraph.h"
#include "quillon/views/gesture_detector.h"
#include "quillon/views/mouse_region.h"
#include "quillon/views/text_views.h"

namespace tovik::render {
namespace {

// Searches depth first and returns the first paragraph met, or null.
quillon::RenderParagraph* paragraphBelow(quillon::RenderObject* object) {
  if (!object) return nullptr;
  if (auto* paragraph = dynamic_cast<quillon::RenderParagraph*>(object)) return paragraph;
  quillon::RenderParagraph* found = nullptr;
  object->visitChildren([&found](quillon::RenderObject& child) {
    if (!found) found = paragraphBelow(&child);
  });
  return found;
}

class MarkdownLinkTextState : public quillon::StateOf<MarkdownLinkText> {
 public:
  quillon::ViewRef build(quillon::BuildContext&) override {
    quillon::TextSpan root;
    root.style = view().style;
    for (const MarkdownLinkText::Run& run : view().runs) root.children.push_back(run.span);
    auto text = std::make_shared<quillon::Text>(std::move(root));
    text->textAlign = view().textAlign;
    auto taps = std::make_shared<quillon::GestureDetector>(text);
    taps->onTapUp = [this](const quillon::TapDetails& details) { tapped_(details.localPosition); };
    auto hand = std::make_shared<quillon::MouseRegion>(taps);
    hand->cursor = quillon::SystemMouseCursor::click;
    return hand;
  }

 private:
  void tapped_(quillon::Offset local) {
    // Without a link handler a tap does nothing.
    if (!mounted() || !view().onLink) return;
    const quillon::RenderParagraph* paragraph = paragraphBelow(context().findRenderObject());
    if (!paragraph) return;
    const std::string href = markdownLinkAt(view().runs, paragraph->paragraph().getPositionForOffset(local).offset);
    // An empty href marks plain text or a place outside the runs.
    if (!href.empty()) view().onLink(href);
  }
};

}  // namespace

std::string markdownLinkAt(const std::vector<MarkdownLinkText::Run>& runs, int offset) {
  int start = 0;
  for (const MarkdownLinkText::Run& run : runs) {
    // Lengths are in UTF-16 units, so a character outside the basic plane counts as two. Runs "See
    // " and "docs" cover offsets 0 to 3 and 4 to 7; offset 8 belongs to neither.
    const int end = start + static_cast<int>(base::utf16Length(run.span.toPlainText()));
    if (offset >= start && offset < end) return run.href;
    start = end;
  }
  return {};
}

std::unique_ptr<quillon::State> MarkdownLinkText::createState() const {
  return std::make_unique<MarkdownLinkTextState>();
}

}  // namespace tovik::render
