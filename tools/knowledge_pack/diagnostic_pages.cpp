/*
 * Renders the diagnostic catalogue as a single Markdown page and stores it under "diagnostics.md".
 * A fixed introduction comes first, then one section per catalogue entry in the order the
 * catalogue yields them, each built separately and appended.
 */
#include "tools/knowledge_pack/diagnostic_pages.h"

#include "analysis/diagnostics/diagnostic_catalog.h"

namespace tovik::knowledge_pack {
namespace {

// With no default case, a compiler that warns about unhandled enumerators can point out a newly
// added level. Until that level has a case, the last return gives it the general wording.
std::string_view evidenceText(analysis::EvidenceLevel evidence) {
  switch (evidence) {
    case analysis::EvidenceLevel::text:
      return "the document's text";
    case analysis::EvidenceLevel::tree:
      return "the parsed element tree";
    case analysis::EvidenceLevel::frame:
      return "a rendered frame of the preview";
    case analysis::EvidenceLevel::advisory:
      return "an advisory of the project audit";
  }
  return "the document";
}

// The full stops after title and consequence are added here, so catalogue texts are expected to
// come without a closing one.
std::string entrySection(const analysis::DiagnosticSpec& spec) {
  std::string out = "\n## " + std::string(analysis::wireCode(spec.code)) + "\n\n" + spec.title + ".\n\n";
  out += "Severity: " + std::string(analysis::severityName(spec.severity)) + ". Found from " +
         std::string(evidenceText(spec.evidence)) + ".\n\n";
  out += "What goes wrong: " + spec.consequence + ".\n\n";
  out += spec.fixable
             ? "Fix: mechanical; the problem's Fix button in the Problems panel (or `tovik_diagnostics` "
               "with `fix: true`) rewrites the markup.\n"
             : "Fix: by hand; change the markup the problem points at, as the title says.\n";
  return out;
}

}  // namespace

void addDiagnosticPages(KnowledgePages& pages) {
  std::string out =
      "# Diagnostics\n\n"
      "Every problem the studio reports on a document, by the code the Problems panel and the agent tools "
      "show. "
      "Titles and consequences are written in Russian, as the studio shows them.\n";
  for (const analysis::DiagnosticSpec& spec : analysis::diagnosticCatalog()) out += entrySection(spec);
  // Assignment replaces a page already held under this path.
  pages["diagnostics.md"] = out;
}

}  // namespace tovik::knowledge_pack
