/*
 * Builds the reference pages for expressions: one page covering the functions, and one page for
 * each namespace. Function names come from the schema, and each is then resolved through the
 * expression context to obtain its signature and documentation. Namespace pages need no such
 * lookup, because the namespace objects carry their own descriptions and methods.
 */
#include "tools/knowledge_pack/expression_pages.h"

#include "agent_tools/tools/schema/function_docs.h"
#include "agent_tools/tools/schema/function_schema.h"
#include "language/expression/tovik_expression_context.h"
#include "language/namespaces/tovik_namespace.h"

namespace tovik::knowledge_pack {
namespace {

std::string functionsPage() {
  std::string out =
      "# Expression functions\n\n"
      "The functions an expression between `{` and `}` may call, with the arguments each takes. A name that "
      "is "
      "not listed here is not a function: the expression is not evaluated and the place stays empty.\n";
  for (const std::string& name : agent_tools::FunctionSchema::allNames()) {
    const auto function = language::TovikExpressionContext::getFunction(name);
    // A listed name that does not resolve gets no section, and the check must precede the
    // dereference below.
    if (!function) continue;
    out += "\n## " + name + "\n\n`" + agent_tools::FunctionSchema::signatureLine(name, *function) + "`\n";
    // Documentation is looked up by the function's class name, not by the name used in
    // expressions. Without a text, the section ends after the signature.
    if (const std::optional<std::string_view> doc = agent_tools::functionDocText(function->className()))
      out += "\n" + std::string(*doc) + "\n";
  }
  return out;
}

std::string namespacePage(const language::TovikNamespace& space) {
  std::string out = "# " + space.name + "\n\n" + space.description + "\n\nCalled as `" + space.name +
                    ".method(…)` inside an expression or an action.\n";
  // Headings carry the namespace prefix, matching the form in which a method is called.
  for (const language::TovikNamespaceMethod& method : space.methods)
    out += "\n## " + space.name + "." + method.name + "\n\n`" + method.signatureLine(space.name) + "`\n\n" +
           method.description + "\n";
  return out;
}

}  // namespace

void addExpressionPages(KnowledgePages& pages) {
  pages["expressions/functions.md"] = functionsPage();
  for (const language::TovikNamespace& space : language::tovikNamespaces())
    pages["namespaces/" + space.name + ".md"] = namespacePage(space);
}

}  // namespace tovik::knowledge_pack
