#include "analysis/actions/code_action.h"

#include "base/json/json.h"

namespace tovik::analysis {
namespace {

base::Json locationJson(const SourceLocation& at) { return base::Json{{"line", at.line}, {"column", at.column}}; }

}  // namespace

base::Json CodeAction::toJson() const {
  base::Json edited = base::Json::array();
  for (const TextEdit& edit : edits) {
    edited.push_back(base::Json{
        {"range", base::Json{{"start", locationJson(edit.range.start)}, {"end", locationJson(edit.range.end)}}},
        {"newText", edit.newText}});
  }
  return base::Json{{"title", title}, {"edits", std::move(edited)}};
}

}  // namespace tovik::analysis
