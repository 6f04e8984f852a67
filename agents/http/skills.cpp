#include "agents/http/skills.h"

#include <algorithm>
#include <cmath>

#include "agents/http/white_space.h"
#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "base/text/utf8.h"

namespace tovik::agents {
namespace {

constexpr std::size_t kWholeReferenceLimit = 4000;

struct Section {
  std::string title;
  std::string body;
};

std::size_t lengthOf(const std::string& text) { return base::utf16Length(text); }

std::string lowercase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool endsWith(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::string skillWithoutTrailingSpace(std::string text) {
  const std::size_t last = text.find_last_not_of(white_space::kCharacters);
  text.erase(last == std::string::npos ? 0 : last + 1);
  return text;
}

std::string backticked(const std::vector<std::string>& names, const char* none) {
  if (names.empty()) return none;
  std::string text;
  for (std::size_t i = 0; i < names.size(); ++i) text += (i > 0 ? ", `" : "`") + names[i] + "`";
  return text;
}

std::vector<Section> splitSections(const std::string& text) {
  std::vector<Section> sections;
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::string body;
  const auto flush = [&] {
    if (!sections.empty()) sections.back().body = white_space::trimmed(body);
    body.clear();
  };
  for (const std::string& line : lines) {
    const bool heading = line.size() > 2 && line[0] == '#' && line[1] == '#' && line[2] != '#' &&
                         std::string(white_space::kCharacters).find(line[2]) != std::string::npos;
    if (heading) {
      flush();
      sections.push_back({white_space::trimmed(line.substr(2)), ""});
    } else if (!sections.empty()) {
      body += (body.empty() ? "" : "\n") + line;
    }
  }
  flush();
  return sections;
}

const Section* matchSection(const std::vector<Section>& sections, const std::string& query) {
  std::size_t at = 0;
  while (at < query.size() && query[at] == '#') ++at;
  const std::string wanted = lowercase(white_space::trimmed(query.substr(at)));
  for (const auto& test : {0, 1, 2}) {
    for (const Section& section : sections) {
      const std::string title = lowercase(section.title);
      if ((test == 0 && title == wanted) || (test == 1 && title.rfind(wanted, 0) == 0) ||
          (test == 2 && title.find(wanted) != std::string::npos))
        return &section;
    }
  }
  return nullptr;
}

std::size_t tokensOf(std::size_t characters) { return (characters + 3) / 4; }

SkillPayload renderReference(const std::string& skill, const std::string& reference, const std::string& text,
                             const std::optional<std::string>& section) {
  const std::vector<Section> sections = splitSections(text);
  const std::string heading = "# " + skill + " — " + reference;
  if (section && !white_space::isBlank(*section)) {
    if (sections.empty())
      return {"**Error:** `" + reference + "` has no sections; omit `section` to read it.", true};
    if (const Section* found = matchSection(sections, *section))
      return {heading + " › " + found->title + "\n\n" + found->body, false};
    std::vector<std::string> titles;
    for (const Section& each : sections) titles.push_back(each.title);
    return {"**Error:** `" + reference + "` has no section `" + *section + "`. It has: " + backticked(titles, ""),
            true};
  }
  if (lengthOf(text) <= kWholeReferenceLimit || sections.size() < 2)
    return {heading + "\n\n" + white_space::trimmed(text), false};
  const base::Json call = {{"skill", skill}, {"reference", reference}, {"section", "<title>"}};
  std::string menu = heading + "\n\nSections (not loaded — pull the one you need; the whole document is ~" +
                     std::to_string(tokensOf(lengthOf(text))) +
                     " tokens and stays in context for the rest of the turn):\n\nCall `load_skill` with `" +
                     call.dump() + "`:\n\n";
  for (const Section& each : sections)
    menu += "- `" + each.title + "` (~" + std::to_string(tokensOf(lengthOf(each.body))) + " tokens)\n";
  return {skillWithoutTrailingSpace(menu), false};
}

std::string alreadyServed(const std::string& key) {
  return "`" + key + "` was already loaded earlier in this conversation — scroll up rather than re-reading it.";
}

std::string guideSize(std::size_t size) {
  if (size < 1024) return std::to_string(size) + " chars";
  return std::to_string(static_cast<long long>(std::lround(static_cast<double>(size) / 1024.0))) + " KB";
}

std::string indexSize(std::size_t size) {
  if (size < 1024) return std::to_string(size) + "c";
  return std::to_string(static_cast<long long>(std::lround(static_cast<double>(size) / 1024.0))) + "K";
}

std::vector<SkillDoc> loadSkills(const std::string& folder) {
  std::vector<SkillDoc> skills;
  if (!base::isDirectory(folder)) return skills;
  for (const base::DirectoryEntry& entry : base::listDirectory(folder)) {
    const std::string skillFolder = base::joinPath(folder, entry.path);
    if (!base::isDirectory(skillFolder)) continue;
    const std::string guide = base::joinPath(skillFolder, "SKILL.md");
    if (!base::isFile(guide)) continue;
    const SkillFrontmatter front = parseSkillFrontmatter(base::readTextFile(guide));
    SkillDoc skill{base::fileName(entry.path), front.description, front.body, {}, {}};
    const std::string references = base::joinPath(skillFolder, "references");
    if (base::isDirectory(references)) {
      for (const base::DirectoryEntry& file : base::listDirectory(references, base::Recursion::recursive)) {
        const std::string path = base::joinPath(references, file.path);
        if (!(endsWith(file.path, ".md") || endsWith(file.path, ".tovik")) || !base::isFile(path)) continue;
        const std::string relative = "references/" + file.path;
        std::string text = base::readTextFile(path);
        skill.references.push_back({relative, lengthOf(text)});
        skill.referenceTexts.emplace(relative, std::move(text));
      }
      std::sort(skill.references.begin(), skill.references.end(),
                [](const SkillRef& a, const SkillRef& b) { return a.path < b.path; });
    }
    skills.push_back(std::move(skill));
  }
  return skills;
}

}  // namespace

std::optional<std::string> SkillDoc::reference(const std::string& name) const {
  if (auto exact = referenceTexts.find(name); exact != referenceTexts.end()) return exact->second;
  std::string wanted = name;
  std::replace(wanted.begin(), wanted.end(), '\\', '/');
  if (wanted.rfind("./", 0) == 0) wanted.erase(0, 2);
  for (const SkillRef& each : references) {
    if (each.path == wanted || endsWith(each.path, "/" + wanted)) return referenceTexts.at(each.path);
  }
  return std::nullopt;
}

std::vector<SkillDoc> defaultSkillsLoader(const std::optional<std::string>& projectFolder) {
  if (!projectFolder || projectFolder->empty()) return {};
  try {
    return loadSkills(base::joinPath(base::joinPath(*projectFolder, ".claude"), "skills"));
  } catch (const std::exception&) {
    return {};
  }
}

SkillFrontmatter parseSkillFrontmatter(const std::string& original) {
  std::string text;
  for (std::size_t i = 0; i < original.size(); ++i) {
    if (original[i] == '\r' && i + 1 < original.size() && original[i + 1] == '\n') continue;
    text += original[i];
  }
  const std::size_t close = text.rfind("---\n", 0) == 0 ? text.find("\n---", 3) : std::string::npos;
  if (close == std::string::npos) return {"", white_space::trimmed(text)};
  const std::string header = text.substr(4, close > 4 ? close - 4 : 0);
  const std::size_t after = text.find('\n', close + 4);
  // A closing marker on the last line leaves no body.
  const std::string body = after == std::string::npos ? "" : white_space::trimmed(text.substr(after + 1));
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start <= header.size()) {
    const std::size_t end = header.find('\n', start);
    lines.push_back(header.substr(start, end == std::string::npos ? std::string::npos : end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].rfind("description:", 0) != 0) continue;
    const std::string value = white_space::trimmed(lines[i].substr(12));
    if (!value.empty() && value != ">-" && value != ">" && value != "|" && value != "|-") {
      const bool quoted =
          value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front();
      return {quoted ? value.substr(1, value.size() - 2) : value, body};
    }
    std::string folded;
    for (std::size_t j = i + 1; j < lines.size(); ++j) {
      if (white_space::isBlank(lines[j])) continue;
      if (lines[j][0] != ' ' && lines[j][0] != '\t') break;
      folded += (folded.empty() ? "" : " ") + white_space::trimmed(lines[j]);
    }
    return {folded, body};
  }
  return {"", body};
}

SkillPayload renderSkillPayload(const std::vector<SkillDoc>& skills, const std::string& skillName,
                                const std::optional<std::string>& reference, std::set<std::string>& served,
                                const std::optional<std::string>& section) {
  const std::string name = white_space::trimmed(skillName);
  const SkillDoc* skill = nullptr;
  for (const SkillDoc& each : skills) {
    if (each.name == name) skill = &each;
    if (skill) break;
  }
  for (const SkillDoc& each : skills) {
    if (!skill && lowercase(each.name) == lowercase(name)) skill = &each;
  }
  if (!skill) {
    std::vector<std::string> ids;
    for (const SkillDoc& each : skills) ids.push_back(each.name);
    return {"**Error:** no skill `" + name + "`. Available: " + backticked(ids, "(none installed)") + ".", true};
  }
  if (reference && !white_space::isBlank(*reference)) {
    const std::string wanted = white_space::trimmed(*reference);
    const std::optional<std::string> text = skill->reference(wanted);
    if (!text) {
      std::vector<std::string> paths;
      for (const SkillRef& each : skill->references) paths.push_back(each.path);
      return {"**Error:** `" + skill->name + "` has no reference `" + *reference + "`. It has: " +
                  backticked(paths, "(no references)"),
              true};
    }
    std::string key = skill->name + "/" + wanted;
    if (section && !white_space::isBlank(*section)) key += "#" + white_space::trimmed(*section);
    if (served.count(key)) return {alreadyServed(key), false};
    SkillPayload payload = renderReference(skill->name, wanted, *text, section);
    if (!payload.isError) served.insert(key);
    return payload;
  }
  if (served.count(skill->name)) return {alreadyServed(skill->name), false};
  served.insert(skill->name);
  std::string text = "# skill: " + skill->name + "\n\n" + white_space::trimmed(skill->body);
  if (!skill->references.empty()) {
    const base::Json call = {{"skill", skill->name}, {"reference", "<file>"}};
    text += "\n\n## References (not loaded — pull only what you need)\n\nCall `load_skill` with `" + call.dump() +
            "`:\n\n";
    for (const SkillRef& each : skill->references)
      text += "- `" + each.path + "` (~" + guideSize(each.size) + ")\n";
  }
  return {skillWithoutTrailingSpace(text), false};
}

base::Json loadSkillToolDefinition() {
  const std::string description =
      "Load TOVIK knowledge on demand. Call with `skill` for the skill's guide and the menu of its reference "
      "documents, again with `reference` for one document, and with `section` to pull one section of a long "
      "document. The system prompt lists the skills. Load the relevant skill before authoring or debugging "
      "`.tovik` code rather than guessing the syntax.";
  base::Json parameters = {
      {"type", "object"},
      {"properties",
       {{"skill", {{"type", "string"}, {"description", "Skill id from the index, for example `tovik-format`."}}},
        {"reference",
         {{"type", "string"},
          {"description", "Optional: a reference file from that skill's menu, for example `expression_functions.md`."}}},
        {"section", {{"type", "string"}, {"description", "Optional: one section of that reference, by its heading."}}},
        {"force",
         {{"type", "boolean"},
          {"description", "Optional: read a skill whose domain belongs to an expert anyway."}}}}},
      {"required", base::Json::array({"skill"})}};
  return {{"type", "function"},
          {"function", {{"name", "load_skill"}, {"description", description}, {"parameters", parameters}}}};
}

std::string renderSkillIndex(const std::vector<SkillDoc>& skills) {
  if (skills.empty()) return "";
  std::string text =
      "# TOVIK knowledge (ask for it — nothing here is preloaded)\n\n"
      "These skills are the authoritative reference for `.tovik` files.\n"
      "Their content is NOT in this prompt.\n"
      "`load_skill` reads one by id, then a `reference` from its menu.\n\n"
      "Consult BEFORE you write or debug `.tovik` code — do NOT guess TOVIK syntax from memory.\n\n"
      "THREE tools, three different questions, in this order:\n"
      "1. `tovik_schema` — the parameters of an element you already know.\n"
      "2. `tovik_knowledge_ask` — how a thing is done; answers quote named sections.\n"
      "3. `load_skill` — the skill body.\n"
      "After a `tovik_schema` call that did not answer, the next call is `tovik_knowledge_ask`, not another schema "
      "lookup.\n\n";
  for (const SkillDoc& skill : skills) {
    const std::string description = white_space::trimmed(skill.description);
    text += "- `" + skill.name + "` — " + (description.empty() ? "(no description)" : description) + "\n";
    if (skill.references.empty()) continue;
    text += "  refs: ";
    for (std::size_t i = 0; i < skill.references.size(); ++i)
      text += (i > 0 ? ", " : "") + base::fileName(skill.references[i].path) + " (" +
              indexSize(skill.references[i].size) + ")";
    text += "\n";
  }
  return text;
}

}  // namespace tovik::agents
