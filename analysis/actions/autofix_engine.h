#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "analysis/actions/fix_record.h"

namespace tovik::analysis {

class AnalysisResult;
class BuilderRegistry;
class MacroIndex;
struct Diagnostic;

enum class MacroSweep { wholeFile, off };

// Mechanical fixes of one document for the findings of its analysis: renames to the closest
// known name, missing tags, ids and imports, brace rewrites, boolean case, and commenting out
// what cannot be repaired. Every finding it handles ends as a fix record or an unresolved one.
class AutofixEngine {
 public:
  // Whether the renderer builds an element of this name, whatever the vocabulary says.
  using RenderedName = std::function<bool(std::string_view name)>;

  // The renderer's fixed built-in names when none is given.
  explicit AutofixEngine(RenderedName renders = nullptr);

  // `path` is project-relative and "/"-separated; `result` is the analysis of `text`.
  [[nodiscard]] AutofixResult fixFile(std::string_view text, const std::string& path, const MacroIndex& macros,
                                      const BuilderRegistry& registry, const AnalysisResult& result,
                                      MacroSweep sweep = MacroSweep::wholeFile) const;
  // Only the one finding, without the macro sweep.
  [[nodiscard]] AutofixResult fixOne(std::string_view text, const Diagnostic& diagnostic, const std::string& path,
                                     const MacroIndex& macros, const BuilderRegistry& registry,
                                     const AnalysisResult& result) const;

 private:
  RenderedName renders_;
};

}  // namespace tovik::analysis
