// Feeds arbitrary text to the chat's formula path: the Markdown formula scan, the TeX parser and
// the layout. No input may crash, hang, recurse without bound or lose the placeholders' count.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "render/builders/widgets/markdown/formula_layout.h"
#include "render/builders/widgets/markdown/formula_tex.h"
#include "render/builders/widgets/markdown/markdown_formulas.h"

namespace {

using namespace tovik::render;

int depthOf(const FormulaList& list) {
  int deepest = 0;
  for (const FormulaNode& node : list) {
    int below = 0;
    for (const FormulaList& part : node.parts) below = std::max(below, depthOf(part));
    deepest = std::max(deepest, 1 + below);
  }
  return deepest;
}

void layOut(std::string_view tex, bool display) {
  const FormulaList atoms = parseTexFormula(tex);
  if (depthOf(atoms) > 3 * kMaxFormulaDepth) std::abort();
  const FormulaBox box = layoutFormula(atoms, 16, display, [](const std::string& text, FormulaFace, double size) {
    return 0.5 * size * static_cast<double>(text.size());
  });
  // Every glyph comes from the source: never more of them than it has bytes, and a few per byte
  // at most for the brackets and signs a command stands for.
  if (box.glyphs.size() > 4 * tex.size() + 4) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  layOut(text, true);
  layOut(text, false);
  const MarkdownWithFormulas markdown = extractMarkdownFormulas(text);
  // As the renderer does, a text is split at placeholders only when it holds formulas: without
  // them the placeholder characters a reply itself holds stand as written.
  if (!markdown.formulas.empty())
    for (const MarkdownPiece& piece : splitFormulaPlaceholders(markdown.text))
      if (piece.formula >= static_cast<int>(markdown.formulas.size())) std::abort();
  for (const MarkdownFormula& formula : markdown.formulas) layOut(formula.tex, formula.display);
  return 0;
}
