/*
 * Sums up one changed file as a category plus either key counts or line counts with a short
 * excerpt. describeChange takes the first form that fits: binary, then keys, then lines. The path
 * helpers look at the path alone, and their answers decide whether lines may be quoted.
 */
#include "project/changes/change_facts.h"

#include <unordered_map>
#include <unordered_set>

#include "base/json/json.h"
#include "project/changes/js_text.h"
#include "project/diff/line_diff.h"

namespace tovik::project {
namespace {

// Lets the prefix tests below work on paths written with backslashes too.
std::string withSlashes(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  return out;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

bool endsWith(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

// No text, text that does not parse and a root that is not an object all give nullopt, so the
// caller can fall back to counting lines.
std::optional<base::Json> jsonObjectOf(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  try {
    base::Json value = base::parseJson(*text);
    if (value.is_object()) return value;
  } catch (const base::JsonParseError&) {
  }
  return std::nullopt;
}

using DottedEntries = std::vector<std::pair<std::string, std::string>>;  // key, compact JSON

// Nested objects become dotted keys, so {"a": {"b": 1}} gives a.b with 1. Arrays and empty objects
// are leaves, so editing one array element counts as one changed key.
void flattenDotted(const base::Json& object, const std::string& prefix, DottedEntries& out) {
  for (auto it = object.begin(); it != object.end(); ++it) {
    std::string key = prefix.empty() ? it.key() : prefix + "." + it.key();
    if (it->is_object() && !it->empty()) {
      flattenDotted(*it, key, out);
    } else if (!startsWith(key, "@")) {
      // The test above sees the whole dotted key, so everything under a top-level @title is
      // skipped, while a.@b is kept.
      out.emplace_back(std::move(key), base::writeCompactJson(*it));
    }
  }
}

void fillKeyFacts(const base::Json& oldObject, const base::Json& newObject, ChangeFacts& facts) {
  DottedEntries oldEntries, newEntries;
  flattenDotted(oldObject, "", oldEntries);
  flattenDotted(newObject, "", newEntries);
  // Holds pointers into oldEntries, which must not change while the map is in use. emplace keeps
  // the first value when two entries flatten to the same key, as {"a.b": 1, "a": {"b": 2}} does.
  std::unordered_map<std::string, const std::string*> oldByKey;
  for (const auto& [key, value] : oldEntries) oldByKey.emplace(key, &value);
  std::unordered_set<std::string> newKeys;
  std::vector<std::string> added, changed, removed;
  for (const auto& [key, value] : newEntries) {
    newKeys.insert(key);
    auto it = oldByKey.find(key);
    if (it == oldByKey.end()) {
      added.push_back(key);
    } else if (*it->second != value) {
      changed.push_back(key);
    }
  }
  for (const auto& [key, value] : oldEntries) {
    if (newKeys.count(key) == 0) removed.push_back(key);
  }
  facts.keysAdded = static_cast<int>(added.size());
  facts.keysChanged = static_cast<int>(changed.size());
  facts.keysRemoved = static_cast<int>(removed.size());
  // Added keys fill the eight samples first, then changed, then removed ones: 6 added and 5
  // changed give 6 and 2. The counts above stay complete.
  for (const auto* list : {&added, &changed, &removed}) {
    for (const auto& key : *list) {
      if (facts.sampleKeys.size() < 8) facts.sampleKeys.push_back(key);
    }
  }
}

void fillLineFacts(const std::optional<std::string>& oldText, const std::optional<std::string>& newText,
                   bool withExcerpt, ChangeFacts& facts) {
  // An absent side is compared as empty text, which is how new and deleted files get their counts.
  const LineDiff diff = diffLines(oldText.value_or(""), newText.value_or(""));
  facts.linesAdded = diff.linesAdded;
  facts.linesRemoved = diff.linesRemoved;
  if (!withExcerpt) return;
  std::string excerpt;
  int written = 0;
  for (const auto& hunk : diff.hunks) {
    for (const auto* lines : {&hunk.removedLines, &hunk.addedLines}) {
      for (const auto& line : *lines) {
        // This leaves only the innermost loop. The outer loops run on, but the test stops each
        // later list at once, so the excerpt stays at 12 lines.
        if (written == 12) break;
        if (written > 0) excerpt += '\n';
        excerpt += (lines == &hunk.removedLines ? "- " : "+ ") + line;
        ++written;
      }
    }
  }
  facts.excerpt = std::string(jsTrimEnd(excerpt));
}

bool containsNul(const std::optional<std::string>& text) {
  return text && text->find('\0') != std::string::npos;
}

}  // namespace

std::string categoryOfPath(std::string_view rawPath) {
  const std::string path = withSlashes(rawPath);
  std::size_t start = 0;
  while (start <= path.size()) {
    // Each segment's first character is tested before any folder rule, so data/.cache/x.json is
    // hidden, not data.
    if (start < path.size() && path[start] == '.') return "hidden";
    const std::size_t slash = path.find('/', start);
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  const std::string extension = lowerExtension(path);
  // The first match wins, so narrow rules stand before wide ones: data/theme/light.json is theme,
  // data/items.json is data. The names are compared with the whole path, so sub/project.json is
  // other.
  if (path == "project.json") return "project";
  if (path == "brandkit.json") return "brandkit";
  if (startsWith(path, "tovik/") && extension == ".tovik") return "screens";
  if (startsWith(path, "data/strings/") && extension == ".arb") return "translations";
  if (startsWith(path, "data/theme/") && extension == ".json") return "theme";
  if (startsWith(path, "data/images/") || startsWith(path, "data/icons/")) return "assets";
  if (startsWith(path, "data/") && extension == ".json") return "data";
  if (extension == ".md") return "docs";
  return "other";
}

bool isSecretLikePath(std::string_view rawPath) {
  const std::string path = asciiLower(withSlashes(rawPath));
  const std::size_t slash = path.find_last_of('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::string extension = lowerExtension(name);
  static const char* const kExtensions[] = {".pem",      ".key",  ".p12", ".pfx",    ".jks",
                                            ".keystore", ".p8",   ".der", ".asc",    ".gpg",
                                            ".ppk",      ".kdbx", ".env", ".secret", ".token"};
  for (const char* e : kExtensions) {
    if (extension == e) return true;
  }
  if (startsWith(name, ".env") || startsWith(name, "env.") || name == "env") return true;
  if (startsWith(name, "id_rsa") || startsWith(name, "id_dsa") || startsWith(name, "id_ecdsa") ||
      startsWith(name, "id_ed25519")) {
    return true;
  }
  static const char* const kWords[] = {"secret", "token",       "credential",  "password",
                                       "passwd", "private_key", "private-key", "privatekey",
                                       "apikey", "api_key",     "api-key"};
  // Screens and documents are the project's own text, whatever they are called ("tokens" of a
  // design system, for one).
  if (extension == ".tovik" || extension == ".md" || extension == ".arb") return false;
  // A word anywhere in the name is enough, so design_tokens.json counts because of token.
  for (const char* w : kWords) {
    if (name.find(w) != std::string::npos) return true;
  }
  return endsWith(name, ".netrc") || endsWith(name, ".npmrc") || endsWith(name, ".pgpass");
}

ChangeFacts describeChange(std::string_view status, const std::optional<std::string>& newText,
                           const std::optional<std::string>& oldText,
                           const std::optional<std::string>& origPath, std::string_view path) {
  ChangeFacts facts;
  facts.path = std::string(path);
  facts.status = std::string(status);
  facts.category = categoryOfPath(path);
  facts.origPath = origPath;
  // Checked first and on both sides, so a file that turns from text into binary gets no counts
  // either.
  if (containsNul(oldText) || containsNul(newText)) {
    facts.binary = true;
    return facts;
  }
  const std::string extension = lowerExtension(withSlashes(path));
  if (extension == ".arb" || extension == ".json") {
    auto oldObject = jsonObjectOf(oldText);
    // Key facts need an object on both sides. A new or deleted file lacks one and goes on to the
    // line count, and the new text is not parsed when the old one already failed.
    auto newObject = oldObject ? jsonObjectOf(newText) : std::nullopt;
    if (oldObject && newObject) {
      fillKeyFacts(*oldObject, *newObject, facts);
      return facts;
    }
  }
  // Lines of hidden or credential-like files are never quoted: the excerpt goes to a model.
  const bool withExcerpt =
      facts.category != "hidden" && !isSecretLikePath(path) &&
      !(origPath && (categoryOfPath(*origPath) == "hidden" || isSecretLikePath(*origPath)));
  // A renamed file is judged by both paths, so .env moved to notes.txt gets its line counts but no
  // excerpt.
  fillLineFacts(oldText, newText, withExcerpt, facts);
  return facts;
}

}  // namespace tovik::project
