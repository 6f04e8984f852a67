/*
 * Lays a parsed formula out into positioned glyphs, rules and strokes, following TeX's styles in
 * simplified form. The layout recurses: list sets atoms in a row and calls node, which picks the
 * method for the atom's kind, and those methods call list again for their parts. Each returns a
 * LaidBox with its own baseline at y 0, y growing downward, and the caller places it. At the end
 * layoutFormula flattens the tree into one list of marks with absolute offsets.
 */
#include "render/builders/widgets/markdown/formula_layout.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>

namespace tovik::render {
namespace {

// TeX's styles: display, text, script and scriptscript, each with its size factor.
enum class MathStyle { display, text, script, scriptScript };

double styleFactor(MathStyle style) {
  switch (style) {
    case MathStyle::display:
    case MathStyle::text: return 1.0;
    case MathStyle::script: return 0.7;
    case MathStyle::scriptScript: return 0.5;
  }
  return 1.0;
}

// Scripts shrink one step and stop at the smallest style, so at size 20 the nested levels are 20,
// 14, 10, 10.
MathStyle scriptOf(MathStyle style) {
  return style == MathStyle::display || style == MathStyle::text ? MathStyle::script : MathStyle::scriptScript;
}

// A display fraction keeps its parts at full size; one nested in it goes down to script size.
MathStyle fractionPartOf(MathStyle style) {
  return style == MathStyle::display ? MathStyle::text : scriptOf(style);
}

// How far a glyph rises above and sinks below its baseline, in em: the KaTeX fonts' common heights.
struct GlyphExtent {
  double ascent;
  double descent;
};

// Takes the tallest and the deepest character of the text: "ag" gives 0.431 and 0.194. The two
// large faces have fixed extents, whatever the text.
GlyphExtent extentOf(const std::string& text, FormulaFace face) {
  if (face == FormulaFace::size1) return {0.85, 0.35};
  if (face == FormulaFace::size2) return {1.1, 0.6};
  GlyphExtent extent{0.0, 0.0};
  for (std::size_t i = 0; i < text.size();) {
    // Unsigned, because the character tests of the C library are undefined for negative values
    // other than EOF.
    const unsigned char c = static_cast<unsigned char>(text[i]);
    GlyphExtent one{0.431, 0.0};
    if (c >= 0x80) {
      one = {0.694, 0.194};
      // The UTF-8 lead byte tells the length of the sequence, so each non-ASCII character is
      // counted once, with the extent of a tall letter that has a descender.
      i += c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
    } else {
      ++i;
      if (std::isupper(c) || std::isdigit(c) || std::string_view("bdfhklt").find(char(c)) != std::string_view::npos)
        one.ascent = 0.694;
      if (std::string_view("gjpqy").find(char(c)) != std::string_view::npos) one.descent = 0.194;
      if (c == 'f' && face == FormulaFace::mathItalic) one.descent = 0.194;
      // From here on a match replaces both values and overrides the letter tests above.
      if (std::string_view("()[]{}|/").find(char(c)) != std::string_view::npos) one = {0.75, 0.25};
      if (std::string_view("+=<>").find(char(c)) != std::string_view::npos) one = {0.583, 0.083};
      if (c == ',' || c == ';') one = {0.106, 0.194};
      if (c == ' ') one = {0.0, 0.0};
    }
    extent.ascent = std::max(extent.ascent, one.ascent);
    extent.descent = std::max(extent.descent, one.descent);
  }
  return extent;
}

// The space TeX puts between two atoms, in mu (1/18 em); none in script styles but thin ones.
double spacingMu(FormulaClass left, FormulaClass right, MathStyle style) {
  const bool tight = style == MathStyle::script || style == MathStyle::scriptScript;
  using C = FormulaClass;
  // The op cases come first and ignore the style, so their 3 mu remain in scripts. The order
  // matters: a pair is settled by the first rule it meets.
  if (left == C::op && (right == C::ord || right == C::op)) return 3;
  if (right == C::op && left == C::ord) return 3;
  if (left == C::bin || right == C::bin) return tight ? 0 : 4;
  // At a font size of 18 one mu is one unit, so the sides of an equals sign get 5 each in text
  // style and none in a script.
  if (left == C::rel || right == C::rel) return tight ? 0 : 5;
  if (left == C::punct) return tight ? 0 : 3;
  if ((left == C::inner || right == C::inner) && left != C::open && right != C::close) return tight ? 0 : 3;
  return 0;
}

// A box being laid out: what it draws itself, and the boxes placed in it, each kept whole with its
// offset. Placing a box then costs the same however much it holds, so a formula nested many
// levels deep is laid out in time linear in its size; the tree is flattened once at the end.
struct LaidBox {
  struct Placed;
  double width = 0;
  double ascent = 0;
  double descent = 0;
  std::vector<FormulaGlyph> glyphs;
  std::vector<FormulaRule> rules;
  std::vector<FormulaStroke> strokes;
  std::vector<Placed> placed;

  // Puts `other` with its baseline `dy` below this one's and its left edge at `dx`.
  void place(LaidBox&& other, double dx, double dy);
  void flattenInto(FormulaBox& out, double dx, double dy) const;
};

// Holds its box through a pointer because LaidBox in turn holds a list of these. It also makes a
// LaidBox movable but not copyable.
struct LaidBox::Placed {
  std::unique_ptr<LaidBox> box;
  double dx = 0;
  double dy = 0;
};

// A box holding no more than this many marks of its own is copied into the one it is placed in.
constexpr std::size_t kInlinedMarks = 4;

// Grows ascent and descent to cover the placed box but leaves the width to the caller. A box with
// ascent 10 placed at dy -8 needs an ascent of 18. Afterwards only the width, ascent and descent
// of `other` may be read; its marks have been handed over.
void LaidBox::place(LaidBox&& other, double dx, double dy) {
  ascent = std::max(ascent, other.ascent - dy);
  descent = std::max(descent, other.descent + dy);
  // Small leaves are merged to spare an allocation. The limit keeps the cost of one placement
  // constant, so deep nesting does not copy ever longer lists.
  if (other.placed.empty() && other.glyphs.size() + other.rules.size() + other.strokes.size() <= kInlinedMarks) {
    for (FormulaGlyph& glyph : other.glyphs) {
      glyph.x += dx;
      glyph.baseline += dy;
      glyphs.push_back(std::move(glyph));
    }
    for (FormulaRule rule : other.rules) {
      rule.x += dx;
      rule.y += dy;
      rules.push_back(rule);
    }
    for (FormulaStroke& stroke : other.strokes) {
      for (auto& point : stroke.points) {
        point.first += dx;
        point.second += dy;
      }
      strokes.push_back(std::move(stroke));
    }
    return;
  }
  const double width = other.width;
  const double otherAscent = other.ascent;
  const double otherDescent = other.descent;
  placed.push_back({std::make_unique<LaidBox>(std::move(other)), dx, dy});
  // The moved-from box keeps its extent: callers read it after placing.
  other.width = width;
  other.ascent = otherAscent;
  other.descent = otherDescent;
}

// Offsets add up on the way down: a box at 3 inside one at 5 draws at 8. A box's own marks come
// out before those of the boxes in it.
void LaidBox::flattenInto(FormulaBox& out, double dx, double dy) const {
  for (FormulaGlyph glyph : glyphs) {
    glyph.x += dx;
    glyph.baseline += dy;
    out.glyphs.push_back(std::move(glyph));
  }
  for (FormulaRule rule : rules) {
    rule.x += dx;
    rule.y += dy;
    out.rules.push_back(rule);
  }
  for (FormulaStroke stroke : strokes) {
    for (auto& point : stroke.points) {
      point.first += dx;
      point.second += dy;
    }
    out.strokes.push_back(std::move(stroke));
  }
  for (const Placed& each : placed) each.box->flattenInto(out, dx + each.dx, dy + each.dy);
}

class FormulaLayout {
 public:
  FormulaLayout(double fontSize, const FormulaMeasure& measure) : fontSize_(fontSize), measure_(measure) {}

  // Sets the atoms left to right on one baseline. An empty list gives a box of no size.
  LaidBox list(const FormulaList& atoms, MathStyle style) {
    LaidBox box;
    std::optional<FormulaClass> previous;
    for (const FormulaNode& atom : atoms) {
      FormulaClass atomClass = atom.atomClass;
      // A binary sign with nothing to join on its left is a sign of its operand.
      if (atomClass == FormulaClass::bin &&
          (!previous || *previous == FormulaClass::bin || *previous == FormulaClass::open ||
           *previous == FormulaClass::rel || *previous == FormulaClass::op || *previous == FormulaClass::punct))
        atomClass = FormulaClass::ord;
      // Explicit spaces get no class spacing and are not remembered as the previous atom, so the
      // atoms on either side of one are still spaced as neighbours.
      if (previous && atom.kind != FormulaNode::Kind::space)
        box.width += spacingMu(*previous, atomClass, style) / 18.0 * em_(style);
      LaidBox one = node(atom, style);
      box.place(std::move(one), box.width, 0);
      // Relies on place leaving the width of the moved box readable, as do the methods below.
      box.width += one.width;
      if (atom.kind != FormulaNode::Kind::space) previous = atomClass;
    }
    return box;
  }

 private:
  double em_(MathStyle style) const { return fontSize_ * styleFactor(style); }
  double axis_(MathStyle style) const { return 0.25 * em_(style); }
  // Never thinner than one unit: size 20 would give 0.8 and gets 1, size 50 gives 2.
  double rule_(MathStyle style) const { return std::max(1.0, 0.04 * em_(style)); }

  LaidBox glyphs_(const std::string& text, FormulaFace face, double size) const {
    LaidBox box;
    const GlyphExtent extent = extentOf(text, face);
    // With no measuring function, half an em per byte stands in: "sin" at size 20 is 30 wide.
    box.width = measure_ ? measure_(text, face, size) : 0.5 * size * double(text.size());
    box.ascent = extent.ascent * size;
    box.descent = extent.descent * size;
    box.glyphs.push_back({text, face, size, 0, 0});
    // Italic letters lean past their advance: a hair more room keeps scripts off them.
    if (face == FormulaFace::mathItalic) box.width += 0.04 * size;
    return box;
  }

  // The parts are indexed by fixed position, so the parser must supply them: 0 for the content,
  // base or numerator, 1 for the denominator, root index or superscript, 2 for the subscript.
  LaidBox node(const FormulaNode& atom, MathStyle style) {
    switch (atom.kind) {
      case FormulaNode::Kind::symbol:
      case FormulaNode::Kind::text: return glyphs_(atom.text, atom.face, em_(style));
      case FormulaNode::Kind::group: return list(atom.parts[0], style);
      case FormulaNode::Kind::space: {
        LaidBox space;
        space.width = atom.em * em_(style);
        return space;
      }
      case FormulaNode::Kind::largeOp: return largeOperator_(atom, style);
      case FormulaNode::Kind::fraction: return fraction_(atom, style);
      case FormulaNode::Kind::root: return root_(atom, style);
      case FormulaNode::Kind::scripts: return scripts_(atom, style);
      case FormulaNode::Kind::delimited: return delimited_(atom, style);
      case FormulaNode::Kind::accent: return accent_(atom, style);
    }
    return {};
  }

  // The shift moves the glyph's middle to the axis, downward when positive. Both large faces have
  // a middle 0.25 em above the baseline, which is also the axis height, so with these figures it
  // comes out as about 0.
  LaidBox largeOperator_(const FormulaNode& atom, MathStyle style) const {
    const FormulaFace face = style == MathStyle::display ? FormulaFace::size2 : FormulaFace::size1;
    LaidBox box = glyphs_(atom.text, face, em_(style));
    // Centred on the axis, as TeX sets large operators.
    const double shift = (box.ascent - box.descent) / 2 - axis_(style);
    LaidBox centred;
    centred.width = box.width;
    centred.place(std::move(box), 0, shift);
    return centred;
  }

  // Parts 30 and 20 wide at size 20 get a pad of 2 on each side: the box is 34 wide, with the
  // parts at x 2 and 7. The bar is inset by half the pad and runs from 1 to 33.
  LaidBox fraction_(const FormulaNode& atom, MathStyle style) {
    const MathStyle part = fractionPartOf(style);
    LaidBox numerator = list(atom.parts[0], part);
    LaidBox denominator = list(atom.parts[1], part);
    const double rule = rule_(style);
    const double gap = (style == MathStyle::display ? 0.2 : 0.12) * em_(style);
    const double pad = 0.1 * em_(style);
    const double width = std::max(numerator.width, denominator.width) + 2 * pad;
    const double line = -axis_(style);
    LaidBox box;
    box.width = width;
    // Measured from the edges of the bar, so the gap lies between the bar and the nearest ink
    // extent of each part.
    const double numeratorBaseline = line - rule / 2 - gap - numerator.descent;
    const double denominatorBaseline = line + rule / 2 + gap + denominator.ascent;
    box.place(std::move(numerator), (width - numerator.width) / 2, numeratorBaseline);
    box.place(std::move(denominator), (width - denominator.width) / 2, denominatorBaseline);
    box.rules.push_back({pad / 2, line - rule / 2, width - pad, rule});
    box.ascent = std::max(box.ascent, -(numeratorBaseline - numerator.ascent));
    box.descent = std::max(box.descent, denominatorBaseline + denominator.descent);
    return box;
  }

  LaidBox root_(const FormulaNode& atom, MathStyle style) {
    LaidBox radicand = list(atom.parts[0], style);
    const double em = em_(style);
    const double rule = rule_(style);
    const double gap = 0.12 * em;
    // Low content still gets a sign of fair height. At size 20 an ascent of 8.62 is raised to 12;
    // with the gap 2.4 and the rule 1 the top lies at -15.4.
    const double top = -(std::max(radicand.ascent, 0.6 * em) + gap + rule);
    const double bottom = std::max(radicand.descent, 0.1 * em);
    const double sign = 0.55 * em;
    double left = 0;
    LaidBox box;
    if (atom.hasIndex && !atom.parts[1].empty()) {
      LaidBox index = list(atom.parts[1], MathStyle::scriptScript);
      box.place(std::move(index), 0, top * 0.45);
      // The index may reach over the first 30% of the sign; only what exceeds that pushes the sign
      // right. At size 20 the sign is 11 wide, so an index 5 wide moves it by 1.7.
      left = std::max(0.0, index.width - 0.3 * sign);
    }
    // The sign: a short rise, the long stroke down to the bottom and up to the bar.
    box.strokes.push_back({{{left, (top + bottom) * 0.35},
                            {left + 0.18 * sign, (top + bottom) * 0.25},
                            {left + 0.45 * sign, bottom},
                            {left + sign, top + rule / 2}},
                           rule});
    const double start = left + sign;
    // Starts where the stroke ends, at the middle of the bar's thickness, so the two join without
    // a step.
    box.rules.push_back({start, top, radicand.width + 0.1 * em, rule});
    box.place(std::move(radicand), start + 0.05 * em, 0);
    box.width = start + radicand.width + 0.15 * em;
    box.ascent = std::max(box.ascent, -top);
    box.descent = std::max(box.descent, bottom);
    return box;
  }

  LaidBox scripts_(const FormulaNode& atom, MathStyle style) {
    LaidBox base = list(atom.parts[0], style);
    const MathStyle small = scriptOf(style);
    std::optional<LaidBox> sup =
        atom.hasSuperscript ? std::optional<LaidBox>(list(atom.parts[1], small)) : std::nullopt;
    std::optional<LaidBox> sub =
        atom.hasSubscript ? std::optional<LaidBox>(list(atom.parts[2], small)) : std::nullopt;
    const double em = em_(style);
    LaidBox box;
    // Limits go above and below only in display style; elsewhere the same atom gets its scripts at
    // the side.
    if (atom.limits && style == MathStyle::display) {
      double width = base.width;
      if (sup) width = std::max(width, sup->width);
      if (sub) width = std::max(width, sub->width);
      // The widest of the three sets the width and the others are centred in it: a base 20 wide
      // over a subscript 44 wide starts at 12.
      box.place(std::move(base), (width - base.width) / 2, 0);
      const double gap = 0.15 * em;
      if (sup) {
        const double baseline = -(base.ascent + gap + sup->descent);
        box.place(std::move(*sup), (width - sup->width) / 2, baseline);
      }
      if (sub) {
        const double baseline = base.descent + gap + sub->ascent;
        box.place(std::move(*sub), (width - sub->width) / 2, baseline);
      }
      box.width = width;
      return box;
    }
    box.place(std::move(base), 0, 0);
    // The fixed minimum serves low bases; a tall one carries its scripts along. At size 20 an
    // ascent of 8.62 gives 8.26 and an ascent of 30 gives 25.
    double supShift = sup ? std::max(0.413 * em, base.ascent - 0.25 * em) : 0;
    double subShift = sub ? std::max(0.15 * em, base.descent + 0.05 * em) : 0;
    if (sup && sub) {
      // Keep room between the two, as TeX does: four rule widths.
      const double clearance = 4 * rule_(style) - ((supShift - sup->descent) - (sub->ascent - subShift));
      // Only the subscript gives way. At size 20, with supShift 8.26, no descent above and a
      // subscript 9.716 high at shift 3, the space between is 1.544; 4 are wanted, so the shift
      // grows by 2.456 to 5.456.
      if (clearance > 0) subShift += clearance;
      subShift = std::max(subShift, 0.247 * em);
    }
    double width = base.width;
    if (sup) {
      // Both scripts start at the right edge of the base, so the wider one decides the width.
      box.place(std::move(*sup), base.width, -supShift);
      width = std::max(width, base.width + sup->width);
    }
    if (sub) {
      box.place(std::move(*sub), base.width, subShift);
      width = std::max(width, base.width + sub->width);
    }
    box.width = width + 0.05 * em;
    return box;
  }

  LaidBox delimiter_(const std::string& text, double height, double depth, MathStyle style) const {
    // An absent bracket keeps a little width, so that its side does not touch the neighbour.
    if (text.empty()) {
      LaidBox none;
      none.width = 0.12 * em_(style);
      return none;
    }
    // A bracket grows with what it holds, centred on the axis.
    const double needed = std::max(height, depth) * 2 + 0.1 * em_(style);
    const double size = std::max(em_(style), needed);
    LaidBox glyph = glyphs_(text, FormulaFace::main, size);
    const double shift = (glyph.ascent - glyph.descent) / 2 - axis_(style);
    LaidBox box;
    box.width = glyph.width;
    box.place(std::move(glyph), 0, shift);
    return box;
  }

  LaidBox delimited_(const FormulaNode& atom, MathStyle style) {
    LaidBox body = list(atom.parts[0], style);
    // The body's extents are counted from its baseline; these two turn them into distances from
    // the axis, as delimiter_ expects.
    const double height = body.ascent - axis_(style);
    const double depth = body.descent + axis_(style);
    LaidBox opening = delimiter_(atom.text, height, depth, style);
    LaidBox closing = delimiter_(atom.closing, height, depth, style);
    LaidBox box;
    box.place(std::move(opening), 0, 0);
    box.place(std::move(body), opening.width, 0);
    box.place(std::move(closing), opening.width + body.width, 0);
    box.width = opening.width + body.width + closing.width;
    return box;
  }

  LaidBox accent_(const FormulaNode& atom, MathStyle style) {
    LaidBox body = list(atom.parts[0], style);
    const double em = em_(style);
    LaidBox box;
    box.place(std::move(body), 0, 0);
    box.width = body.width;
    // The overbar is drawn as a rule, so it spans the whole body, which a glyph of fixed width
    // would not.
    if (atom.text == "¯") {
      const double rule = rule_(style);
      const double top = -(std::max(body.ascent, 0.431 * em) + 0.12 * em + rule);
      box.rules.push_back({0, top, body.width, rule});
      box.ascent = std::max(box.ascent, -top);
      return box;
    }
    LaidBox mark = glyphs_(atom.text, FormulaFace::main, em * (atom.text == "→" ? 0.7 : 1.0));
    const double baseline = -(std::max(body.ascent, 0.431 * em) - 0.35 * em);
    // A mark wider than its body hangs over on both sides, since the width stays that of the body.
    box.place(std::move(mark), (body.width - mark.width) / 2, baseline);
    box.ascent = std::max(box.ascent, -baseline + 0.3 * em);
    return box;
  }

  double fontSize_;
  // Held by reference, so the function must outlive the layout; layoutFormula uses the object
  // within a single expression.
  const FormulaMeasure& measure_;
};

}  // namespace

FormulaBox layoutFormula(const FormulaList& formula, double fontSize, bool display, const FormulaMeasure& measure) {
  const LaidBox laid = FormulaLayout(fontSize, measure).list(formula, display ? MathStyle::display : MathStyle::text);
  FormulaBox box;
  box.width = laid.width;
  box.ascent = laid.ascent;
  box.descent = laid.descent;
  // The root's baseline and left edge become the origin, so ascent and descent are distances from
  // y 0.
  laid.flattenInto(box, 0, 0);
  return box;
}

// The regular, bold and italic main faces share one family name, so the name alone does not tell
// them apart.
const char* formulaFamily(FormulaFace face) {
  switch (face) {
    case FormulaFace::mathItalic: return "KaTeX_Math";
    case FormulaFace::main:
    case FormulaFace::mainBold:
    case FormulaFace::mainItalic: return "KaTeX_Main";
    case FormulaFace::size1: return "KaTeX_Size1";
    case FormulaFace::size2: return "KaTeX_Size2";
    case FormulaFace::ams: return "KaTeX_AMS";
  }
  return "KaTeX_Main";
}

}  // namespace tovik::render
