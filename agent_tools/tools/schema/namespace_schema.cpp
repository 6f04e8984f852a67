/*
 * Looks up the ambient namespaces and their methods in the language's namespace table and renders
 * what it finds as Markdown. Names come in two forms, a whole namespace or a dotted method, and
 * the lookups here try the namespace form first. Search returns names in those same two forms, so
 * its results can be passed straight to the compact line renderer. Nothing is cached or changed
 * here; the pointers used point into the language table.
 */
#include "agent_tools/tools/schema/namespace_schema.h"

#include "agent_tools/mcp/markdown.h"
#include "agent_tools/tools/schema/schema_markdown.h"
#include "base/text/case_mapping.h"
#include "base/text/whitespace.h"
#include "language/namespaces/tovik_namespace.h"

namespace tovik::agent_tools {

namespace {

// The namespace before the first dot, when a dot follows at least one character.
const language::TovikNamespace* namespaceBeforeDot(const std::string& name, std::string* rest) {
  const std::size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0) return nullptr;
  const language::TovikNamespace* space = language::tovikNamespace(std::string_view(name).substr(0, dot));
  // The part after the dot is written only once the namespace is known, so a caller's string stays
  // untouched on failure. For `a.b.c` the rest is `b.c`, because only the first dot splits.
  if (space && rest) *rest = name.substr(dot + 1);
  return space;
}

// Strips the blank lines that a renderer leaves after its last entry, so the caller decides the
// spacing between sections.
std::string trimmedTrailing(std::string text) {
  while (!text.empty() && (text.back() == ' ' || text.back() == '\n' || text.back() == '\t' || text.back() == '\r'))
    text.pop_back();
  return text;
}

// The term must already be lower case, since only the text is converted here. An empty term
// matches any text.
bool lowerContains(const std::string& text, const std::string& loweredTerm) {
  return base::toLowerCase(text).find(loweredTerm) != std::string::npos;
}

}  // namespace

bool NamespaceSchema::has(const std::string& name) {
  return language::tovikNamespace(name) || language::tovikNamespaceMethod(name);
}

std::vector<std::string> NamespaceSchema::search(const std::string& term) {
  const std::string lowered = base::toLowerCase(term);
  std::vector<std::string> found;
  for (const language::TovikNamespace& space : language::tovikNamespaces()) {
    if (lowerContains(space.name, lowered) || lowerContains(space.description, lowered)) found.push_back(space.name);
    for (const language::TovikNamespaceMethod& method : space.methods) {
      // The dotted name is what gets searched, so a term that matches a namespace name also brings
      // in all of its methods.
      const std::string dotted = space.name + "." + method.name;
      if (lowerContains(dotted, lowered) || lowerContains(method.description, lowered)) found.push_back(dotted);
    }
  }
  return found;
}

std::string NamespaceSchema::firstSentence(const std::string& description) {
  std::string line(base::trim(firstLineOf(description)));
  // Keeps the full stop and drops the space after it: in `Adds a row. Returns it.` the stop is at
  // 10, so 11 characters remain.
  if (const std::size_t stop = line.find(". "); stop != std::string::npos) line = line.substr(0, stop + 1);
  if (line.empty() || line.back() != '.') line += ".";
  return line;
}

std::string NamespaceSchema::methodBullets(const std::string& namespaceName) {
  const language::TovikNamespace* space = language::tovikNamespace(namespaceName);
  if (!space) return "";
  std::vector<std::string> lines;
  for (const language::TovikNamespaceMethod& method : space->methods)
    lines.push_back(mdCodeSpan(method.signatureLine(space->name)) + " — " + firstSentence(method.description));
  return mdBullets(lines);
}

std::string NamespaceSchema::namespaceMd(const language::TovikNamespace& space) {
  std::string out = mdH(mdCodeSpan(space.name + ".*") + " — ambient namespace") + "\n" + space.description + "\n\n";
  for (const language::TovikNamespaceMethod& method : space.methods)
    out += "### " + mdCodeSpan(method.signatureLine(space.name)) + "\n\n" + method.description + "\n\n";
  // The loop ends each method with a blank line, and the last one is cut off here.
  return trimmedTrailing(std::move(out));
}

std::string NamespaceSchema::fullMd(const std::string& name) {
  if (const language::TovikNamespace* space = language::tovikNamespace(name)) return namespaceMd(*space);
  // The namespace is needed as well as the method, because the signature is written with the
  // namespace name in front.
  if (const language::TovikNamespace* space = namespaceBeforeDot(name, nullptr)) {
    if (const language::TovikNamespaceMethod* method = language::tovikNamespaceMethod(name))
      return mdH(mdCodeSpan(method->signatureLine(space->name))) + "\n\n" + method->description;
  }
  return mdCodeSpan(name) + " — unknown namespace method.";
}

std::optional<std::string> NamespaceSchema::unknownMemberMd(const std::string& name) {
  std::string rest;
  const language::TovikNamespace* space = namespaceBeforeDot(name, &rest);
  // No value means this lookup has nothing to say, either because the prefix is no namespace or
  // because the method exists. A caller can then go on to its other lookups.
  if (!space || (*space)[rest]) return std::nullopt;
  return mdCodeSpan(name) + " — unknown method on " + mdCodeSpan(space->name) + ". Available:\n" +
         methodBullets(space->name);
}

std::string NamespaceSchema::compactLine(const std::string& entry) {
  if (const language::TovikNamespace* space = language::tovikNamespace(entry))
    return mdCodeSpan(space->name + ".*") + " — " + firstSentence(space->description);
  if (const language::TovikNamespaceMethod* method = language::tovikNamespaceMethod(entry)) {
    const std::string spaceName = entry.substr(0, entry.find('.'));
    return mdCodeSpan(method->signatureLine(spaceName)) + " — " + firstSentence(method->description);
  }
  return mdCodeSpan(entry);
}

}  // namespace tovik::agent_tools
