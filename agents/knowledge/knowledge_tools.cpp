/*
 * Declares the five tools offered to the model, each with a name, a description and an input
 * schema. The schemas are built as JSON values and stored as compact text, which
 * knowledgeToolDefinitions parses again for the chat request. They only describe the arguments:
 * KnowledgeToolset looks the values up by the same names and handles missing or mistyped ones
 * itself. A tool or property renamed here must be renamed there too.
 */
#include "agents/knowledge/knowledge_toolset.h"
#include "base/json/json.h"

namespace tovik::agents {
namespace {

base::Json textProperty(const char* description) {
  return {{"type", "string"}, {"description", description}};
}

// The four claim properties are the keys answerCall reads into a Claim. A key that no longer
// matched would arrive there as an empty string.
std::string answerSchema() {
  base::Json claim = {{"type", "object"},
                      {"properties",
                       {{"text", textProperty("The statement, in your words.")},
                        {"document", textProperty("Document path as the outline gives it.")},
                        {"section", textProperty("Section heading it came from.")},
                        {"quote", textProperty("Fragment copied from that section verbatim.")}}},
                      {"required", {"text", "document", "section", "quote"}}};
  // Only claims is required; inference may be left out and then reads as empty text.
  base::Json schema = {
      {"type", "object"},
      {"properties",
       {{"claims", {{"type", "array"}, {"description", "One entry per statement."}, {"items", claim}}},
        {"inference", textProperty("solve mode only: what you conclude on top of the quoted statements.")}}},
      {"required", {"claims"}}};
  return base::writeCompactJson(schema);
}

// The default of 50 named in the description is applied in KnowledgeToolset::grep, so the two have
// to change together.
std::string grepSchema() {
  return base::writeCompactJson(base::Json{
      {"type", "object"},
      {"properties",
       {{"query", textProperty("The phrase to look for.")},
        {"limit", {{"type", "integer"}, {"description", "Most hits to return. Defaults to 50."}}}}},
      {"required", {"query"}}});
}

std::string notFoundSchema() {
  return base::writeCompactJson(
      base::Json{{"type", "object"},
                 {"properties", {{"reason", textProperty("What you looked for and did not find.")}}},
                 {"required", {"reason"}}});
}

// The tool takes no arguments, and properties is still given, as an explicitly empty object.
std::string outlineSchema() {
  return base::writeCompactJson(base::Json{{"type", "object"}, {"properties", base::Json::object()}});
}

// Nothing is marked as required, because either paths or path will do; KnowledgeToolset::read
// reports an error when it finds neither. A non-empty paths array takes precedence over path.
// There, section is ignored and each entry carries its own anchor, while from applies to all
// entries.
std::string readSchema() {
  return base::writeCompactJson(
      base::Json{{"type", "object"},
                 {"properties",
                  {{"paths",
                    {{"type", "array"},
                     {"items", {{"type", "string"}}},
                     {"description",
                      "Several sections at once, each `document.md#section-anchor` or just a document."}}},
                   {"path", textProperty("One document path, optionally with a #anchor.")},
                   {"section", textProperty("Section heading, if not given as an anchor.")},
                   {"from", textProperty("Document the link was written in.")}}}});
}

}  // namespace

// The list is built once, on first use, and shared by reference. Its names must match the
// comparisons in KnowledgeToolset::invoke, which also lists them in its reply to an unknown tool
// name.
const std::vector<KnowledgeTool>& knowledgeTools() {
  static const std::vector<KnowledgeTool> tools = {
      {"answer",
       "Report the answer. Every statement needs the document and section it came from and a fragment copied "
       "out of that section word for word. Refused if a quote is not in its section, or if the section was "
       "not "
       "read in this session.",
       answerSchema()},
      {"grep",
       "Find a literal phrase across the documentation. Reports the document, line and section of each hit.",
       grepSchema()},
      {"not_found",
       "Report that the documentation does not cover the question. A valid way to finish — prefer it over an "
       "answer you cannot quote.",
       notFoundSchema()},
      {"outline", "List every document in the documentation and the headings inside it. Start here.",
       outlineSchema()},
      {"read",
       "Read sections. Pass \"paths\" with EVERY section you want — one call for all of them — or \"path\" "
       "(+ "
       "\"section\") for a single one. A path may be a link exactly as the documentation writes it; pass the "
       "document it was written in as \"from\" so a relative link resolves. Reading in one call is cheaper "
       "than "
       "reading one at a time: a section costs milliseconds, a round trip costs a turn.",
       readSchema()},
  };
  return tools;
}

}  // namespace tovik::agents
