#include "agent_chat/blocks/text_block_widget.h"

#include <cctype>
#include <chrono>
#include <string_view>
#include <utility>
#include <vector>

#include "agent_chat/blocks/chat_markdown.h"
#include "agent_chat/chat_views.h"
#include "base/text/whitespace.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/animation/animation_controller.h"
#include "quillon/transitions/animation.h"
#include "quillon/transitions/fade_transition.h"
#include "quillon/views/binding.h"
#include "quillon/views/paint_views.h"

namespace tovik::agent_chat {
namespace {

class MarkdownWithCaretState : public quillon::StateOf<MarkdownWithCaret> {
 public:
  void dispose() override {
    if (caret_) caret_->stop();
  }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    quillon::ViewRef text = segmentedMarkdown_(context);
    if (!view().caret) return text;
    const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    quillon::ViewRef caret = views::style::label(kStreamingCaret, 12, colors.textSecondary);
    if (std::shared_ptr<quillon::AnimationController> fading = ensureCaret_())
      caret = std::make_shared<quillon::FadeTransition>(std::make_shared<quillon::ControllerAnimation>(fading),
                                                        caret);
    // Its own layer, so the blink repaints the caret alone.
    caret = quillon::makeView<quillon::RepaintBoundary>(caret, views::key("chat.caret"));
    return views::column({text, quillon::makeView<quillon::Align>(quillon::Alignment::centerLeft(), caret)}, 0,
                         quillon::CrossAxisAlignment::start);
  }

 private:
  // Made the first time the caret shows: from invisible to visible in 900 ms and back.
  std::shared_ptr<quillon::AnimationController> ensureCaret_() {
    if (caret_) return caret_;
    auto* binding = quillon::WidgetsQuillonBinding::instance();
    if (!binding) return nullptr;
    caret_ = std::make_shared<quillon::AnimationController>(
        binding->scheduler(),
        std::chrono::duration_cast<quillon::FrameDuration>(std::chrono::milliseconds(kCaretFadeMs)));
    caret_->repeat(true);
    return caret_;
  }

  // The text a piece at a time, each piece keeping its view while its text stays the same: a
  // streaming answer rebuilds only its last piece.
  quillon::ViewRef segmentedMarkdown_(quillon::BuildContext& context) {
    const project::TovikColors& colors = project::TovikEditorTheme::of(context).colors;
    if (!(colors == segmentColors_)) {
      segments_.clear();
      segmentColors_ = colors;
    }
    std::vector<std::string> pieces = markdownSegments(view().markdown);
    if (pieces.size() == 1) {
      segments_.clear();
      return chatMarkdown(context, view().markdown);
    }
    std::vector<std::pair<std::string, quillon::ViewRef>> kept;
    quillon::ViewList views;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      // Each piece keeps its own picture too, so a delta repaints the last piece alone.
      quillon::ViewRef shown = i < segments_.size() && segments_[i].first == pieces[i]
                                   ? segments_[i].second
                                   : quillon::makeView<quillon::RepaintBoundary>(chatMarkdown(context, pieces[i]));
      views.push_back(shown);
      kept.emplace_back(std::move(pieces[i]), shown);
    }
    segments_ = std::move(kept);
    return views::column(std::move(views), 0, quillon::CrossAxisAlignment::start);
  }

  std::shared_ptr<quillon::AnimationController> caret_;
  std::vector<std::pair<std::string, quillon::ViewRef>> segments_;
  project::TovikColors segmentColors_;
};

}  // namespace

namespace {

// Whether a line begins a block of its own: a heading, a quote, a list item, a fence or a display
// formula. The parser ends the paragraph before such a line, so a piece may end there too.
bool startsBlock(std::string_view line) {
  const std::size_t lead = line.find_first_not_of(" \t");
  if (lead == std::string_view::npos) return false;
  const std::string_view rest = line.substr(lead);
  if (rest.starts_with("```") || rest.starts_with("$$") || rest.starts_with('#') || rest.starts_with('>'))
    return true;
  if (rest.size() > 1 && (rest[0] == '-' || rest[0] == '*' || rest[0] == '+') && rest[1] == ' ') return true;
  std::size_t digits = 0;
  while (digits < rest.size() && std::isdigit(static_cast<unsigned char>(rest[digits]))) ++digits;
  return digits > 0 && digits + 1 < rest.size() && (rest[digits] == '.' || rest[digits] == ')') &&
         rest[digits + 1] == ' ';
}

}  // namespace

std::vector<std::string> markdownSegments(const std::string& markdown) {
  std::vector<std::string> segments;
  std::string current;
  bool fenced = false;
  bool display = false;
  auto cut = [&] {
    if (base::trim(current).empty()) return;
    segments.push_back(std::move(current));
    current.clear();
  };
  for (std::size_t start = 0; start <= markdown.size();) {
    const std::size_t end = std::min(markdown.find('\n', start), markdown.size());
    const std::string_view line(markdown.data() + start, end - start);
    const bool open = fenced || display;
    if (!open && startsBlock(line)) cut();
    const std::size_t lead = line.find_first_not_of(" \t");
    const bool blank = lead == std::string_view::npos;
    const bool fence = !blank && line.compare(lead, 3, "```") == 0;
    if (fence) fenced = !fenced;
    int marks = 0;
    for (std::size_t at = line.find("$$"); at != std::string_view::npos; at = line.find("$$", at + 2)) ++marks;
    if (!fenced && marks % 2 == 1) display = !display;
    current.append(line);
    if (end < markdown.size()) current += '\n';
    // A blank line, a closing fence or a closed display formula ends a piece.
    if (!fenced && !display && (blank || (open && (fence || marks > 0)))) cut();
    start = end + 1;
  }
  if (!current.empty() || segments.empty()) segments.push_back(std::move(current));
  return segments;
}

quillon::ViewRef TextBlockWidget::build(quillon::BuildContext&) const {
  return std::make_shared<MarkdownWithCaret>(block->text, block->streaming);
}

std::unique_ptr<quillon::State> MarkdownWithCaret::createState() const {
  return std::make_unique<MarkdownWithCaretState>();
}

}  // namespace tovik::agent_chat
