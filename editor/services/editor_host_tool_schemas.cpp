/*
 * Builds the list of tools offered to in-process agents as plain JSON, with no state and no code
 * that runs a tool. A single helper turns a name, a description and rows of parameters into a
 * "function" entry, and the public function calls it once per tool and appends the result. The
 * descriptions are part of the behaviour: an agent picks a tool and fills in its arguments from
 * these texts, so limits and refusals are spelled out there.
 */
#include "editor/services/editor_host_tool_schemas.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "base/json/json.h"

namespace tovik::editor {
namespace {

// One parameter row. The pointers are not owned, which suits the string literals used below.
struct Property {
  const char* name;
  const char* type;
  const char* description;
};

// For `read_file` this gives three entries under "properties" and "required": ["path"], so
// `offset` and `limit` may be left out.
base::Json toolSchema(const char* name, const char* description, std::initializer_list<Property> properties,
                      std::vector<std::string> required) {
  // Made an object up front, so a tool without parameters, such as `capture_preview`, still gets
  // an empty "properties" object.
  base::Json props = base::Json::object();
  for (const Property& property : properties)
    props[property.name] = {{"type", property.type}, {"description", property.description}};
  base::Json parameters = {{"type", "object"}, {"properties", std::move(props)}};
  // With nothing required the key is left out altogether instead of holding an empty list.
  if (!required.empty()) parameters["required"] = std::move(required);
  return {
      {"type", "function"},
      {"function", {{"name", name}, {"description", description}, {"parameters", std::move(parameters)}}}};
}

// Shared by the read, edit and write tools, so that all three describe the same kind of path.
constexpr const char* kPathInProject = "File path relative to the project root.";

}  // namespace

base::Json editorHostToolSchemas() {
  base::Json list = base::Json::array();
  list.push_back(toolSchema(
      "read_file",
      "Read a UTF-8 text file from the open project, with line numbers. Path is relative to the project "
      "root. "
      "Pass `offset`/`limit` to read only a window — after `tovik_locate` gives you a line, read around it "
      "instead of pulling in the whole file.",
      {{"path", "string", kPathInProject},
       {"offset", "integer", "First line to read (1-based). Omit to start at the top."},
       {"limit", "integer", "How many lines to read. Omit to read to the end."}},
      {"path"}));
  // `replace_all` is not in the required list: a call without it asks for exactly one match.
  // `new_string` is required even when the text is to be deleted, and is then empty.
  list.push_back(toolSchema(
      "edit_file",
      "Change part of an existing file by replacing an exact string — the way to make a small edit. Prefer "
      "this over `write_file`: it costs a couple of lines instead of the whole file. `old_string` must match "
      "the file byte-for-byte (indentation included) and be unique, or the edit is refused; include "
      "surrounding lines to disambiguate, or pass `replace_all`.",
      {{"path", "string", kPathInProject},
       {"old_string", "string", "The exact text to replace (verbatim, with indentation)."},
       {"new_string", "string", "The replacement text."},
       {"replace_all", "boolean", "Replace every occurrence instead of requiring one."}},
      {"path", "old_string", "new_string"}));
  list.push_back(toolSchema(
      "write_file",
      "Write a UTF-8 TEXT file in the open project — use for NEW files or a full rewrite. To change part of "
      "an "
      "existing file use `edit_file` instead. Never a picture, a PDF or any other binary: the content is "
      "written as text and the file is corrupted with no error at all — use `tovik_add_asset` for those.",
      {{"path", "string", kPathInProject}, {"content", "string", "Full new file contents."}},
      {"path", "content"}));
  // `path` is optional here, so its default has to be told in the description.
  list.push_back(
      toolSchema("list_directory", "List entries of a directory in the open project.",
                 {{"path", "string", "Directory path relative to the project root (default \".\")."}}, {}));
  // The studio runs on a POSIX system: the command goes to /bin/sh, not to a Windows console.
  list.push_back(toolSchema(
      "run_shell",
      "Run a shell command in the open project root and return its combined stdout/stderr. The shell is "
      "POSIX "
      "`/bin/sh` — write `ls`, `cat`, `grep`, and paths with forward slashes. The command runs as a shell "
      "script, so quoting, pipes, `$VAR` expansion and `&&` work as in any sh script. A command that runs "
      "longer than 300 seconds is stopped, and output beyond 1 MiB is cut off.",
      {{"command", "string", "The command line to execute, in POSIX `sh` syntax."}}, {"command"}));
  list.push_back(toolSchema(
      "capture_preview",
      "Capture the live preview as an image and return its file path (for visual inspection).", {}, {}));
  return list;
}

}  // namespace tovik::editor
