/*
 * Turns a document element into a SearchResultsWidget. The parameters are read once per build into
 * the widget's fields, and the document's callbacks are wrapped as plain functions, so the panel
 * itself knows nothing of document values.
 */
#include "editor/widgets/search_results/tovik_search_results_builder.h"

#include <optional>
#include <string>

#include "editor/widgets/search_results/search_results_widget.h"
#include "language/values/tovik_value.h"
#include "language/variables/tovik_callback_variable.h"
#include "render/pipeline/params/tovik_params.h"

namespace tovik::editor {

namespace {

using SearchResultChosen = std::function<void(const std::string& path, int line)>;
using SearchResultsClose = std::function<void()>;

// An empty text becomes none, so the panel sees a single form of "no root".
std::optional<std::string> searchResultsParamText(const render::TovikParams& params, const char* key) {
  std::optional<std::string> text = params.get<std::optional<std::string>>(key);
  if (text && text->empty()) return std::nullopt;
  return text;
}

}  // namespace

quillon::ViewRef TovikSearchResultsBuilder::build(const render::TovikParamsPtr& params, const quillon::ViewRef&) const {
  auto panel = std::make_shared<SearchResultsWidget>(searchResultsParamText(*params, "rootPath"), fileSystem_,
                                                     params->getWidgetKey());
  panel->filter = params->get<std::optional<std::string>>("filter");
  panel->onResultSelected = params->getCallback<SearchResultChosen>(
      "onResultSelected", [](const language::TovikCallbackVariablePtr& callback) -> SearchResultChosen {
        return [callback](const std::string& path, int line) {
          auto arguments = std::make_shared<language::TovikMap>();
          arguments->set(language::TovikValue("path"), language::TovikValue(path));
          arguments->set(language::TovikValue("line"), language::TovikValue(std::int64_t{line}));
          callback->call(arguments);
        };
      });
  panel->onClose = params->getCallback<SearchResultsClose>(
      "onClose", [](const language::TovikCallbackVariablePtr& callback) -> SearchResultsClose {
        // Closing has nothing to report, but the callback is still given a map, an empty one.
        return [callback] { callback->call(std::make_shared<language::TovikMap>()); };
      });
  return panel;
}

}  // namespace tovik::editor
