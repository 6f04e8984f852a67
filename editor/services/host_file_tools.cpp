#include "editor/services/host_file_tools.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/files/file_system.h"
#include "base/files/path.h"
#include "base/json/json.h"
#include "editor/services/host_tool_paths.h"

namespace tovik::editor {
namespace {

using agents::AgentToolInvocationResult;

std::string hostTextArgument(const base::Json& args, const char* key, std::string fallback = {}) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_string()) return fallback;
  return args[key].get<std::string>();
}

std::optional<long long> hostIntegerArgument(const base::Json& args, const char* key) {
  if (!args.is_object() || !args.contains(key) || !args[key].is_number()) return std::nullopt;
  return static_cast<long long>(std::trunc(args[key].get<double>()));
}

std::vector<std::string> hostFileLines(const std::string& text) {
  std::vector<std::string> lines;
  std::string line;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c != '\n' && c != '\r') {
      line += c;
      continue;
    }
    if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    lines.push_back(std::move(line));
    line.clear();
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

std::string joinedNames(const std::vector<std::string>& items, const std::string& separator) {
  std::string text;
  for (std::size_t i = 0; i < items.size(); ++i) text += (i ? separator : "") + items[i];
  return text;
}

AgentToolInvocationResult ambiguousPath(const char* tool, const std::string& path,
                                        const HostToolPath& resolved) {
  return {std::string(tool) + ": " + path +
              " matches several files, name one of them: " + joinedNames(resolved.candidates, ", "),
          true};
}

std::size_t occurrencesOf(const std::string& text, const std::string& needle) {
  std::size_t count = 0;
  for (std::size_t at = text.find(needle); at != std::string::npos;
       at = text.find(needle, at + needle.size()))
    ++count;
  return count;
}

bool holdsProjectJson(const std::string& root) { return base::isFile(root + "/project.json"); }

}  // namespace

AgentToolInvocationResult readFileHostTool(const std::string& root, const base::Json& args) {
  const std::string path = hostTextArgument(args, "path");
  const HostToolPath resolved = resolveHostToolPath(root, path);
  if (!resolved.candidates.empty()) return ambiguousPath("read_file", path, resolved);
  const std::vector<std::string> lines = hostFileLines(base::readTextFile(resolved.path));
  const long long count = static_cast<long long>(lines.size());
  long long start = 0;
  long long end = count;
  if (std::optional<long long> offset = hostIntegerArgument(args, "offset"))
    start = std::clamp(*offset - 1, 0LL, count);
  if (std::optional<long long> limit = hostIntegerArgument(args, "limit"))
    end = std::clamp(start + *limit, start, count);
  std::string text;
  for (long long i = start; i < end; ++i)
    text += (i > start ? "\n" : "") + std::to_string(i + 1) + "\t" + lines[i];
  if (start > 0 || end < count)
    text += "\n\n(lines " + std::to_string(start + 1) + "-" + std::to_string(end) + " of " +
            std::to_string(count) + ")";
  return {text, false};
}

AgentToolInvocationResult editFileHostTool(const std::string& root, const base::Json& args) {
  const std::string path = hostTextArgument(args, "path");
  const std::string oldString = hostTextArgument(args, "old_string");
  const std::string newString = hostTextArgument(args, "new_string");
  const bool replaceAll = args.is_object() && args.contains("replace_all") &&
                          args["replace_all"].is_boolean() && args["replace_all"].get<bool>();
  if (oldString.empty()) return {"edit_file: `old_string` is required", true};
  const HostToolPath resolved = resolveHostToolPath(root, path);
  if (!resolved.candidates.empty()) return ambiguousPath("edit_file", path, resolved);
  if (!base::isFile(resolved.path)) return {"edit_file: file not found: " + path, true};
  std::string text = base::readTextFile(resolved.path);
  const std::size_t count = occurrencesOf(text, oldString);
  if (count == 0)
    return {"edit_file: `old_string` not found in " + path +
                ". Read the file (or the relevant window) and copy the text verbatim, including indentation.",
            true};
  const std::string places = std::to_string(count);
  if (count > 1 && !replaceAll)
    return {"edit_file: `old_string` matches " + places + " places in " + path +
                ". Include surrounding lines to make it unique, or pass `replace_all: true` to change all " +
                places + ".",
            true};
  std::string edited;
  std::size_t from = 0;
  for (std::size_t at = text.find(oldString); at != std::string::npos; at = text.find(oldString, from)) {
    edited.append(text, from, at - from).append(newString);
    from = at + oldString.size();
    if (!replaceAll) break;
  }
  edited.append(text, from, std::string::npos);
  base::writeFileAtomically(resolved.path, edited);
  const std::size_t changed = replaceAll ? count : 1;
  return {"edited " + path + " (" + std::to_string(changed) + " " +
              (changed == 1 ? "occurrence" : "occurrences") + ")",
          false};
}

AgentToolInvocationResult writeFileHostTool(const std::string& root, const base::Json& args) {
  const std::string path = hostTextArgument(args, "path", hostTextArgument(args, "filename", "output.txt"));
  const HostToolPath resolved = resolveHostToolPath(root, path);
  // With several files of that name, the path is taken as written.
  base::makeDirectories(base::parentPath(resolved.path));
  base::writeFileAtomically(resolved.path, hostTextArgument(args, "content"));
  std::string notice;
  if (resolved.path.ends_with(".tovik") && !holdsProjectJson(root))
    notice =
        "\n\nNote: this folder is not a TOVIK project (no `project.json`), so nothing here renders — there "
        "is no "
        "project for the preview to open. To build an app call `tovik_create_project`; to continue an "
        "existing one "
        "call `tovik_open_project`.";
  return {"wrote " + resolved.path + notice, false};
}

AgentToolInvocationResult listDirectoryHostTool(const std::string& root, const base::Json& args) {
  const std::string folder = hostPathInsideRoot(root, hostTextArgument(args, "path", "."));
  std::vector<std::string> names;
  for (const base::DirectoryEntry& entry : base::listDirectory(folder))
    names.push_back(base::fileName(entry.path));
  std::sort(names.begin(), names.end());
  return {joinedNames(names, "\n"), false};
}

}  // namespace tovik::editor
