/*
 * Typesets a TeX formula as a childless render box. FormulaView passes its fields to RenderFormula
 * through configure, which marks the layout stale when one of them changes. The next layout or
 * size query runs lay_, which parses the TeX, places glyphs, rules and strokes in box_ and shapes
 * the glyph runs. Painting only reads that stored result, so a layout must come first. Positions
 * in box_ count from the formula's left edge and baseline, with y growing downwards.
 */
#include "render/builders/widgets/markdown/formula_view.h"

#include <map>
#include <memory>
#include <tuple>
#include <vector>

#include "quillon/painting/canvas.h"
#include "quillon/painting/paragraph.h"
#include "quillon/painting/vector_path.h"
#include "quillon/rendering/render_box.h"
#include "render/builders/widgets/markdown/formula_layout.h"

namespace tovik::render {
namespace {

quillon::TextStyle formulaStyle(FormulaFace face, double size, quillon::Color color) {
  quillon::TextStyle style;
  style.fontFamily = formulaFamily(face);
  style.fontFamilyFallback = {"DejaVu Serif", quillon::kDefaultFontFamily};
  style.fontSize = size;
  style.color = color;
  style.height = 1.0;
  if (face == FormulaFace::mathItalic || face == FormulaFace::mainItalic) style.fontStyle = quillon::FontStyle::italic;
  if (face == FormulaFace::mainBold) style.fontWeight = quillon::FontWeight::bold();
  return style;
}

quillon::Paragraph formulaParagraph(const std::string& text, FormulaFace face, double size, quillon::Color color) {
  quillon::ParagraphStyle paragraphStyle;
  paragraphStyle.softWrap = false;
  quillon::Paragraph paragraph(quillon::TextSpan{text, formulaStyle(face, size, color), {}}, paragraphStyle);
  // Without soft wrap or a width limit the run stays on one line, so maxIntrinsicWidth gives its
  // natural width.
  paragraph.layout(quillon::kInfinity);
  return paragraph;
}

class RenderFormula : public quillon::RenderBox {
 public:
  void configure(const FormulaView& view) {
    // Colour counts as a layout change too, since it is baked into the shaped paragraphs. Equal
    // values leave the finished layout in place.
    if (view.tex == tex_ && view.fontSize == size_ && view.color == color_ && view.display == display_) return;
    tex_ = view.tex;
    size_ = view.fontSize;
    color_ = view.color;
    display_ = view.display;
    laidOut_ = false;
    markNeedsLayout();
  }

  void paint(quillon::PaintingContext& context, quillon::Offset offset) override {
    quillon::Canvas& canvas = context.canvas();
    // With the top at 100 and an ascent of 12 the baseline lies at 112; a glyph whose own baseline
    // is -5 then stands at 107.
    const double baseline = offset.dy + box_.ascent;
    for (std::size_t i = 0; i < box_.glyphs.size(); ++i) {
      const FormulaGlyph& glyph = box_.glyphs[i];
      const quillon::Paragraph& paragraph = *paragraphs_[i];
      // A paragraph is placed by its top, so the distance down to its alphabetic baseline is taken
      // off.
      paragraph.paint(canvas, {offset.dx + glyph.x, baseline + glyph.baseline - paragraph.alphabeticBaseline()});
    }
    const quillon::Paint fill = quillon::Paint::fill(color_);
    for (const FormulaRule& rule : box_.rules)
      canvas.drawRect(quillon::Rect::fromLTWH(offset.dx + rule.x, baseline + rule.y, rule.width, rule.height), fill);
    for (const FormulaStroke& stroke : box_.strokes) {
      quillon::Path path;
      for (std::size_t i = 0; i < stroke.points.size(); ++i) {
        const double x = offset.dx + stroke.points[i].first;
        const double y = baseline + stroke.points[i].second;
        if (i == 0) path.moveTo(x, y);
        else path.lineTo(x, y);
      }
      quillon::Paint line = fill;
      line.style = quillon::PaintingStyle::stroke;
      line.strokeWidth = stroke.width;
      line.strokeJoin = quillon::StrokeJoin::round;
      canvas.drawPath(path, line);
    }
  }
  std::string debugName() const override { return "RenderFormula"; }
  void visitChildren(const std::function<void(quillon::RenderObject&)>&) const override {}

 protected:
  void performLayout() override {
    if (!laidOut_) lay_();
    // Constraints may alter the size but not the typesetting: paint and the reported baseline keep
    // to box_.
    setSize(constraints().constrain({box_.width, box_.ascent + box_.descent}));
  }
  double computeMinIntrinsicWidth(double) const override { return ensured_().width; }
  double computeMaxIntrinsicWidth(double) const override { return ensured_().width; }
  double computeMinIntrinsicHeight(double) const override { return ensured_().ascent + ensured_().descent; }
  double computeMaxIntrinsicHeight(double) const override { return ensured_().ascent + ensured_().descent; }
  std::optional<double> computeDistanceToActualBaseline(quillon::TextBaseline) const override {
    return ensured_().ascent;
  }

 private:
  // Size and baseline queries are const and may come before performLayout, so they too can trigger
  // the layout.
  const FormulaBox& ensured_() const {
    if (!laidOut_) const_cast<RenderFormula*>(this)->lay_();
    return box_;
  }

  // Parsed and set once per formula, size and colour. A glyph run is shaped once per text, face
  // and size and shared by every place it stands, so a long formula of few distinct symbols costs
  // few paragraphs.
  void lay_() {
    // The key holds no colour, so entries kept from before would be painted in the old one. The
    // pointers in paragraphs_ refer into this map and are invalid until refilled below.
    glyphCache_.clear();
    box_ = layoutFormula(parseTexFormula(tex_), size_, display_,
                         [this](const std::string& text, FormulaFace face, double size) {
                           return shaped_(text, face, size).maxIntrinsicWidth();
                         });
    paragraphs_.clear();
    paragraphs_.reserve(box_.glyphs.size());
    // One pointer per glyph, in the order of box_.glyphs: paint pairs the two lists by index.
    for (const FormulaGlyph& glyph : box_.glyphs) paragraphs_.push_back(&shaped_(glyph.text, glyph.face, glyph.size));
    laidOut_ = true;
  }

  const quillon::Paragraph& shaped_(const std::string& text, FormulaFace face, double size) {
    const GlyphKey key{text, face, size};
    auto found = glyphCache_.find(key);
    if (found == glyphCache_.end())
      found = glyphCache_.emplace(key, formulaParagraph(text, face, size, color_)).first;
    return found->second;
  }

  using GlyphKey = std::tuple<std::string, FormulaFace, double>;
  std::string tex_;
  double size_ = 0;
  quillon::Color color_;
  bool display_ = false;
  bool laidOut_ = false;
  FormulaBox box_;
  // Entries of a std::map stay in place while others are added, which the pointers in paragraphs_
  // rely on.
  std::map<GlyphKey, quillon::Paragraph> glyphCache_;
  std::vector<const quillon::Paragraph*> paragraphs_;
};

}  // namespace

std::unique_ptr<quillon::RenderObject> FormulaView::createRenderObject(quillon::BuildContext&) const {
  auto formula = std::make_unique<RenderFormula>();
  formula->configure(*this);
  return formula;
}

void FormulaView::updateRenderObject(quillon::BuildContext&, quillon::RenderObject& renderObject) const {
  static_cast<RenderFormula&>(renderObject).configure(*this);
}

}  // namespace tovik::render
