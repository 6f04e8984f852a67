#pragma once

#include <functional>
#include <string>
#include <vector>

#include "render/builders/widgets/markdown/formula_tex.h"

namespace tovik::render {

// A glyph run placed in a formula: `x` from the left edge, `baseline` below the formula's own
// baseline (negative: above it).
struct FormulaGlyph {
  std::string text;
  FormulaFace face = FormulaFace::main;
  double size = 0;
  double x = 0;
  double baseline = 0;
};

// A filled bar (a fraction's line, a root's top, an overline), its top `y` below the baseline.
struct FormulaRule {
  double x = 0, y = 0, width = 0, height = 0;
};

// A stroked line through points, as the root's sign is drawn.
struct FormulaStroke {
  std::vector<std::pair<double, double>> points;
  double width = 1;
};

// A laid-out formula: its extent around its baseline and what is drawn.
struct FormulaBox {
  double width = 0;
  double ascent = 0;
  double descent = 0;
  std::vector<FormulaGlyph> glyphs;
  std::vector<FormulaRule> rules;
  std::vector<FormulaStroke> strokes;
};

// How wide a glyph run is in a face at a size, in pixels.
using FormulaMeasure = std::function<double(const std::string& text, FormulaFace face, double size)>;

// Lays a formula out at a font size: in display style (a formula of its own) or in the style of
// a line of text, where fractions and limits are made smaller.
FormulaBox layoutFormula(const FormulaList& formula, double fontSize, bool display, const FormulaMeasure& measure);

// The font family of a face.
const char* formulaFamily(FormulaFace face);

}  // namespace tovik::render
