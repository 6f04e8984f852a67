/*
 * Fills a StatusBarWidget from two sources: the file, caret and problem counts come from the
 * document's parameters, the version and build number from the build settings. The colours follow
 * later, once the view has a context to find the theme in. The parameter table describes the same
 * element to its readers and has to be kept in step with what build() reads.
 */
#include "editor/widgets/status_bar/tovik_status_bar_builder.h"

#include <optional>
#include <string>

#include "app/build_settings/table_data.h"
#include "editor/widgets/status_bar/status_bar_widget.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/views/stateless_view.h"
#include "render/pipeline/params/tovik_param_table.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {
namespace {

// A build setting as text; none when the build carries no such setting.
template <class T>
std::optional<std::string> buildSettingText(app::TableKeys key) {
  // An exception from the lookup counts as a missing setting, so the bar is still built, just
  // without its version.
  try {
    const std::optional<T> value = app::TableData::instance().getValue<T>(key);
    if (!value) return std::nullopt;
    // The choice is made at compile time because std::to_string takes no std::string. A build
    // number of 42 becomes "42", while text passes through unchanged.
    if constexpr (std::is_same_v<T, std::string>)
      return *value;
    else
      return std::to_string(*value);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// The parameter is read as a 64-bit integer and narrowed to int; a missing one gives 0.
int paramInt(const render::TovikParams& params, const char* key) {
  return static_cast<int>(params.get<std::int64_t>(key, 0));
}

}  // namespace

quillon::ViewRef TovikStatusBarBuilder::build(const render::TovikParamsPtr& params,
                                              const quillon::ViewRef&) const {
  auto bar = std::make_shared<StatusBarWidget>(params->getWidgetKey());
  bar->line = paramInt(*params, "line");
  bar->column = paramInt(*params, "column");
  bar->fileName = params->get<std::optional<std::string>>("fileName");
  bar->dirty = params->get<bool>("isDirty", false);
  bar->errorCount = paramInt(*params, "errorCount");
  bar->warningCount = paramInt(*params, "warningCount");
  bar->version = buildSettingText<std::string>(app::TableKeys::version);
  bar->buildNumber = buildSettingText<std::int64_t>(app::TableKeys::buildNumber);
  // The theme can only be looked up from a context, which build() does not have, so this step
  // waits for the Builder. The closure shares ownership of the bar, and each run sets the colours
  // anew before handing it out.
  return quillon::makeView<quillon::Builder>([bar](quillon::BuildContext& context) -> quillon::ViewRef {
    bar->colors = project::TovikEditorTheme::of(context).colors;
    return bar;
  });
}

const render::TovikParamTable* TovikStatusBarBuilder::paramTable() const {
  // Being static, the table is made on the first call and outlives the function, so the returned
  // pointer stays valid.
  static const render::TovikParamTable table{
      "The studio's status bar: file, caret, problem counts, product word and version.",
      {render::tovikParamSpec("line", "int", "0", "Caret line, counted from 0."),
       render::tovikParamSpec("column", "int", "0", "Caret column, counted from 0."),
       render::tovikParamSpec("fileName", "String?", std::nullopt, "Name of the current file."),
       render::tovikParamSpec("isDirty", "bool", "false", "Whether the file has unsaved changes."),
       render::tovikParamSpec("errorCount", "int", "0", "Number of errors."),
       render::tovikParamSpec("warningCount", "int", "0", "Number of warnings."),
       render::tovikParamSpec("key", "String?", std::nullopt, "The view's key.")},
      {},
      false};
  return &table;
}

}  // namespace tovik::editor
