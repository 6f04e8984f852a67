/*
 * Converts the analysis library's tokens to the editor's own token type. Tokens of a whole
 * document come from an analysis result and its text, those of a single line from a scan that
 * needs no result, and element tokens from an object that holds on to the result's names and is
 * asked line by line. All three copy the start, end and type of a token through the same position
 * conversion.
 */
#include "editor/widgets/code_editor/analysis_semantic_tokens_service.h"

#include "analysis/highlighting/element_name_lines.h"
#include "analysis/highlighting/semantic_tokens_provider.h"

namespace tovik::editor {
namespace {

// Line and column keep their numbering base and are only cast, so both must fit an int.
SemanticTokenLocation editorTokenLocation(const analysis::SourceLocation& location) {
  return {static_cast<int>(location.line), static_cast<int>(location.column)};
}

// The result's own spans, read as each line is coloured.
class AnalysisElementTokenLines final : public ElementTokenLines {
 public:
  explicit AnalysisElementTokenLines(std::shared_ptr<const analysis::AnalysisResult> result)
      : names_(std::move(result)) {}
  std::vector<SemanticToken> onLine(int line) const override {
    // Built anew at each call and not kept, so asking twice for a line converts it twice.
    std::vector<SemanticToken> tokens;
    for (const analysis::SemanticToken& token : names_.onLine(line))
      tokens.push_back({editorTokenLocation(token.range.start), editorTokenLocation(token.range.end), token.type});
    return tokens;
  }

 private:
  analysis::ElementNameLines names_;
};

}  // namespace

std::vector<SemanticToken> AnalysisSemanticTokensService::getTokens(const analysis::AnalysisResult& result,
                                                                    std::string_view text) const {
  std::vector<SemanticToken> tokens;
  for (const analysis::SemanticToken& token : analysis::SemanticTokensProvider().getTokens(result, text)) {
    tokens.push_back({editorTokenLocation(token.range.start), editorTokenLocation(token.range.end),
                      token.type});
  }
  return tokens;
}

std::unique_ptr<const ElementTokenLines> AnalysisSemanticTokensService::getElementTokenLines(
    std::shared_ptr<const analysis::AnalysisResult> result) const {
  // The shared result is moved into the returned object, which can therefore be used after the
  // caller lets go of its own pointer.
  return std::make_unique<const AnalysisElementTokenLines>(std::move(result));
}

std::vector<SemanticToken> AnalysisSemanticTokensService::getLineTokens(std::string_view line, int lineIndex,
                                                                        std::optional<int> from) const {
  std::vector<analysis::SemanticToken> scanned;
  // An absent `from` is passed on as absent rather than as 0, so the scanner can tell "not given"
  // from "column 0".
  analysis::SemanticTokensProvider::scanLine(
      line, lineIndex, from ? std::optional<std::int64_t>(*from) : std::nullopt, scanned);
  std::vector<SemanticToken> tokens;
  tokens.reserve(scanned.size());
  for (const analysis::SemanticToken& token : scanned)
    tokens.push_back(
        {editorTokenLocation(token.range.start), editorTokenLocation(token.range.end), token.type});
  return tokens;
}

SemanticTokenType AnalysisSemanticTokensService::classifyName(std::string_view name) const {
  // Uses the same library class as the token methods, so the editor has no name rules of its own
  // to keep in step.
  return analysis::SemanticTokensProvider::classifyName(name);
}

}  // namespace tovik::editor
