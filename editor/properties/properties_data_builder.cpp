#include "editor/properties/properties_data_builder.h"

#include <array>

#include "base/async/exception_text.h"
#include "base/async/lifetime.h"
#include "base/json/json.h"
#include "editor/builders/editor_output_write.h"
#include "editor/core/edit/edit_selection_controller.h"
#include "editor/core/edit/edit_selection_scope.h"
#include "editor/core/edit/edit_session_scope.h"
#include "editor/core/edit/line_col.h"
#include "editor/core/preview/guest_variable_row.h"
#include "editor/core/project/diagnostic_print.h"
#include "editor/properties/property_actions.h"
#include "editor/core/edit/edit_selection_scope.h"
#include "editor/core/edit/edit_session_scope.h"
#include "editor_ui/l10n/editor_check_texts.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "language/variables/tovik_subscribe_variable.h"
#include "quillon/views/stateful_view.h"
#include "render/builders/widgets/data/tovik_data_variables.h"
#include "render/builders/widgets/data/tovik_lifecycle_slots.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace inspector_data_detail {

using language::TovikList;
using language::TovikMap;
using language::TovikValue;

enum Output : std::size_t {
  kElement,
  kProperties,
  kCount,
  kFile,
  kLine,
  kCanEdit,
  kError,
  kThemeColors,
  kVariables,
  kVariableCount,
  kOutputCount
};
static_assert(kOutputCount == std::size(InspectorDataBuilder::kOutputs));
using InspectorOutputs = std::array<TovikValue, kOutputCount>;

std::string variableText(const base::Json& value) {
  if (value.is_null()) return "";
  if (value.is_string()) return value.get<std::string>();
  return base::writeCompactJson(value);
}

TovikValue themeRows(const InspectorThemeColors& colours) {
  auto rows = std::make_shared<TovikList>();
  for (const auto& [name, value] : colours) {
    auto row = std::make_shared<TovikMap>();
    row->set("name", name);
    row->set("value", value);
    row->set("expression", "$theme.colors." + name);
    rows->items.emplace_back(row);
  }
  return TovikValue(rows);
}

std::shared_ptr<TovikList> variableRows(const std::vector<InspectorVarRow>& variables) {
  auto rows = std::make_shared<TovikList>();
  for (const InspectorVarRow& variable : variables) {
    auto row = std::make_shared<TovikMap>();
    row->set("name", variable.name);
    row->set("value", variableText(*variable.value));
    row->set("type", variable.type.value_or(""));
    row->set("insertAction", "inspector:insert:" + variable.name + ":");
    rows->items.emplace_back(row);
  }
  return rows;
}

class InspectorDataView : public quillon::StatefulView {
 public:
  InspectorDataView(const InspectorDataProviders* providers, TovikValue filter, InspectorOutputs outputs,
                    render::TovikLifecycleSlots slots, quillon::KeyRef key)
      : StatefulView(std::move(key)),
        providers(providers),
        filter(std::move(filter)),
        outputs(std::move(outputs)),
        slots(std::move(slots)) {}
  const InspectorDataProviders* providers;
  // The raw parameter: a variable to follow, or plain text.
  TovikValue filter;
  InspectorOutputs outputs;
  render::TovikLifecycleSlots slots;
  std::unique_ptr<quillon::State> createState() const override;
};

class InspectorDataState : public quillon::StateOf<InspectorDataView> {
 public:
  // Both scopes are read as dependencies, so every notification of the selection or the edit
  // session arrives here.
  void didChangeDependencies() override {
    selection_ = EditSelectionScope::of(context());
    session_ = EditSessionScope::of(context());
    languageCode_ = editor_ui::EditorLocalizations::of(context()).isRussian() ? "ru" : "en";
    listenToFilter();
    (void)recompute();
  }
  void didUpdateView(const quillon::View&) override { listenToFilter(); }
  void dispose() override {
    alive_.end();
    stopListeningToFilter();
  }
  quillon::ViewRef build(quillon::BuildContext&) override {
    return render::buildLifecycleSlot(
        view().slots, selection_ ? render::TovikAsyncState::ready : render::TovikAsyncState::loading);
  }

 private:
  void listenToFilter() {
    language::TovikSubscribeVariablePtr variable = view().filter.objectAs<language::TovikSubscribeVariable>();
    if (variable == filterVariable_) return;
    stopListeningToFilter();
    filterVariable_ = std::move(variable);
    if (!filterVariable_) return;
    filterListener_ = language::makeTovikListener([this, alive = alive_.token()] {
      if (alive.alive() && mounted()) (void)recompute();
    });
    filterVariable_->addListener(filterListener_);
  }
  void stopListeningToFilter() {
    if (filterVariable_) filterVariable_->removeListener(filterListener_);
    filterVariable_.reset();
  }
  std::string query() const {
    const TovikValue& raw = view().filter;
    if (raw.objectAs<language::TovikSubscribeVariable>()) {
      const TovikValue value = render::tovikVariableValue(raw);
      return value.isText() ? value.asText() : "";
    }
    return raw.isText() ? raw.asText() : "";
  }
  void write(Output output, TovikValue value) { writeEditorOutput(view().outputs[output], std::move(value)); }
  void writeError() {
    const std::string& own = session_ ? session_->error() : std::string();
    write(kError, !own.empty() ? own : failure_);
  }
  void writeSheet(std::vector<language::TovikMapPtr> rows, const std::string& file, TovikValue line) {
    auto list = std::make_shared<TovikList>();
    for (auto& row : rows) list->items.emplace_back(std::move(row));
    const auto count = static_cast<std::int64_t>(list->items.size());
    write(kProperties, TovikValue(list));
    write(kCount, count);
    write(kFile, file);
    write(kLine, std::move(line));
  }

  base::Future<void> recompute() {
    const int ticket = ++recomputations_;
    const base::LifetimeToken alive = alive_.token();
    const InspectorDataProviders& providers = *view().providers;
    const InspectorTreeNode* node = selection_ ? selectedNode(*selection_) : nullptr;
    write(kCanEdit, session_ != nullptr && session_->editable());
    const InspectorThemeColors colours =
        providers.themeColors ? providers.themeColors() : InspectorThemeColors{};
    write(kThemeColors, themeRows(colours));
    const auto variables =
        variableRows(providers.variables ? providers.variables() : std::vector<InspectorVarRow>{});
    write(kVariables, TovikValue(variables));
    write(kVariableCount, static_cast<std::int64_t>(variables->items.size()));
    writeError();
    if (!node) {
      write(kElement, "");
      writeSheet({}, "", TovikValue());
      co_return;
    }
    write(kElement, node->name);
    if (!node->source || !session_) {
      writeSheet({}, "", TovikValue());
      co_return;
    }
    const std::string name = node->name;
    const InspectorNodeSource source = *node->source;
    base::Future<std::optional<std::string>> reading = session_->read(source.file);
    const std::optional<std::string> text = co_await reading;
    if (alive.ended() || ticket != recomputations_) co_return;
    if (!text) {
      writeSheet({}, source.file, TovikValue(source.line));
      co_return;
    }
    std::vector<language::TovikMapPtr> rows;
    const std::shared_ptr<const analysis::BuilderRegistry> registry =
        providers.registry ? providers.registry() : nullptr;
    try {
      InspectorSheetInput input{.source = *text,
                                .sourceOffset = offsetFromLineCol(*text, source.line, source.column),
                                .elementName = name,
                                .registry = registry.get(),
                                .query = query(),
                                .toggled = session_ ? &session_->openGroups() : nullptr,
                                .themeColors = &colours,
                                .languageCode = languageCode_};
      rows = inspectorSheetRows(input);
      failure_.clear();
    } catch (...) {
      const std::string at = source.file + ":" + std::to_string(source.line);
      printDiagnosticLine("[insp] " + name + " @ " + at + ": " +
                          base::exceptionText(std::current_exception()));
      failure_ = editor_ui::editorCheckTexts().elementNotFoundInFile + at;
      rows.clear();
    }
    writeError();
    writeSheet(std::move(rows), source.file, TovikValue(source.line));
  }

  EditSelectionController* selection_ = nullptr;
  EditSessionController* session_ = nullptr;
  std::string languageCode_ = "en";
  language::TovikSubscribeVariablePtr filterVariable_;
  language::TovikListener filterListener_;
  // The newest recomputation wins; an older read that finishes later is dropped.
  int recomputations_ = 0;
  std::string failure_;
  base::Lifetime alive_;
};

std::unique_ptr<quillon::State> InspectorDataView::createState() const {
  return std::make_unique<InspectorDataState>();
}

}  // namespace inspector_data_detail

quillon::ViewRef InspectorDataBuilder::build(const render::TovikParamsPtr& params,
                                             const std::vector<language::TovikElementPtr>& children) const {
  inspector_data_detail::InspectorOutputs outputs;
  for (std::size_t i = 0; i < inspector_data_detail::kOutputCount; ++i) outputs[i] = editorOutputParam(*params, elementName(), kOutputs[i]);
  return quillon::makeView<inspector_data_detail::InspectorDataView>(
      &providers_, (*params)["filter"], std::move(outputs),
      render::TovikLifecycleSlots::fromChildren(children), params->getWidgetKey());
}

const render::TovikParamTable* InspectorDataBuilder::paramTable() const {
  static const render::TovikParamTable table = [] {
    std::vector<render::TovikParamSpec> specs;
    specs.push_back(
        render::tovikParamSpec("filter", "dynamic", std::nullopt, "The search query, or its variable."));
    for (const char* name : kOutputs)
      specs.push_back(
          render::tovikOutputParamSpec(name, "Variable the inspector publishes into."));
    specs.push_back(render::tovikParamSpec("key", "String?", std::nullopt, "The view's key."));
    return render::TovikParamTable{"Publishes the selected element's property sheet into document variables.",
                                   std::move(specs),
                                   {{std::nullopt, false}},
                                   false};
  }();
  return &table;
}

}  // namespace tovik::editor
