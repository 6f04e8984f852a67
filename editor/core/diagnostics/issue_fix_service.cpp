/*
 * Fixes or silences issues by working on a fresh snapshot of the project's documents. Each
 * operation loads a FixContext, computes new text from it, and writes only after checking that the
 * same project root is still open. fixIssue analyzes one document again and fixes the finding that
 * still matches, while sweepIssues passes the issues' file keys to fixSweep and fixAll reduces a
 * writing sweep to a count. ignoreIssue needs no vocabulary, since it only inserts a directive.
 * The user may switch projects at any co_await, which is why the root check stands after the
 * computing and before the first write.
 */
#include "editor/core/diagnostics/issue_fix_service.h"

#include <algorithm>
#include <set>

#include "analysis/actions/autofix_engine.h"
#include "analysis/actions/macro_index.h"
#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/diagnostics/diagnostic_suppressions.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "analysis/metadata/builder_registry.h"
#include "editor/core/agent_service/editor_content_provider.h"
#include "agent_tools/actions/rendered_element_names.h"

namespace tovik::editor {

using agent_tools::renderedElementName;

// The snapshot one operation works on. The import loader and the macro index are built from the
// same documents that get fixed, so an analysis does not mix texts loaded at different times.
struct IssueFixService::FixContext {
  std::string root;
  std::shared_ptr<EditorContentProvider> provider;
  std::shared_ptr<const ProjectDocuments> documents;
  language::TovikImportLoader importLoader;
  analysis::MacroIndex macros;
  analysis::AnalyzerCollaborators analyzerInputs;

  // A linear search for the exact key, null when there is none. The pointer leads into `documents`
  // and is valid only while the context holds them.
  const std::string* textOf(const std::string& key) const {
    for (const auto& [path, text] : *documents) {
      if (path == key) return &text;
    }
    return nullptr;
  }
};

IssueFixService::IssueFixService(Providers providers) : providers_(std::move(providers)) {}

IssueFixService::~IssueFixService() = default;

base::Future<std::shared_ptr<IssueFixService::FixContext>> IssueFixService::load_() const {
  // An unset provider, a missing root and an empty root all count as no project, and callers stop
  // on the null context.
  const std::optional<std::string> root = providers_.projectRoot ? providers_.projectRoot() : std::nullopt;
  if (!root || root->empty()) co_return nullptr;
  auto context = std::make_shared<FixContext>();
  context->root = *root;
  context->provider = providers_.contentProvider ? providers_.contentProvider() : nullptr;
  auto documents = std::make_shared<const ProjectDocuments>(co_await loadProjectContents(context->provider, *root));
  context->documents = documents;
  context->importLoader = projectImportLoader(documents, *root);
  context->macros = analysis::MacroIndex::fromFiles(*documents);
  context->analyzerInputs = providers_.analyzerInputs;
  co_return context;
}

base::Future<std::shared_ptr<const analysis::BuilderRegistry>> IssueFixService::registry_() const {
  if (!providers_.registry) co_return nullptr;
  std::shared_ptr<const analysis::BuilderRegistry> registry = co_await providers_.registry();
  // Against an empty vocabulary every element is unknown, and a sweep would comment out whole
  // documents.
  if (!registry || registry->builderNames().empty()) co_return nullptr;
  co_return registry;
}

bool IssueFixService::stillOpen_(const FixContext& context) const {
  // Compares an optional with a string: when no project is open the optional is empty, which
  // equals no root, so the answer is false.
  return providers_.projectRoot && providers_.projectRoot() == context.root;
}

base::Future<void> IssueFixService::write_(const FixContext& context, std::string path, std::string text) {
  return writeTovikFile(context.provider, context.root, std::move(path), std::move(text));
}

base::Future<bool> IssueFixService::fixIssue(analysis::TovikIssue issue) const {
  const std::shared_ptr<FixContext> context = co_await load_();
  if (!context) co_return false;
  const std::string* found = context->textOf(issue.key);
  const std::shared_ptr<const analysis::BuilderRegistry> registry = co_await registry_();
  if (!found || !registry) co_return false;
  const std::string text = *found;
  analysis::AnalyzerCollaborators collaborators = context->analyzerInputs;
  // The registry goes into a copy, so the context's analyzer inputs stay as the provider gave
  // them.
  collaborators.registry = registry;
  const analysis::TovikDocumentAnalyzer analyzer(std::move(collaborators));
  const analysis::AnalysisResult result = co_await analyzer.analyzeAsync(text, issue.key, context->importLoader);
  const std::string_view code = analysis::wireCode(issue.code);
  const auto diagnostic = std::find_if(result.diagnostics.begin(), result.diagnostics.end(), [&](const auto& one) {
    return one.code == code && one.range.start.line == issue.range.start.line;
  });
  // The finding is gone or has moved: nothing is written.
  if (diagnostic == result.diagnostics.end()) co_return false;
  analysis::AutofixResult fixed =
      analysis::AutofixEngine(renderedElementName())
          .fixOne(text, *diagnostic, issue.key, context->macros, *registry, result);
  if (fixed.fixes.empty() || fixed.text == text || !stillOpen_(*context)) co_return false;
  co_await write_(*context, issue.key, std::move(fixed.text));
  co_return true;
}

base::Future<std::optional<FixSweepResult>> IssueFixService::sweepIssues(std::vector<analysis::TovikIssue> issues,
                                                                         FixRun run) const {
  const std::shared_ptr<FixContext> context = co_await load_();
  if (!context) co_return std::nullopt;
  const std::shared_ptr<const analysis::BuilderRegistry> registry = co_await registry_();
  if (!registry) co_return std::nullopt;
  // A set, so several issues in one file ask for that file once.
  std::set<std::string> requested;
  for (const analysis::TovikIssue& issue : issues) requested.insert(issue.key);
  if (requested.empty()) co_return std::nullopt;
  FixSweepResult result = co_await fixSweep(*context->documents, std::move(requested), registry, context->importLoader);
  // A dry run returns before the project check because it writes nothing.
  if (run == FixRun::dryRun) co_return result;
  // Another project opened meanwhile: its files are not the ones these issues were found in.
  if (!stillOpen_(*context)) co_return std::nullopt;
  // Each write is awaited before the next begins, which keeps the order of `changed`. The lookup
  // is dereferenced without a test, so it relies on each changed path having an entry in `texts`.
  for (const std::string& path : result.changed) {
    const auto entry = std::find_if(result.texts.begin(), result.texts.end(),
                                    [&](const auto& document) { return document.first == path; });
    co_await write_(*context, path, entry->second);
  }
  co_return result;
}

base::Future<int> IssueFixService::fixAll(std::vector<analysis::TovikIssue> issues) const {
  const std::optional<FixSweepResult> result = co_await sweepIssues(std::move(issues), FixRun::write);
  // Counts the entries of `fixed`, not the changed files.
  co_return result ? static_cast<int>(result->fixed.size()) : 0;
}

base::Future<std::optional<std::int64_t>> IssueFixService::ignoreIssue(analysis::TovikIssue issue,
                                                                       std::string reason) const {
  const std::shared_ptr<FixContext> context = co_await load_();
  if (!context) co_return std::nullopt;
  const std::string* found = context->textOf(issue.key);
  if (!found) co_return std::nullopt;
  const std::string text = *found;
  const bool fileWide = issue.origin == analysis::IssueOrigin::screen && issue.range.start.line < 1;
  const std::optional<std::int64_t> line =
      fileWide ? std::nullopt : std::optional<std::int64_t>(issue.range.start.line);
  std::string next = analysis::insertIgnoreDirective(text, analysis::wireCode(issue.code), line, reason);
  if (next == text || !stillOpen_(*context)) co_return std::nullopt;
  // More newlines mean that a directive line was inserted, not that a code joined an existing one.
  // The count must come before the write, which moves `next` away. In the joined case the file is
  // written all the same, but the caller gets none.
  const bool grew = std::count(next.begin(), next.end(), '\n') > std::count(text.begin(), text.end(), '\n');
  co_await write_(*context, issue.key, std::move(next));
  if (!grew) co_return std::nullopt;
  co_return line.value_or(0);
}

}  // namespace tovik::editor
