// The heap the code editor keeps beside a 5 MB screen document for its rows: the highlighter once
// it has coloured a screen of rows at the top and one in the middle, the indent guides' nesting
// and the rows an unfolded document shows. What the analysis and the lines hold is not counted.
// Goal: none of them grows with every line of the document.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/parser/analysis_result.h"
#include "bench/language/screen_document.h"
#include "editor/widgets/code_editor/analysis_semantic_tokens_service.h"
#include "editor/widgets/code_editor/fold_state.h"
#include "editor/widgets/code_editor/indent_guide_rails.h"
#include "editor/widgets/code_editor/line_list.h"
#include "editor/widgets/code_editor/syntax_highlighter.h"

namespace {

using namespace tovik;
using namespace tovik::editor;

double heapInUse() {
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

struct RowDataDocument {
  std::shared_ptr<const std::string> text =
      std::make_shared<const std::string>(bench::generateScreenDocument(bench::kScreenDocumentBytes));
  LineList lines = LineList::overText(text);
  std::shared_ptr<const analysis::AnalysisResult> result =
      std::make_shared<const analysis::AnalysisResult>(analysis::TovikDocumentAnalyzer().analyze(*text));
};

const RowDataDocument& rowDataDocument() {
  static const RowDataDocument document = [] {
    RowDataDocument made;
    // Built by the analysis's own rules anyway: not the rows' data.
    (void)made.result->elements();
    return made;
  }();
  return document;
}

void colourScreen(SyntaxHighlighter& highlighter, const RowDataDocument& document, int first) {
  const quillon::TextStyle base;
  for (int line = first; line < first + 50 && line < int(document.lines.size()); ++line) {
    auto runs = highlighter.highlightLine(std::string(document.lines.at(std::size_t(line))), line,
                                          document.result, base);
    benchmark::DoNotOptimize(runs);
  }
}

void BM_CodeEditorRowDataHeapOf5MBDocument(benchmark::State& state) {
  const RowDataDocument& document = rowDataDocument();
  double highlighterBytes = 0;
  double railBytes = 0;
  double visibleBytes = 0;
  for (auto _ : state) {
    const double start = heapInUse();
    {
      SyntaxHighlighter highlighter(std::make_shared<AnalysisSemanticTokensService>());
      colourScreen(highlighter, document, 0);
      colourScreen(highlighter, document, int(document.lines.size() / 2));
      highlighterBytes = heapInUse() - start;
    }
    {
      const IndentGuideRailIndex rails(document.lines);
      benchmark::DoNotOptimize(rails.railsOf(int(document.lines.size() / 2)));
      railBytes = heapInUse() - start;
    }
    {
      const FoldState folds;
      auto visible = folds.computeVisibleLines(document.lines);
      benchmark::DoNotOptimize(visible);
      visibleBytes = heapInUse() - start;
    }
  }
  const double lines = double(document.lines.size());
  state.counters["lines"] = lines;
  state.counters["highlighter_bytes"] = highlighterBytes;
  state.counters["indent_rails_bytes"] = railBytes;
  state.counters["visible_rows_bytes"] = visibleBytes;
  state.counters["row_data_bytes_per_line"] = (highlighterBytes + railBytes + visibleBytes) / lines;
}
BENCHMARK(BM_CodeEditorRowDataHeapOf5MBDocument)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
