#include "agent_chat/blocks/estimated_height.h"

#include <algorithm>
#include <cmath>

#include "quillon/rendering/render_box.h"

namespace tovik::agent_chat {
namespace {

// The chat's prose (14 px at 1.45) and code (12 px at 1.5), a letter's mean advance in each, and
// the room a blank line between blocks stands for.
constexpr double kProseLine = 20.3;
constexpr double kCodeLine = 18;
constexpr double kProseAdvance = 7.2;
constexpr double kCodeAdvance = 7.2;
constexpr double kBlockGap = 10;

class RenderEstimatedHeight : public quillon::RenderBox {
 public:
  void set(std::shared_ptr<const std::string> text, bool code) {
    if (text == text_ && code == code_) return;
    text_ = std::move(text);
    code_ = code;
    markNeedsLayout();
  }
  void visitChildren(const std::function<void(quillon::RenderObject&)>&) const override {}
  void paint(quillon::PaintingContext&, quillon::Offset) override {}
  std::string debugName() const override { return "RenderEstimatedHeight"; }

 protected:
  void performLayout() override {
    const quillon::BoxConstraints& c = constraints();
    const double width = std::isfinite(c.maxWidth) ? c.maxWidth : c.minWidth;
    setSize(c.constrain({width, text_ ? estimatedTextHeight(*text_, width, code_) : 0.0}));
  }

 private:
  std::shared_ptr<const std::string> text_;
  bool code_ = false;
};

}  // namespace

double estimatedTextHeight(std::string_view text, double width, bool code) {
  const double advance = code ? kCodeAdvance : kProseAdvance;
  const double line = code ? kCodeLine : kProseLine;
  const double perLine = std::max(1.0, std::floor(std::max(width, advance) / advance));
  double height = 0;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    // Bytes, not letters: text beyond ASCII is guessed a little taller than it is.
    const std::size_t length = end - start;
    if (length == 0 || text.substr(start, length).find_first_not_of(" \t\r") == std::string_view::npos)
      height += kBlockGap;
    else
      height += line * std::ceil(double(length) / perLine);
    start = end + 1;
  }
  return height;
}

std::unique_ptr<quillon::RenderObject> EstimatedHeight::createRenderObject(quillon::BuildContext&) const {
  auto box = std::make_unique<RenderEstimatedHeight>();
  box->set(text, code);
  return box;
}

void EstimatedHeight::updateRenderObject(quillon::BuildContext&, quillon::RenderObject& renderObject) const {
  static_cast<RenderEstimatedHeight&>(renderObject).set(text, code);
}

}  // namespace tovik::agent_chat
