#include "agent_tools/src/mcp/documentation_question.h"

#include <algorithm>
#include <cctype>

#include "agent_tools/src/mcp/markdown.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/text/whitespace.h"

namespace tovik::agent_tools {

namespace {

std::string headingAnchor(const std::string& title) {
  std::string anchor;
  for (unsigned char c : title) {
    if (std::isalnum(c) || c >= 0x80) {
      anchor += static_cast<char>(std::tolower(c));
    } else if ((c == ' ' || c == '-') && !anchor.empty() && anchor.back() != '-') {
      anchor += '-';
    }
  }
  while (!anchor.empty() && anchor.back() == '-') anchor.pop_back();
  return anchor;
}

std::string lowered(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::string textArgument(const base::Json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_string()) return "";
  return std::string(base::trim(args[key].get<std::string>()));
}

}  // namespace

DocumentationQuestion::DocumentationQuestion(std::shared_ptr<const DocCorpus> corpus, KnowledgeMode mode) : mode_(mode) {
  for (const DocCorpusDocument& document : *corpus) {
    documents_.push_back(document.path);
    Section current{document.path, "", "", 1, ""};
    int lineNumber = 0;
    std::size_t start = 0;
    while (start <= document.text.size()) {
      std::size_t end = document.text.find('\n', start);
      if (end == std::string::npos) end = document.text.size();
      const std::string line = document.text.substr(start, end - start);
      ++lineNumber;
      if (line.rfind("#", 0) == 0) {
        if (!current.text.empty() || !current.title.empty()) sections_.push_back(current);
        const std::string title(base::trim(line.substr(line.find_first_not_of('#'))));
        current = Section{document.path, title, headingAnchor(title), lineNumber, ""};
      }
      current.text += line + "\n";
      start = end + 1;
    }
    sections_.push_back(current);
  }
}

base::Json DocumentationQuestion::toolDefinitions() {
  return base::parseJson(R"([
{"name":"answer","description":"Report the answer. Every statement needs the document and section it came from and a fragment copied out of that section word for word. Refused if a quote is not in its section, or if the section was not read in this session.",
 "inputSchema":{"type":"object","properties":{"claims":{"type":"array","description":"One entry per statement.","items":{"type":"object","properties":{
   "text":{"type":"string","description":"The statement, in your words."},
   "document":{"type":"string","description":"Document path as the outline gives it."},
   "section":{"type":"string","description":"Section heading it came from."},
   "quote":{"type":"string","description":"Fragment copied from that section verbatim."}},"required":["text","document","section","quote"]}},
   "inference":{"type":"string","description":"solve mode only: what you conclude on top of the quoted statements."}},"required":["claims"]}},
{"name":"grep","description":"Find a literal phrase across the documentation. Reports the document, line and section of each hit.",
 "inputSchema":{"type":"object","properties":{"query":{"type":"string","description":"The phrase to look for."},"limit":{"type":"integer","description":"Most hits to return. Defaults to 50."}},"required":["query"]}},
{"name":"not_found","description":"Report that the documentation does not cover the question. A valid way to finish — prefer it over an answer you cannot quote.",
 "inputSchema":{"type":"object","properties":{"reason":{"type":"string","description":"What you looked for and did not find."}},"required":["reason"]}},
{"name":"outline","description":"List every document in the documentation and the headings inside it. Start here.",
 "inputSchema":{"type":"object","properties":{}}},
{"name":"read","description":"Read sections. Pass `paths` with every section you want, all in one call, or `path` (with `section`) for a single one. A path may be a link exactly as the documentation writes it; `from` names the document it was written in, so that a relative link resolves. Reading in one call is cheaper than reading one at a time: a section costs milliseconds, a round trip costs a turn.",
 "inputSchema":{"type":"object","properties":{"paths":{"type":"array","items":{"type":"string"},"description":"Several sections at once, each `document.md#section-anchor` or just a document."},
   "path":{"type":"string","description":"One document path, optionally with a #anchor."},
   "section":{"type":"string","description":"Section heading, if not given as an anchor."},
   "from":{"type":"string","description":"Document the link was written in."}}}}
])");
}

DocumentationReply DocumentationQuestion::call(const std::string& tool, const base::Json& args) {
  if (tool == "outline") return outline();
  if (tool == "grep") return grep(args);
  if (tool == "read") return read(args);
  if (tool == "answer") return answer(args);
  if (tool == "not_found") return notFound(args);
  return {"No documentation tool `" + tool + "`.", true};
}

DocumentationReply DocumentationQuestion::outline() const {
  std::vector<std::string> parts;
  for (const std::string& document : documents_) {
    std::vector<std::string> headings;
    for (const Section& section : sections_) {
      if (section.document == document && !section.title.empty())
        headings.push_back(section.title + " (" + mdCodeSpan(document + "#" + section.anchor) + ")");
    }
    parts.push_back(mdH(mdCodeSpan(document), 3) + (headings.empty() ? "" : "\n" + mdBullets(headings)));
  }
  if (parts.empty()) return {"The documentation holds no documents.", false};
  return {mdSections(parts), false};
}

DocumentationReply DocumentationQuestion::grep(const base::Json& args) const {
  const std::string query = textArgument(args, "query");
  if (query.empty()) return {"Give `query` — the phrase to look for.", true};
  long long limit = 50;
  if (args.contains("limit") && args["limit"].is_number_integer()) limit = std::max<long long>(1, args["limit"].get<long long>());
  const std::string needle = lowered(query);
  std::vector<std::string> hits;
  for (const Section& section : sections_) {
    int lineNumber = section.line;
    std::size_t start = 0;
    while (start < section.text.size() && static_cast<long long>(hits.size()) < limit) {
      std::size_t end = section.text.find('\n', start);
      if (end == std::string::npos) end = section.text.size();
      const std::string line = section.text.substr(start, end - start);
      if (lowered(line).find(needle) != std::string::npos) {
        hits.push_back(mdCodeSpan(section.document) + ":" + std::to_string(lineNumber) + " § " +
                       (section.title.empty() ? "(top)" : section.title) + ": " + std::string(base::trim(line)));
      }
      ++lineNumber;
      start = end + 1;
    }
  }
  if (hits.empty()) return {"No hits for " + mdCodeSpan(query) + ".", false};
  return {std::to_string(hits.size()) + " hit(s)\n" + mdBullets(hits), false};
}

std::vector<const DocumentationQuestion::Section*> DocumentationQuestion::lookUp(std::string target,
                                                                                const std::string& section,
                                                                                const std::string& from,
                                                                                std::string& problem) const {
  std::string anchor;
  if (const std::size_t hash = target.find('#'); hash != std::string::npos) {
    anchor = target.substr(hash + 1);
    target = target.substr(0, hash);
  }
  if (target.empty()) target = from;
  if (!from.empty() && std::find(documents_.begin(), documents_.end(), target) == documents_.end()) {
    const std::string folder = base::parentPath(from);
    target = base::normalizePath(folder == "." ? target : folder + "/" + target);
  }
  if (std::find(documents_.begin(), documents_.end(), target) == documents_.end()) {
    problem = "No document " + mdCodeSpan(target) + " — see the outline.";
    return {};
  }
  std::vector<const Section*> found;
  for (const Section& each : sections_) {
    if (each.document != target) continue;
    const bool whole = anchor.empty() && section.empty();
    if (whole || (!anchor.empty() && each.anchor == anchor) || (!section.empty() && each.title == section))
      found.push_back(&each);
  }
  if (found.empty()) problem = "No section " + mdCodeSpan(anchor.empty() ? section : anchor) + " in " + mdCodeSpan(target) + ".";
  return found;
}

DocumentationReply DocumentationQuestion::read(const base::Json& args) {
  std::vector<std::string> targets;
  if (args.contains("paths") && args["paths"].is_array()) {
    for (const base::Json& each : args["paths"])
      if (each.is_string()) targets.push_back(each.get<std::string>());
  }
  if (const std::string path = textArgument(args, "path"); !path.empty()) targets.push_back(path);
  if (targets.empty()) return {"Give `paths`, or `path` with an optional `section`.", true};
  const std::string section = textArgument(args, "section");
  const std::string from = textArgument(args, "from");
  std::vector<std::string> parts;
  std::vector<std::string> problems;
  for (const std::string& target : targets) {
    std::string problem;
    for (const Section* each : lookUp(target, section, from, problem)) {
      read_.insert({each->document, each->title});
      parts.push_back(mdH(mdCodeSpan(each->document) + (each->title.empty() ? "" : " § " + each->title), 3) + "\n\n" +
                      each->text);
    }
    if (!problem.empty()) problems.push_back(problem);
  }
  if (parts.empty()) return {mdBullets(problems), true};
  if (!problems.empty()) parts.push_back(mdBullets(problems));
  return {mdSections(parts), false};
}

DocumentationReply DocumentationQuestion::answer(const base::Json& args) {
  if (!args.contains("claims") || !args["claims"].is_array() || args["claims"].empty())
    return {"Give `claims` — one entry per statement, each with its document, section and quote.", true};
  const std::string inference = textArgument(args, "inference");
  if (!inference.empty() && mode_ != KnowledgeMode::solve)
    return {"An inference belongs to solve mode; this question is in search mode. Quote, or drop the inference.", true};
  std::vector<std::string> problems;
  int number = 0;
  for (const base::Json& claim : args["claims"]) {
    ++number;
    const std::string document = textArgument(claim, "document");
    const std::string title = textArgument(claim, "section");
    const std::string quote = claim.is_object() && claim.contains("quote") && claim["quote"].is_string()
                                  ? claim["quote"].get<std::string>()
                                  : "";
    const std::string label = "Claim " + std::to_string(number) + ": ";
    const auto section = std::find_if(sections_.begin(), sections_.end(), [&](const Section& each) {
      return each.document == document && (each.title == title || each.anchor == title);
    });
    if (section == sections_.end()) {
      problems.push_back(label + "no section " + mdCodeSpan(title) + " in " + mdCodeSpan(document) + ".");
    } else if (!read_.count({section->document, section->title})) {
      problems.push_back(label + "the section " + mdCodeSpan(title) + " was not read for this question.");
    } else if (quote.empty() || section->text.find(quote) == std::string::npos) {
      problems.push_back(label + "the quote is not in " + mdCodeSpan(document) + " § " + title + ".");
    }
  }
  if (!problems.empty()) return {"Refused.\n" + mdBullets(problems), true};
  finished_ = true;
  return {"✓ Answer accepted (" + std::to_string(number) + " claim" + (number == 1 ? "" : "s") + ").", false};
}

DocumentationReply DocumentationQuestion::notFound(const base::Json& args) {
  if (textArgument(args, "reason").empty()) return {"Give `reason` — what you looked for and did not find.", true};
  finished_ = true;
  return {"✓ Recorded: the documentation does not cover this question.", false};
}

}  // namespace tovik::agent_tools
