#include "editor/widgets/code_editor/code_editor_widget_state.h"

#include "analysis/parser/analysis_result.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/editor_search_bar_state.h"
#include "editor/widgets/code_editor/open_documents.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"

namespace tovik::editor {

namespace {
constexpr base::Duration kIdleCompletionDelay = std::chrono::milliseconds(500);
}

CodeEditorWidgetState::CodeEditorWidgetState(CodeEditorWidgetContext context)
    : context_(std::move(context)),
      idleCompletion_(kIdleCompletionDelay),
      panAxisLock_([this](double dx) {
        if (context_.applyHorizontalScroll) context_.applyHorizontalScroll(dx);
      }) {
  resetCursorBlink();
}

CodeEditorWidgetState::~CodeEditorWidgetState() = default;

std::shared_ptr<EditorDocument> CodeEditorWidgetState::document() const {
  if (context_.openDocuments != nullptr) return context_.openDocuments->active()->document;
  return context_.activeDocument ? context_.activeDocument() : nullptr;
}

bool CodeEditorWidgetState::anyTabOpen() const { return context_.tabs != nullptr && !context_.tabs->isEmpty(); }

void CodeEditorWidgetState::emitChanged(std::shared_ptr<const std::string> text, const TextChange& change) const {
  if (context_.onChanged) context_.onChanged(text, change);
}

void CodeEditorWidgetState::rebuild() const {
  if (context_.rebuild) context_.rebuild();
}

void CodeEditorWidgetState::resetPerFileState() {
  // A switch starts the wait for the model's analysis afresh.
  modelAnalysisTimer_.cancel();
  dismissCompletion();
  completionParents_ = {};
  dismissAffordanceEditor();
  dismissHover();
  searchMatches_.clear();
  currentMatchIndex_ = -1;
  rememberedQuery_.clear();
  panAxisLock_.reset();
  if (context_.resetViewState) context_.resetViewState();
}

}  // namespace tovik::editor
