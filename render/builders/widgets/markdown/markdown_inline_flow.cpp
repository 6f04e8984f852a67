/*
 * Sets child boxes in lines, as words are set in text. Layout first measures the children and
 * breaks them into lines, gathering each line's greatest ascent and descent, and then places them,
 * since a child's height in its line is known only once the whole line is.
 */
#include "render/builders/widgets/markdown/markdown_inline_flow.h"

#include <algorithm>
#include <vector>

#include "quillon/rendering/render_box.h"

namespace tovik::render {
namespace {

class RenderInlineFlow : public quillon::RenderContainerBox {
 public:
  void paint(quillon::PaintingContext& context, quillon::Offset offset) override { defaultPaint(context, offset); }
  bool hitTestChildren(quillon::HitTestResult& result, quillon::Offset position) override {
    return defaultHitTestChildren(result, position);
  }
  std::string debugName() const override { return "RenderInlineFlow"; }

 protected:
  void performLayout() override {
    const double limit = constraints().maxWidth;
    const quillon::BoxConstraints loose{0, limit, 0, quillon::kInfinity};
    struct Line {
      std::vector<quillon::RenderBox*> children;
      double width = 0, ascent = 0, descent = 0;
    };
    // One line exists from the start, so back() and front() are valid even with no children.
    std::vector<Line> lines(1);
    for (const auto& child : children()) {
      child->layout(loose, quillon::ParentUsesSize::yes);
      const quillon::Size size = child->size();
      // A child without a baseline stands on it with its bottom edge and adds no descent.
      const double ascent = child->getDistanceToBaseline(quillon::TextBaseline::alphabetic).value_or(size.height);
      // At a limit of 100, widths 60 and 40 share a line and a following 10 opens the next; the
      // tiny allowance absorbs rounding in the sum. A child wider than the limit still gets a
      // line, never leaving an empty one before it.
      if (!lines.back().children.empty() && lines.back().width + size.width > limit + 1e-9) lines.emplace_back();
      Line& line = lines.back();
      line.children.push_back(child.get());
      line.width += size.width;
      line.ascent = std::max(line.ascent, ascent);
      line.descent = std::max(line.descent, size.height - ascent);
    }
    double top = 0, widest = 0;
    for (const Line& line : lines) {
      double x = 0;
      for (quillon::RenderBox* child : line.children) {
        const double ascent =
            child->getDistanceToBaseline(quillon::TextBaseline::alphabetic).value_or(child->size().height);
        // In a line of ascent 12, a child of ascent 9 is moved down by 3.
        setChildOffset(*child, {x, top + line.ascent - ascent});
        x += child->size().width;
      }
      widest = std::max(widest, line.width);
      top += line.ascent + line.descent;
    }
    setSize(constraints().constrain({widest, top}));
    firstBaseline_ = lines.front().ascent;
  }
  std::optional<double> computeDistanceToActualBaseline(quillon::TextBaseline) const override {
    return firstBaseline_;
  }
  // A break can fall between any two children, so the widest one sets the minimum.
  double computeMinIntrinsicWidth(double height) const override {
    double widest = 0;
    for (const auto& child : children()) widest = std::max(widest, child->getMinIntrinsicWidth(height));
    return widest;
  }
  double computeMaxIntrinsicWidth(double height) const override {
    double total = 0;
    for (const auto& child : children()) total += child->getMaxIntrinsicWidth(height);
    return total;
  }

 private:
  double firstBaseline_ = 0;
};

}  // namespace

std::unique_ptr<quillon::RenderObject> MarkdownInlineFlow::createRenderObject(quillon::BuildContext&) const {
  return std::make_unique<RenderInlineFlow>();
}

}  // namespace tovik::render
