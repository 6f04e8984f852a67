#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovik::render {

// The faces a formula is set in, after the glyph sets of the KaTeX fonts.
enum class FormulaFace { mathItalic, main, mainBold, mainItalic, size1, size2, ams };

// How an atom spaces itself from its neighbours, as TeX classes its atoms.
enum class FormulaClass { ord, op, bin, rel, open, close, punct, inner };

struct FormulaNode;
using FormulaList = std::vector<FormulaNode>;

// One atom of a parsed formula. `parts` holds the lists it is built of: a group's body; a
// fraction's numerator and denominator; a root's radicand and index; a scripted atom's base,
// superscript and subscript; a delimited body; an accent's body.
struct FormulaNode {
  enum class Kind { symbol, text, group, fraction, root, scripts, space, delimited, accent, largeOp };
  Kind kind = Kind::symbol;
  FormulaClass atomClass = FormulaClass::ord;
  FormulaFace face = FormulaFace::main;
  // The glyphs of a symbol, text or large operator; the delimiters' pair ("(" and ")") of a
  // delimited body; the accent's mark.
  std::string text;
  std::string closing;
  // A space's width in em.
  double em = 0;
  bool hasSuperscript = false;
  bool hasSubscript = false;
  bool hasIndex = false;
  // Limits above and below (sums and products in a display formula) rather than beside.
  bool limits = false;
  // How many levels of atoms this one holds, itself counted: a leaf is 1.
  int depth = 1;
  std::vector<FormulaList> parts;
};

// The deepest a parsed formula nests. A reply may hold any text, and layout, drawing and freeing
// the tree each recurse once per level: past this depth the rest of a group stands as its source.
inline constexpr int kMaxFormulaDepth = 48;

// The atoms of a TeX formula (the common subset: letters, digits and operators, Greek letters and
// symbols, "^" and "_", \frac, \sqrt, \left…\right, \text, \mathbf, \mathrm, \mathbb, accents,
// spaces and named operators). Never fails: a command it does not know stands as its name, and
// what nests deeper than kMaxFormulaDepth stands as written.
FormulaList parseTexFormula(std::string_view tex);

}  // namespace tovik::render
