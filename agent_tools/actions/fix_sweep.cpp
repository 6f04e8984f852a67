#include "agent_tools/actions/fix_sweep.h"

#include "analysis/actions/autofix_engine.h"
#include "analysis/actions/macro_index.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "base/json/json.h"
#include "agent_tools/actions/rendered_element_names.h"

namespace tovik::agent_tools {

namespace {

constexpr int kFixSweepPasses = 5;

bool fixSweepIsTarget(const std::string& path, const std::set<std::string>& requested) {
  for (const std::string& one : requested) {
    if (fixSweepPathMatches(path, one)) return true;
  }
  return false;
}

}  // namespace

base::Json FixSweepFixed::toJson() const {
  base::Json json = base::Json::object();
  json["file"] = file;
  const base::Json members = record.toJson();
  for (const auto& [key, value] : members.items()) json[key] = value;
  return json;
}

base::Json FixSweepUnresolved::toJson() const {
  base::Json json = base::Json::object();
  json["file"] = file;
  const base::Json members = record.toJson();
  for (const auto& [key, value] : members.items()) json[key] = value;
  return json;
}

bool fixSweepPathMatches(const std::string& path, const std::string& requested) {
  const std::string stem = tovikStem(path);
  const std::string wanted = tovikStem(requested);
  if (wanted.empty()) return false;
  return stem == wanted || stem.ends_with("/" + wanted);
}

base::Future<FixSweepResult> fixSweep(ProjectDocuments documents, std::set<std::string> requestedPaths,
                                      std::shared_ptr<const analysis::BuilderRegistry> registry,
                                      language::TovikImportLoader importLoader) {
  FixSweepResult result;
  result.texts = std::move(documents);
  const analysis::MacroIndex macros = analysis::MacroIndex::fromFiles(result.texts);
  const analysis::TovikDocumentAnalyzer analyzer(analysis::AnalyzerCollaborators{registry});
  const analysis::AutofixEngine engine(renderedElementName());
  // By index: references held across an await stay plain.
  for (std::size_t index = 0; index < result.texts.size(); ++index) {
    const std::string path = result.texts[index].first;
    if (!fixSweepIsTarget(path, requestedPaths)) continue;
    const std::string start = result.texts[index].second;
    std::string current = start;
    std::set<std::string> seen;
    for (int pass = 0; pass < kFixSweepPasses; ++pass) {
      const analysis::AnalysisResult analysis = co_await analyzer.analyzeAsync(current, path, importLoader);
      analysis::AutofixResult fixed = engine.fixFile(current, path, macros, *registry, analysis);
      for (analysis::FixRecord& record : fixed.fixes) result.fixed.push_back({path, std::move(record)});
      for (analysis::UnresolvedRecord& record : fixed.unresolved) {
        const std::string identity = std::to_string(record.line) + ":" + record.code + ":" + record.message;
        if (seen.insert(identity).second) result.unresolved.push_back({path, std::move(record)});
      }
      if (fixed.text == current) break;
      current = std::move(fixed.text);
    }
    if (current != start) {
      result.texts[index].second = std::move(current);
      result.changed.push_back(path);
    }
  }
  co_return result;
}

}  // namespace tovik::agent_tools
