// What the editor derives and publishes from every change of the shown document.
#include "analysis/diagnostics/diagnostic_catalog.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "analysis/parser/analysis_result.h"
#include "editor/core/diagnostics/agent_diagnostic_lines.h"
#include "editor/core/diagnostics/diagnostics_hub.h"
#include "editor/core/diagnostics/editor_finding_texts.h"
#include "editor/services/agent_diagnostics_bridge.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_language.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/code_editor/syntax_highlighter.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "quillon/views/binding.h"

namespace tovik::editor {

void CodeEditorWidgetState::onDocumentChanged() {
  const bool edited = textEditedSinceSync();
  syncDerived();
  if (context_.notifyEditorChanged) context_.notifyEditorChanged();
  const std::shared_ptr<EditorDocument> doc = document();
  // Only a moved caret or changed lines bring the caret into view: a finished analysis must not
  // scroll away from where the user (or a restored position) is.
  const std::optional<CaretSeen> seen =
      doc ? std::optional<CaretSeen>(CaretSeen{doc->cursor(), doc->lineCount()}) : std::nullopt;
  if (seen != caretSeen_ && context_.ensureCursorVisible) context_.ensureCursorVisible();
  caretSeen_ = seen;
  if (!doc) return;
  if (doc->path() && context_.tabs != nullptr) {
    doc->dirty() ? context_.tabs->markDirty(*doc->path()) : context_.tabs->markClean(*doc->path());
  }
  if (edited) scheduleModelAnalysis();
  OpenFileState* state = context_.openDocuments != nullptr ? context_.openDocuments->active().get() : nullptr;
  if (state == nullptr) return;
  if (state->wasDirty && !doc->dirty()) {
    if (context_.onSave) context_.onSave(doc->text());
    if (context_.scheduleSweep) context_.scheduleSweep();
  }
  state->wasDirty = doc->dirty();
}

bool CodeEditorWidgetState::textEditedSinceSync() const {
  const std::shared_ptr<EditorDocument> doc = document();
  return doc && synced_.document.lock() == doc && !synced_.lines.sharesStorageWith(doc->lines());
}

void CodeEditorWidgetState::syncDerived(bool whole) {
  rebuild();
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc) return;
  const bool sameDocument = !whole && synced_.document.lock() == doc;
  const bool textChanged = !sameDocument || !synced_.lines.sharesStorageWith(doc->lines());
  const bool findingsChanged =
      !sameDocument || synced_.result != doc->analysisResult() || synced_.path != doc->path();
  synced_ = {doc, doc->lines(), doc->analysisResult(), doc->path()};
  if (textChanged) sameDocument && doc->lineCount() > kTextAfterFrameLines ? passTextOnAfterFrame() : passTextOn();
  if (findingsChanged) {
    if (context_.setAnalysis) context_.setAnalysis(withModelFindings(doc, doc->analysisResult()));
    publishToDiagnosticsHub();
  }
}

void CodeEditorWidgetState::passTextOn() {
  textOutTimer_.cancel();
  textOutPending_ = false;
  ++textPassedOn_;
  const std::shared_ptr<EditorDocument> doc = document();
  if (!doc) return;
  passOn(doc->sharedText());
}

void CodeEditorWidgetState::passOn(const std::shared_ptr<const std::string>& text) {
  // The document's own text, shared by the highlighter and the listeners.
  if (context_.openDocuments != nullptr) context_.openDocuments->active()->highlighter->updateContent(text);
  if (previewOverride_) {
    emitChanged(std::make_shared<const std::string>(*previewOverride_));
  } else {
    const std::shared_ptr<EditorDocument> doc = document();
    emitChanged(text, doc ? doc->changeInto(text) : TextChange{});
  }
  syncSearchContent(*text);
}

void CodeEditorWidgetState::passTextOnAfterFrame() {
  quillon::WidgetsQuillonBinding* binding = quillon::WidgetsQuillonBinding::instance();
  if (!binding) return passTextOn();
  if (textOutPending_) return;
  textOutPending_ = true;
  // A turn of the loop after the frame, so the frame is on screen before the join starts;
  // letters typed meanwhile go out with it.
  binding->scheduler().addPostFrameCallback([this, alive = alive_.token()](auto) {
    if (alive.alive() && textOutPending_)
      textOutTimer_ = base::Timer(std::chrono::milliseconds(0), [this] { (void)passJoinedTextOn(); });
  });
}

base::Future<void> CodeEditorWidgetState::passJoinedTextOn() {
  const std::shared_ptr<EditorDocument> doc = document();
  if (textJoining_ || !textOutPending_ || !doc) co_return;
  textOutPending_ = false;
  textJoining_ = true;
  const base::LifetimeToken alive = alive_.token();
  const std::uint64_t passed = textPassedOn_;
  std::shared_ptr<const std::string> text;
  try {
    text = co_await doc->sharedTextOffLoop();
  } catch (const std::exception&) {
    text.reset();
  }
  if (alive.ended()) co_return;
  textJoining_ = false;
  if (text && passed == textPassedOn_ && document() == doc) passOn(text);
  // The letters typed while it was joined.
  if (textOutPending_) (void)passJoinedTextOn();
}

std::string CodeEditorWidgetState::hubFileFor(const std::string& path) const {
  const std::optional<std::string> root = context_.projectRoot ? context_.projectRoot() : std::nullopt;
  if (root && !root->empty() && path.rfind(*root, 0) == 0) {
    std::string relative = path.substr(root->size());
    while (!relative.empty() && (relative.front() == '/' || relative.front() == '\\')) relative.erase(0, 1);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return relative;
  }
  const std::size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

void CodeEditorWidgetState::publishToDiagnosticsHub() {
  if (context_.diagnosticsHub == nullptr) return;
  const std::shared_ptr<EditorDocument> doc = document();
  const std::optional<std::string> key =
      doc && doc->path() ? std::optional<std::string>(hubFileFor(*doc->path())) : std::nullopt;
  // The hub reads a shown document's findings in place, which keeps its analysis alive: once
  // another file is shown, the last one's issues become the hub's own, so a closed document's
  // analysis is let go.
  if (publishedKey_ && publishedKey_ != key) context_.diagnosticsHub->ownIssuesOf(*publishedKey_);
  publishedKey_ = key;
  if (!key) return;
  const std::shared_ptr<const analysis::AnalysisResult> result = doc->analysisResult();
  context_.diagnosticsHub->publishAnalysis(
      *key, result ? HubFileIssues::Findings(result, &result->diagnostics) : HubFileIssues::Findings());
}

void CodeEditorWidgetState::scheduleModelAnalysis() {
  modelAnalysisTimer_.cancel();
  const std::shared_ptr<EditorDocument> doc = document();
  if (!context_.analyzeWithModel || !doc || doc->language() != EditorLanguage::tovik) return;
  const base::LifetimeToken alive = alive_.token();
  modelAnalysisTimer_ = base::Timer(kModelAnalysisDelay, [this, alive] {
    if (alive.alive()) (void)runModelAnalysis();
  });
}

base::Future<void> CodeEditorWidgetState::runModelAnalysis() {
  const base::LifetimeToken alive = alive_.token();
  const std::shared_ptr<EditorDocument> asked = document();
  if (!asked || !asked->path() || !context_.analyzeWithModel) co_return;
  const std::string path = *asked->path();
  const std::shared_ptr<const std::string> text = asked->sharedText();
  if (modelReviewed_ && modelReviewed_->path == path && *modelReviewed_->text == *text) co_return;
  std::optional<agents::AgentAnalysisResult> answer;
  try {
    auto analysing = context_.analyzeWithModel();
    answer = co_await analysing;
  } catch (const std::exception&) {
    co_return;
  }
  // A late answer for a document the editor no longer shows is dropped.
  if (alive.ended() || !answer) co_return;
  // None means nothing was asked (no back end chosen, the review off): that text may go later.
  // Kept out of the problems hub, whose issues are the catalogued kinds: the findings join the
  // active document's analysis that the studio shares, also an analysis that lands later.
  modelReviewed_ = ModelReviewed{path, text, AgentDiagnosticsBridge::convert(*answer)};
  if (document() != asked || !context_.setAnalysis) co_return;
  const std::shared_ptr<const analysis::AnalysisResult> latest = asked->analysisResult();
  if (modelReviewed_->findings.empty() || !latest) co_return;
  context_.setAnalysis(withModelFindings(asked, latest));
}

std::shared_ptr<const analysis::AnalysisResult> CodeEditorWidgetState::withModelFindings(
    const std::shared_ptr<EditorDocument>& doc, std::shared_ptr<const analysis::AnalysisResult> result) const {
  if (!result || !doc || !modelReviewed_ || modelReviewed_->findings.empty()) return result;
  if (!doc->path() || *doc->path() != modelReviewed_->path) return result;
  const std::shared_ptr<const std::string> text = doc->sharedText();
  if (text != modelReviewed_->text && *text != *modelReviewed_->text) return result;
  std::vector<analysis::Diagnostic> combined;
  for (const analysis::Diagnostic& diagnostic : result->diagnostics)
    if (!isMlDiagnostic(diagnostic)) combined.push_back(diagnostic);
  combined.insert(combined.end(), modelReviewed_->findings.begin(), modelReviewed_->findings.end());
  return std::make_shared<const analysis::AnalysisResult>(result->withDiagnostics(std::move(combined)));
}

// The problems list keeps the refusal after the dialog is gone; opening the file as text again
// replaces it with that text's findings.
void CodeEditorWidgetState::publishNotTextIssue(const std::string& path) {
  if (context_.diagnosticsHub == nullptr) return;
  const std::string key = hubFileFor(path);
  const analysis::DiagnosticSpec* spec = analysis::diagnosticByCode(analysis::DiagnosticCode::parseError);
  analysis::TovikIssue issue;
  issue.key = key;
  issue.severity = spec->severity;
  issue.code = spec->code;
  FindingMessages messages = notTextFileMessages(key);
  issue.message = std::move(messages.english);
  issue.messageRu = std::move(messages.russian);
  context_.diagnosticsHub->publish(analysis::IssueOrigin::analyzer, key, {std::move(issue)});
}

}  // namespace tovik::editor
