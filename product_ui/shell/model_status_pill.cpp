/*
 * Draws the agent's state as a coloured dot and a label in a capsule. An AgentStateWatch calls
 * back on a change, the callback asks for a rebuild, and build reads the state from the watch
 * again, so no copy of it is kept here.
 */
#include "product_ui/shell/model_status_pill.h"

#include "product_ui/shell/agent_state_watch.h"
#include "editor/builders/studio_shell_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;

// The offline and notSetUp states share the muted colour; the label tells them apart.
std::uint32_t dotColor(ShownAgentState state, const project::TovikColors& colors) {
  if (state == ShownAgentState::ready) return colors.accent;
  if (state == ShownAgentState::loading) return colors.warning;
  return colors.textMuted;
}

class ModelStatusPillState : public quillon::StateOf<ModelStatusPill> {
 public:
  void initState() override {
    // The callback captures this and can ask for a rebuild only while the state is mounted, hence
    // the check.
    watch_.emplace(view().auth, [this] {
      if (mounted()) setState([] {});
    });
  }

  // Destroys the watch together with its callback, which points at this state.
  void dispose() override { watch_.reset(); }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::EditorLocalizations& texts = editor_ui::EditorLocalizations::of(context);
    quillon::FlexConfig row;
    row.spacing = 6;
    row.mainAxisSize = quillon::MainAxisSize::min;
    row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
    // Read once per build, so that dot and label speak of the same state.
    const ShownAgentState state = watch_->state();
    // A radius of 3 is half the 6 by 6 box, which makes it a circle.
    auto dot = style::box(quillon::makeView<quillon::SizedBox>(6.0, 6.0), {.fill = dotColor(state, colors), .radius = 3});
    auto pill = style::box(
        quillon::makeView<quillon::Row>(
            quillon::ViewList{dot, style::label(modelStatusLabel(state, texts), 12, colors.textSecondary)},
            row),
        {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 12});
    pill->padding = quillon::EdgeInsets::symmetric(10, 4);
    return pill;
  }

 private:
  std::optional<AgentStateWatch> watch_;
};

}  // namespace

std::string modelStatusLabel(ShownAgentState state, const editor_ui::EditorLocalizations& texts) {
  switch (state) {
    case ShownAgentState::offline:
      return texts.modelStatusAiOffline();
    case ShownAgentState::ready:
      return texts.modelStatusAllModelsOnline();
    case ShownAgentState::notSetUp:
      return texts.modelStatusAiNotSetUp();
    // Leaves the switch for the shared return below, which also answers a value outside the
    // enumerators.
    case ShownAgentState::loading:
      break;
  }
  return texts.modelStatusLoadingModel();
}

std::unique_ptr<quillon::State> ModelStatusPill::createState() const {
  return std::make_unique<ModelStatusPillState>();
}

}  // namespace tovik::product_ui
