// Completion and hover of the code editor: when the popup opens, what an accepted item
// replaces, and the live preview of the selected item.
#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/completion/completion_provider.h"
#include "analysis/completion/completion_scope.h"
#include "analysis/hover/hover_resolver.h"
#include "analysis/parser/analysis_result.h"
#include "base/async/future.h"
#include "base/text/utf8.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/completion_text.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"

namespace tovik::editor {

namespace {

// Up to this many lines a completion analyses the whole document and keeps the result; a
// longer one analyses only the lines the completion looks at, so a typed letter stays fast.
constexpr int kCompletionWholeAnalysisLines = 500;
// A scope longer than this (the head line of an element that wraps much of the document) takes
// longer to analyse than a letter may wait: it is analysed off the loop.
constexpr std::size_t kCompletionOnLoopBytes = 64 * 1024;
// A line with more lines than this nested under it has its scope gathered off the loop too.
constexpr std::size_t kCompletionOnLoopNestedLines = 1000;

// The document's text with one line replaced: the document's own joined text, spliced, so a
// preview of a long document costs one copy of it and no join of its lines.
std::string codeEditorTextWithLine(const EditorDocument& document, std::size_t line,
                                   const std::string& replacement) {
  const LineList& lines = document.lines();
  std::size_t start = 0;
  for (std::size_t i = 0; i < line; ++i) start += lines.at(i).size() + 1;
  std::string text = document.text();
  text.replace(start, lines.at(line).size(), replacement);
  return text;
}

}  // namespace

std::int64_t CodeEditorWidgetState::offsetFromPosition(DocPosition position) const {
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc) return 0;
  const int lastLine = doc->lineCount() - 1;
  const int line = std::clamp(position.line, 0, lastLine);
  std::int64_t offset = 0;
  for (int i = 0; i < line; ++i) offset += lineLength(doc->lineAt(i)) + 1;
  return offset + std::clamp(position.column, 0, lineLength(doc->lineAt(line)));
}

void CodeEditorWidgetState::maybeTriggerCompletion(const std::string& text) {
  abandonCompletionOffLoop();
  if (isCompletionTriggerChar(text)) {
    triggerCompletion();
    return;
  }
  if (autocomplete_.visible()) dismissCompletion();
  idleCompletion_.cancel();
  if (isIdleCompletionChar(text)) idleCompletion_.run([this] { triggerCompletion(); });
}

void CodeEditorWidgetState::triggerCompletion() {
  idleCompletion_.cancel();
  abandonCompletionOffLoop();
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc || doc->language() != EditorLanguage::tovik) {
    dismissCompletion();
    return;
  }
  clearPreviewOverride();
  const DocPosition position = doc->cursor();
  std::shared_ptr<const analysis::BuilderRegistry> registry = context_.registry ? context_.registry() : nullptr;
  autocomplete_.setProvider(registry ? std::make_shared<const analysis::CompletionProvider>(
                                           registry, std::vector<std::string>{}, context_.themeCatalog)
                                     : nullptr);
  const bool scoped =
      doc->lineCount() > kCompletionWholeAnalysisLines && position.line >= 0 && position.column >= 0;
  std::optional<analysis::CompletionScope> lines;
  // The head of an element that wraps much of the document: even gathering its scope is left
  // to the worker, from a copy of the document's lines, which no edit changes.
  const bool gatherOffLoop =
      scoped && completionScopeNestsMoreThan(doc->lines(), static_cast<std::size_t>(position.line),
                                             kCompletionOnLoopNestedLines);
  if (scoped && !gatherOffLoop) lines = completionScopeOnLoop(doc, position);
  if (gatherOffLoop || (lines ? lines->text.size() : doc->sharedText()->size()) > kCompletionOnLoopBytes) {
    // The popup of the previous letter would accept at the old anchor: it closes until the answer.
    anchor_.reset();
    autocomplete_.dismiss();
    std::function<CompletionText()> gather;
    if (lines) {
      gather = [scope = std::make_shared<analysis::CompletionScope>(std::move(*lines))] {
        return CompletionText{std::move(scope->text), scope->offset};
      };
    } else {
      gather = [all = doc->lines(), position, scoped] { return completionTextOf(all, position, scoped); };
    }
    base::detach(completeOffLoop(doc, position, std::move(gather)));
    return;
  }
  if (lines) {
    showCompletion(doc->analyzeText(lines->text), position, lines->offset, lines->text);
  } else {
    showCompletion(doc->analyzeNow(), position, offsetFromPosition(position), doc->text());
  }
}

std::optional<analysis::CompletionScope> CodeEditorWidgetState::completionScopeOnLoop(
    const std::shared_ptr<EditorDocument>& doc, DocPosition position) {
  const LineList& all = doc->lines();
  const auto line = static_cast<std::size_t>(position.line);
  KeptCompletionParents& kept = completionParents_;
  if (kept.document.lock() != doc || !all.linesAlikeSince(kept.lines, kept.parents.readFrom, line))
    kept.parents = {};
  LineList::Reader reader(all);
  std::optional<analysis::CompletionScope> scope =
      analysis::completionScopeAt([&reader](std::size_t i) { return reader.at(i); }, all.size(), line,
                                  static_cast<std::size_t>(position.column), &kept.parents);
  kept.document = doc;
  kept.lines = all;
  return scope;
}

void CodeEditorWidgetState::showCompletion(const std::shared_ptr<const analysis::AnalysisResult>& result,
                                           DocPosition position, std::int64_t offset, std::string_view text) {
  const std::shared_ptr<EditorDocument> doc = document();
  const auto scope = doc ? doc->importScope() : nullptr;
  const bool shown = result && autocomplete_.trigger(*result, scope.get(), offset, text);
  if (!result) autocomplete_.dismiss();
  finishCompletion(shown, position);
}

void CodeEditorWidgetState::finishCompletion(bool shown, DocPosition position) {
  if (shown) {
    anchor_ = anchorAt(position);
  } else {
    anchor_.reset();
  }
  if (shown && autocomplete_.items().front().kind == analysis::CompletionKind::paramValue) {
    previewSelectedCompletion();
  }
}

base::Future<void> CodeEditorWidgetState::completeOffLoop(std::shared_ptr<EditorDocument> doc,
                                                          DocPosition position,
                                                          std::function<CompletionText()> gather) {
  auto abandoned = std::make_shared<std::atomic<bool>>(false);
  completionAbandoned_ = abandoned;
  const base::LifetimeToken alive = alive_.token();
  // Shared with the document's lines as asked: any edit since replaces them.
  const LineList asked = doc->lines();
  // The items are found beside the analysis, with what the loop holds fixed now.
  std::shared_ptr<const analysis::BuilderRegistry> registry = context_.registry ? context_.registry() : nullptr;
  std::shared_ptr<const analysis::TovikThemeCatalog> catalog = context_.themeCatalog ? context_.themeCatalog() : nullptr;
  auto provider = registry ? std::make_shared<const analysis::CompletionProvider>(
                                 registry, std::vector<std::string>{}, [catalog] { return catalog; })
                           : nullptr;
  auto items = std::make_shared<std::vector<analysis::CompletionItem>>();
  // Made and read on the worker, one after the other.
  auto gathered = std::make_shared<CompletionText>();
  // The analysis reads the gathered text in place: a scope of much of a large document is not
  // held twice.
  std::function<std::shared_ptr<const std::string>()> text = [gather = std::move(gather), gathered] {
    *gathered = gather();
    return std::shared_ptr<const std::string>(gathered, &gathered->text);
  };
  std::function<void(const analysis::AnalysisResult&)> complete =
      [provider, importScope = doc->importScope(), items, gathered](const analysis::AnalysisResult& result) {
        if (provider)
          *items = provider->complete(result, gathered->text, gathered->offset, importScope.get());
      };
  bool analysed = false;
  try {
    base::Future<bool> analysing = doc->analyzeTextOffLoop(std::move(text), abandoned, std::move(complete));
    analysed = co_await analysing;
  } catch (...) {
    analysed = false;
  }
  if (alive.ended() || abandoned->load() || completionAbandoned_ != abandoned) co_return;
  completionAbandoned_.reset();
  if (document() != doc || !doc->lines().sharesStorageWith(asked) || doc->cursor() != position) co_return;
  const bool shown = analysed && autocomplete_.show(std::move(*items));
  if (!analysed) autocomplete_.dismiss();
  finishCompletion(shown, position);
}

void CodeEditorWidgetState::abandonCompletionOffLoop() {
  if (!completionAbandoned_) return;
  completionAbandoned_->store(true);
  completionAbandoned_.reset();
}

void CodeEditorWidgetState::dismissCompletion() {
  idleCompletion_.cancel();
  abandonCompletionOffLoop();
  clearPreviewOverride();
  anchor_.reset();
  autocomplete_.dismiss();
}

CompletionAnchor CodeEditorWidgetState::anchorAt(DocPosition position) const {
  const std::shared_ptr<EditorDocument> doc = document();
  const std::string line = doc->lineAt(position.line);
  const std::u16string units = base::toUtf16(line);
  int start = std::clamp(position.column, 0, static_cast<int>(units.size()));
  while (start > 0 && isCompletionPrefixChar(units[static_cast<std::size_t>(start - 1)])) --start;
  return {position.line, position.column, line, start};
}

CompletionEdit CodeEditorWidgetState::completionEditFor(const analysis::CompletionItem& item,
                                                        const CompletionAnchor& anchor) const {
  const std::string& insert = item.insertText ? *item.insertText : item.label;
  return computeCompletionEdit(anchor.column, insert, anchor.lineText, item.nested, anchor.start);
}

void CodeEditorWidgetState::acceptCompletion(const analysis::CompletionItem& item) {
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc) return;
  const CompletionAnchor anchor = anchor_ ? *anchor_ : anchorAt(doc->cursor());
  const CompletionEdit edit = completionEditFor(item, anchor);
  previewOverride_.reset();
  anchor_.reset();
  doc->setSelection({{anchor.line, edit.start}, {anchor.line, edit.end}});
  doc->replaceSelection(edit.text);
  const bool chained = item.kind == analysis::CompletionKind::paramName && !edit.text.empty() &&
                       (edit.text.back() == ':' || edit.text.back() == ' ');
  if (chained) {
    triggerCompletion();
  } else {
    dismissCompletion();
  }
}

void CodeEditorWidgetState::previewSelectedCompletion() {
  const auto item = autocomplete_.current();
  const std::shared_ptr<EditorDocument> doc = document();
  if (!item || !anchor_ || !doc) return;
  const CompletionEdit edit = completionEditFor(*item, *anchor_);
  if (anchor_->line < 0 || anchor_->line >= doc->lineCount()) return;
  const std::string& line = anchor_->lineText;
  previewOverride_ =
      codeEditorTextWithLine(*doc, static_cast<std::size_t>(anchor_->line),
                             lineSlice(line, 0, edit.start) + edit.text + lineSliceFrom(line, edit.end));
  emitChanged(std::make_shared<const std::string>(*previewOverride_));
}

void CodeEditorWidgetState::clearPreviewOverride() {
  if (!previewOverride_) return;
  previewOverride_.reset();
  if (const std::shared_ptr<EditorDocument> doc = document()) emitChanged(doc->sharedText());
}

int CodeEditorWidgetState::completionPopupLine() const {
  if (anchor_) return anchor_->line;
  const std::shared_ptr<EditorDocument> doc = document();
  return doc ? doc->cursor().line : 0;
}

int CodeEditorWidgetState::completionPopupCol() const {
  if (anchor_) return anchor_->column;
  const std::shared_ptr<EditorDocument> doc = document();
  return doc ? doc->cursor().column : 0;
}

void CodeEditorWidgetState::showHover(DocPosition position) {
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc || doc->language() != EditorLanguage::tovik || openAffordance_) {
    dismissHover();
    return;
  }
  std::shared_ptr<const analysis::BuilderRegistry> registry = context_.registry ? context_.registry() : nullptr;
  hover_.setResolver(
      registry ? std::make_shared<const analysis::HoverResolver>(registry, context_.themeCatalog) : nullptr);
  const auto result = doc->analysisResult();
  hover_.show(result.get(), position.column, position.line, offsetFromPosition(position), doc->text());
}

void CodeEditorWidgetState::dismissHover() { hover_.dismiss(); }

}  // namespace tovik::editor
