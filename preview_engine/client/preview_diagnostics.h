#pragma once

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "language/parser/tovik_parse_observer.h"
#include "preview_engine/client/preview_sources.h"
#include "quillon/services/encodable_value.h"
#include "quillon/views/view.h"

namespace tovik::render {
struct TovikErrorInfo;
struct TovikParamCoercion;
}  // namespace tovik::render

namespace tovik::language {
struct TovikExpressionDegradeWarning;
struct TovikExpressionEvalError;
}  // namespace tovik::language

namespace tovik::preview_engine {

// Texts that keep the order in which they were first added.
class PreviewOrderedTexts {
 public:
  // False when the text was there already.
  bool add(const std::string& text);
  void clear();
  const std::vector<std::string>& items() const { return items_; }

 private:
  std::vector<std::string> items_;
  std::set<std::string> seen_;
};

// The parse observer of one render: the missing imports, undefined macros and what the parser's
// limits left out, and the text of every document it parsed.
class PreviewDegradeObserver final : public language::TovikParseObserver {
 public:
  explicit PreviewDegradeObserver(PreviewSources& sources) : sources_(sources) {}
  void onMissingImport(const std::string& name) override { missingImports_.add(name); }
  void onUnresolvedMacro(const std::string& name) override { unresolvedMacros_.add(name); }
  void onMacroTooDeep(const std::string& name) override;
  void onMacroOverBudget(const std::string& name) override;
  void onImportOverLimit(const std::string& path) override;
  void onSource(const std::string& path, std::string_view text) override { sources_.set(path, text); }
  std::vector<std::string> messages() const;

 private:
  PreviewSources& sources_;
  PreviewOrderedTexts missingImports_;
  PreviewOrderedTexts unresolvedMacros_;
  // What the parser's limits left out, each said as the limit it met.
  PreviewOrderedTexts limits_;
};

// What the guest tells the studio about a document that renders with problems: element
// failures, runtime errors, parameters that fell back to their defaults and missing
// translations. Warnings raised while one frame is built go out together after it.
class PreviewDiagnostics {
 public:
  struct Setup {
    std::function<void(const std::string& kind, quillon::EncodableMap data)> send;
    std::function<void(std::function<void()>)> afterNextFrame;
    // The folder places are given relative to.
    std::function<std::string()> projectRoot;
  };
  explicit PreviewDiagnostics(Setup setup);

  // Installs the renderer's error, coercion, expression and translation hooks.
  void installHooks();
  // A render begins: the parsed sources and the reported expressions are forgotten.
  void beginRender();
  // A render succeeded with these parse warnings.
  void resetDataDiagnostics(std::vector<std::string> parseWarnings, std::string file);
  void scheduleFlush();
  PreviewSources& sources() { return sources_; }
  // An ambient refresh forgets the missing translations.
  void clearMissingTranslations();

  // The place of a report: the project-relative path, ".tovik" added when it has no extension,
  // and ":" and the line when the text of the file is known.
  std::string errorLineFor(const std::string& file, const std::optional<int64_t>& offset) const;
  quillon::ViewRef previewErrorWidget(const render::TovikErrorInfo& info);
  void onParamCoerced(const render::TovikParamCoercion& coercion);
  void onStringsKeyMissing(const std::string& key, const std::string& locale);
  void onExpressionError(const language::TovikExpressionEvalError& error);
  void onExpressionDegrade(const language::TovikExpressionDegradeWarning& warning);
  void onRenderError(const render::TovikErrorInfo& info);
  // Toolkit errors other than layout overflow and order problems.
  void onToolkitError(const std::string& text);

 private:
  void reportRenderError(const std::string& message, const std::optional<std::string>& code,
                         const std::optional<std::string>& file, const std::optional<int64_t>& offset);
  void flush();
  void sendQuietly(const std::string& kind, quillon::EncodableMap data);

  Setup setup_;
  PreviewSources sources_;
  std::set<std::string> reportedEvalErrors_;
  std::set<std::string> reportedEvalWarnings_;
  std::vector<std::string> lastParseWarnings_;
  PreviewOrderedTexts dataCoercions_;
  PreviewOrderedTexts missingTranslations_;
  std::string diagnosticsFile_ = "preview";
  bool flushScheduled_ = false;
};

// The box shown where an element failed: a faint red fill and border, round corners, no child.
quillon::ViewRef previewErrorMarker();

}  // namespace tovik::preview_engine
