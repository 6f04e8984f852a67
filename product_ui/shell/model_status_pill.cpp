#include "product_ui/shell/model_status_pill.h"

#include "agents/interface/agent_interface.h"
#include "app/plugins/plugin_manager.h"
#include "base/async/stream_subscription.h"
#include "editor/builders/studio_shell_style.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/flex_views.h"
#include "quillon/views/layout_views.h"

namespace tovik::product_ui {
namespace {

namespace style = editor::studio_style;

std::uint32_t dotColor(std::optional<agents::AgentModelStatus> status, const project::TovikColors& colors) {
  if (!status) return colors.textMuted;
  if (*status == agents::AgentModelStatus::ready) return colors.accent;
  if (*status == agents::AgentModelStatus::error) return colors.textMuted;
  return colors.warning;
}

class ModelStatusPillState : public quillon::StateOf<ModelStatusPill> {
 public:
  void initState() override {
    agent_ = app::PluginManager::instance().getFirst<agents::AgentInterface>();
    if (!agent_) return;
    status_ = agent_->modelStatus();
    changes_ = agent_->modelStatusStream().listen([this](const agents::AgentModelStatus& status) {
      if (mounted()) setState([this, status] { status_ = status; });
    });
  }

  void dispose() override { changes_ = {}; }

  quillon::ViewRef build(quillon::BuildContext& context) override {
    const auto& colors = project::TovikEditorTheme::of(context).colors;
    const editor_ui::EditorLocalizations& texts = editor_ui::EditorLocalizations::of(context);
    quillon::FlexConfig row;
    row.spacing = 6;
    row.mainAxisSize = quillon::MainAxisSize::min;
    row.crossAxisAlignment = quillon::CrossAxisAlignment::center;
    auto dot = style::box(quillon::makeView<quillon::SizedBox>(6.0, 6.0), {.fill = dotColor(status_, colors), .radius = 3});
    auto pill = style::box(
        quillon::makeView<quillon::Row>(
            quillon::ViewList{dot, style::label(modelStatusLabel(status_, texts), 12, colors.textSecondary)},
            row),
        {.fill = colors.backgroundElevated, .outline = colors.border, .radius = 12});
    pill->padding = quillon::EdgeInsets::symmetric(10, 4);
    return pill;
  }

 private:
  std::shared_ptr<agents::AgentInterface> agent_;
  std::optional<agents::AgentModelStatus> status_;
  base::StreamSubscription changes_;
};

}  // namespace

std::string modelStatusLabel(std::optional<agents::AgentModelStatus> status,
                             const editor_ui::EditorLocalizations& texts) {
  if (!status) return texts.modelStatusAiOffline();
  if (*status == agents::AgentModelStatus::ready) return texts.modelStatusAllModelsOnline();
  if (*status == agents::AgentModelStatus::error) return texts.modelStatusAiNotSetUp();
  return texts.modelStatusLoadingModel();
}

std::unique_ptr<quillon::State> ModelStatusPill::createState() const {
  return std::make_unique<ModelStatusPillState>();
}

}  // namespace tovik::product_ui
