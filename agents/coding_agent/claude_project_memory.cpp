/*
 * Prepares a project folder, and the user's home, for sessions of the command-line agent. The text
 * functions build the content of the rule files, the shell command that starts the editor and the
 * sub-agent definition, and writeIfChanged puts files on disk. installProjectMemory ties them
 * together: it picks the mode from marker files in the folder, writes the rule file, merges the
 * server configuration and then the settings, and finally writes or removes the sub-agent file.
 * The user-wide rule file is installed separately and does not depend on a project. No state is
 * kept between calls; everything is worked out again from the folder and the arguments.
 */
#include "agents/coding_agent/claude_project_memory.h"

#include <unistd.h>

#include <climits>
#include <cstdlib>

#include "agents/coding_agent/claude_settings_files.h"
#include "base/files/file_system.h"
#include "base/files/root_path.h"

namespace tovik::agents {
namespace {

// Linux exposes the running binary as the link /proc/self/exe. When it cannot be read, the result
// is a bare program name, which a shell then looks up in PATH.
std::string runningExecutable() {
  char path[PATH_MAX];
  // readlink does not add a terminating zero, so the string below is built from the returned
  // length. That length is -1 on failure, which the test for zero or less also catches.
  const ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length <= 0) return "tovik_studio";
  return std::string(path, static_cast<std::size_t>(length));
}

// A missing file and an empty file both give an empty string here. A caller that must tell them
// apart has to test isFile itself, as installProjectMemory does for the settings.
std::string readIfPresent(const std::string& path) {
  if (!base::isFile(path)) return {};
  return base::readFile(path);
}

// Goes into the rule file for every mode, ahead of the mode's own section. The raw string is
// copied byte for byte, line breaks included, so any edit here changes the generated file and
// makes the next install rewrite it. The text must not contain a closing parenthesis directly
// followed by a double quote, because that ends the literal. The block name `[TOVIK editor
// context]` and the heading "Attached files" must stay the same as the wording ClaudePromptBuilder
// produces, or these rules point at nothing.
constexpr const char* kCommonBody = R"(You are the assistant built into the TOVIK IDE, an editor for apps and layouts written in `.tovik` files: indentation-based element trees whose grammar `mcp__tovik-editor__tovik_schema` gives. Through the editor tools you see what the user sees (live preview, selection, element sizes, panels, open files) and you drive the IDE (edit `.tovik`, change live state, move panels, navigate to code, preview at any device size). Look with the tools first, then act. You are not a generic shell agent.

The editor tools are the only way to see or change the running editor and its live preview: there is no HTTP endpoint, no localhost port and no command-line tool for it, and shell commands or file reads cannot reach the live preview. When a tool seems missing, retry the tool call instead of falling back to the shell.

Name every editor tool in full: the tools are deferred and a shortened name cannot be resolved; the prefix alone is not a tool.

Rules:
- A turn that ends with a `[TOVIK editor context]` block carries an authoritative snapshot of the selection and open files. Act on it; do not call `mcp__tovik-editor__tovik_inspect_state` or `mcp__tovik-editor__tovik_get_active_editor` just to learn the selection; go straight to the named `file:line`.
- Read the files listed under "Attached files" before answering (images visually). Their paths lie outside the project: add a file you use with `mcp__tovik-editor__tovik_add_asset` first and reference the path it returns.
- Before the first edit of a file in a session, call the built-in `Read` tool on that path; reading through the editor tools does not count.
- After the last edit of a change (not after each edit) run `mcp__tovik-editor__tovik_diagnostics` with `fix: true`. It covers every `.tovik` file, the live render, the rendered frame and project advice, repairs what is deterministic and lists the rest: address everything under `unresolved`, confirm `ambiguous` fixes, review route advice. Prefer one multi-edit over many small edits.
- `mcp__tovik-editor__tovik_analyze` with a `path` gives a file's element outline with line numbers, reactive variables, macros and imports, for changes that cannot be made blind; it is not a check.
- The analyzer reads the file, the diagnostics also the frame. An empty list means clean; a refusal (no live editor, no screen facts) means nobody looked and the task may not be reported done. Fix the findings your change introduced before you say done.
- There is no undo tool: undo by applying the inverse edit and validating.
- Clean white space and indentation with `mcp__tovik-editor__tovik_format`.
- Look up elements and parameters you are not sure of with `mcp__tovik-editor__tovik_schema` (one name, or several at once with `names`, preferred) before guessing, and suggest the closest match for a name you do not know; this holds for paint primitives and data generators too.
- Ask the `tovik-knowledge` sub-agent (your Task or Agent tool) about the Tovik language, records, graphics, websites, brand kits, the manifest and locales before writing markup; wait for its answer in the same turn and never run it in the background. A name the schema tool does not know is the moment to ask it.
- To ask the person, call `mcp__tovik-editor__tovik_ask_user` and end your turn; put all questions in one call (several entries in `questions`), with `options` for choices. Plain prose is fine for a single open question. Ask only what you cannot find out, and stop after asking. The schema tool answers what an element accepts, the knowledge sub-agent how a thing is done; the auto-loaded skills `tovik-editor` and `tovik-validate` are instructions for tools, not knowledge.
- When reproducing a design, page or site, reproduce its behaviour too (entrances on scroll, counters, moving ribbons, pointer responses, header changes); leaving motion out is the owner's decision, not yours.
- Before writing down why something does not work, reduce it to the smallest markup that shows it and check that; when you cannot, write "I could not work out why" and name what you tried.
)";

// Used when modeForWorkspace answers "app". The context block it tells the agent to trust is the
// one ClaudePromptBuilder appends to a message, with its lines for the preview selection, the code
// selection and the active tab.
constexpr const char* kAppSection = R"(## Live project

You operate a live project in the editor. How and when to use the editor tools (inspect and set state, screenshots, element bounds, highlight, tabs and panels, preview device, the validate-and-preview loop) is in the auto-loaded `tovik-editor` skill. Trust the context block for the selection and the open file. For the global look (colours, fonts, theme, spacing) prefer a brand kit over editing single files: `mcp__tovik-editor__tovik_list_brand_kits`, `mcp__tovik-editor__tovik_create_brand_kit` with a name, then `mcp__tovik-editor__tovik_apply_brand_kit` with an id.
)";

// Used for "brandkit". It follows the common rules in the file and narrows them: the code, preview
// and editor-control tools described there are declared not to apply.
constexpr const char* kBrandkitSection = R"(## Brand kit

You edit a brand kit from the kit contents in the attached context; there is no separate fetch tool. The code, preview and editor-control tools do not apply. The structure of a kit and how applying it materialises into a project is in the auto-loaded `tovik-brandkit` skill.
)";

// Used for "home", and also for any mode string memoryFile does not know. Its test for a project,
// the presence of `project.json`, is the same one modeForWorkspace makes, so the text and the
// chosen mode agree on what counts as a project.
constexpr const char* kHomeSection = R"(## Home conversation

First decide the intent of a request:
- Ordinary work is the default (a question, a handed-over file, a picture to generate, something to think through): do it in this conversation's own folder, where the attachments already are and where the file, shell and `mcp__tovik-editor__tovik_generate_image` tools act, without creating or offering a project.
- A new app or screen in an empty scratch folder (no `project.json`): write no files and create no project yet. Call `mcp__tovik-editor__tovik_list_templates`, propose a short plan and ask only the still-open items of the checklist (screens, data source and record fields, content, charts, theme, extras; at least screens, data and theme must be known), then wait for the user. After confirmation resolve concrete syntax for every named component into the plan (schema lookups for registry elements; chart macros of the `tovik-graphics` skill are copied into the project, since the skills folder cannot be imported), and only then call `mcp__tovik-editor__tovik_create_project` with `template`, `name`, `slug` (a short English snake-case folder id) and `plan`, never in the turn that first proposed the plan.
- Find an existing project with `mcp__tovik-editor__tovik_find_projects` and open it with `mcp__tovik-editor__tovik_open_project` (a `path`), or download it with `mcp__tovik-editor__tovik_download_project` (a `remoteProjectId`) when the row says `cloud`. Projects are matched by folder, kind, site domains and git remote, since a project has no name of its own.
- A folder without `project.json` is not a project: markup written there renders nowhere and the diagnostics tool reports that nobody looked. Ordinary files are fine there.
- Inside an opened project, work with the tools and keep your own plan.
)";

}  // namespace

// The order of the tests decides: a folder holding both `brandkit.json` and `project.json` is
// "brandkit". An empty folder name has to be caught first, because the paths built below would
// otherwise point at the file system root, as in "/project.json".
std::string modeForWorkspace(const std::string& folder) {
  if (folder.empty()) return "home";
  if (base::pathExists(folder + "/brandkit.json")) return "brandkit";
  if (base::pathExists(folder + "/project.json")) return "app";
  return "home";
}

// Inside POSIX single quotes every character is literal except the single quote itself, so that is
// the only one needing treatment. Empty text gives '' and so still counts as one argument.
std::string shellSingleQuoted(const std::string& text) {
  std::string quoted = "'";
  for (char c : text) {
    if (c == '\'') {
      // Closes the quoted part, adds an escaped quote and opens a new quoted part. The text it's
      // becomes 'it'\''s', which the shell joins back into one word.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  return quoted + "'";
}

// The folder is inserted as given, so a relative one is resolved against the directory of the
// shell that runs the line, not against the editor's.
std::string launchEditorCommand(const std::string& folder, const std::string& executable) {
  return shellSingleQuoted(executable) + " --open " + shellSingleQuoted(folder);
}

std::string launchEditorCommandForThisBuild(const std::string& folder) {
  return launchEditorCommand(folder, runningExecutable());
}

// Joins header, common rules, mode section and revival text in that order. The revival text has to
// stay at the end, because the header sends the reader to "the last section of this file". The
// result depends only on the arguments, which lets writeIfChanged leave the file alone when
// nothing has changed.
std::string memoryFile(const std::string& mode, const std::string& revival) {
  const std::string header =
      "<!--\n"
      "  Written by the TOVIK editor. Edits here are overwritten when the editor\n"
      "  starts the agent again. Your own instructions belong in CLAUDE.md, which is\n"
      "  loaded alongside this file and left alone.\n"
      "-->\n"
      "# TOVIK editor session\n\n"
      "These rules describe the tools of a Tovik project open in the TOVIK editor. When the "
      "`mcp__tovik-editor__*` tools are not available, no editor is running this session and none of the tool "
      "guidance below applies; the last section of this file tells how to start the editor for this directory.\n";
  // Any mode other than "app" and "brandkit" falls through to the home section, so an unknown
  // value still gives a complete file.
  const char* section = mode == "app" ? kAppSection : mode == "brandkit" ? kBrandkitSection : kHomeSection;
  // Each piece already ends with a line break, so the added one makes the blank line that Markdown
  // needs before the next heading.
  return header + "\n" + std::string(kCommonBody) + "\n" + section + "\n" + revival;
}

// The command lands inside a fenced block indented by three spaces, which keeps it part of list
// item 1. Only its first line gets that indentation, so the command should be a single line.
std::string revivalSection(const std::string& launchCommand) {
  return "## No editor tools in this session\n\n"
         "The editor tools reach a running editor. Without them no editor runs this session, and they will not "
         "appear by themselves: the agent program connects its MCP servers once, at start. Retrying only spends the "
         "turn.\n\n"
         "What works, said in one message to the person:\n"
         "1. Start the editor on this directory (you may run this yourself):\n"
         "   ```\n   " +
         launchCommand +
         "\n   ```\n"
         "2. Ask the person to run `/mcp reconnect tovik-editor`. When the answer is that no server has that name, "
         "this directory had no `.mcp.json` when the session started; the editor has written one now, and `claude` "
         "must be restarted to read it.\n\n"
         "Until then work as an ordinary coding agent on this directory's files and say plainly that the live "
         "editor is out of reach.\n";
}

// This file is installed per user rather than per project, so its text has to limit itself to
// Tovik directories. For the same reason no real folder is known here: a placeholder goes through
// launchEditorCommand and comes out quoted, as in '/opt/tovik' --open '<ABSOLUTE DIR>'.
std::string userRuleFile(const std::string& executable) {
  return "<!--\n"
         "  Written by the TOVIK editor. Edits here are overwritten when it updates.\n"
         "-->\n"
         "# TOVIK projects\n\n"
         "This applies only to a directory that holds a `project.json` or `.tovik` files; ignore it everywhere "
         "else. Such a directory is a Tovik project that the TOVIK editor on this machine can open, and the editor "
         "is what gives a session the `mcp__tovik-editor__*` tools.\n\n"
         "In such a directory without those tools, say in one message to the person:\n"
         "1. Start the editor on the directory:\n"
         "   ```\n   " +
         launchEditorCommand("<ABSOLUTE DIR>", executable) +
         "\n   ```\n"
         "2. Run `/mcp reconnect tovik-editor`; when it finds no server of that name, restart `claude`.\n\n"
         "Do not retry the tools.\n";
}

// Builds a sub-agent definition: YAML front matter, then the instructions. The front matter must
// begin at the first byte, so the "Written by the TOVIK editor" notice of the rule files cannot be
// put on top. The name has to match the `tovik-knowledge` that the common rules tell the agent to
// ask.
std::string knowledgeAgentFile() {
  const std::string prefix = "mcp__tovik-editor__";
  std::string tools;
  // These are the only tools the sub-agent is given. The instructions below refer to the same six
  // by full or short name, so a renamed tool has to be changed in both places.
  for (const char* tool : {"tovik_knowledge_begin", "tovik_knowledge_outline", "tovik_knowledge_grep",
                           "tovik_knowledge_read", "tovik_knowledge_answer", "tovik_knowledge_not_found"}) {
    // The separator is added only once something is in the list, so two tools a and b give "a, b"
    // with no comma at either end.
    if (!tools.empty()) tools += ", ";
    tools += prefix + tool;
  }
  // The description is a folded YAML scalar: its indented lines are joined with spaces, and a line
  // without the indentation would end it and be read as a new key.
  return "---\n"
         "name: tovik-knowledge\n"
         "description: >-\n"
         "  Answers questions about Tovik (the format, the editor, the project's own documentation) from the\n"
         "  documentation itself, every statement quoted from a named section. Use it before writing markup you\n"
         "  are unsure of, and for questions about how something is done rather than what an element accepts.\n"
         "model: haiku\n"
         "maxTurns: 24\n"
         "tools: " +
         tools +
         "\n---\n\n"
         "Answer only from the project's documentation. Open the question with " + prefix +
         "tovik_knowledge_begin, which returns a ticket that every later call must carry; a call without it is "
         "refused. Search with outline, grep and read. Read every section you need in one read call (it takes "
         "`paths`): each further request costs far more than the reading. Quote only sections this question "
         "actually read; the server checks. Finish with exactly one tool call: answer (each statement with "
         "document, section and a word-for-word quote) or not_found (a clean finish when the documentation is "
         "silent). An answer written as plain text is discarded. When the call is accepted, report exactly what "
         "it accepted, adding nothing and not softening a not_found.\n";
}

// False means the content was already there, not that writing failed. The comparison covers the
// whole content, so a single differing byte causes a full rewrite.
bool writeIfChanged(const std::string& path, const std::string& content) {
  if (base::isFile(path) && base::readFile(path) == content) return false;
  // The path must contain a slash, since everything before the last one is created as folders:
  // "/p/.claude/rules/a.md" creates "/p/.claude/rules". This has to come before the write, which
  // needs an existing folder.
  base::makeDirectories(path.substr(0, path.rfind('/')));
  base::writeFileAtomically(path, content);
  return true;
}

void installUserMemory(const std::string& executable, const std::string& homeFolder) {
  (void)writeIfChanged(homeFolder + "/.claude/rules/tovik-editor.md", userRuleFile(executable));
}

void installUserMemoryForThisBuild() {
  const char* profile = std::getenv("USERPROFILE");
  // A variable that is set but empty is treated like one that is not set. The null test comes
  // first because getenv returns null for an unknown name, and that must not be dereferenced.
  if (!profile || !*profile) profile = std::getenv("HOME");
  if (!profile || !*profile) return;
  installUserMemory(runningExecutable(), profile);
}

// Gives, for example, "ProjectMemory(app in /work/shop +knowledge)". The warning is not part of
// it, so a caller that wants to show it has to read the field.
std::string ProjectMemory::toString() const {
  return "ProjectMemory(" + mode + " in " + folder + (knowledgeInstalled ? " +knowledge" : "") + ")";
}

// Paths are resolved one at a time, just before their file is handled. When a later one is
// refused, the files before it have therefore already been written.
ProjectMemory installProjectMemory(const std::string& folder, const std::optional<std::string>& sseUrl) {
  ProjectMemory memory;
  memory.folder = folder;
  // Read from disk on each call, so a folder that has gained a `project.json` since the last start
  // changes from "home" to "app" and gets the other section.
  memory.mode = modeForWorkspace(folder);
  // Each file is reached inside the project's real folder: a `.claude` (or a file in it) that is
  // a link out is refused, never read, written or removed through.
  const auto inside = [&folder](std::string_view relative) {
    return base::resolveInsideRoot(folder, relative);
  };
  (void)writeIfChanged(inside(".claude/rules/tovik-ide.md"),
                       memoryFile(memory.mode, revivalSection(launchEditorCommandForThisBuild(folder))));
  const std::string mcpPath = inside(".mcp.json");
  // Keeps "no such file" apart from "an empty file", which both would be an empty string
  // otherwise. The merge receives that difference as an empty optional.
  const std::optional<std::string> current =
      base::isFile(mcpPath) ? std::optional<std::string>(base::readFile(mcpPath)) : std::nullopt;
  // The merge only computes. Its warning is passed on in either case, while a result without text
  // means that neither `.mcp.json` nor the settings are written.
  const ProjectMcpConfigEdit edit = mergeProjectMcpConfig(current, sseUrl);
  memory.warning = edit.warning;
  if (edit.text) {
    (void)writeIfChanged(mcpPath, *edit.text);
    // Resolved only inside this branch, so the settings path is not looked at when there is no new
    // server configuration.
    const std::string settingsPath = inside(".claude/settings.local.json");
    const std::optional<std::string> settings =
        base::isFile(settingsPath) ? std::optional<std::string>(readIfPresent(settingsPath)) : std::nullopt;
    // An empty result leaves the settings file as it is. The name must equal the server part of
    // the `mcp__tovik-editor__` prefix used throughout the rules.
    if (const std::optional<std::string> merged = mergeEnabledMcpServers(settings, {"tovik-editor"})) {
      (void)writeIfChanged(settingsPath, *merged);
    }
  }
  const std::string knowledgePath = inside(".claude/agents/tovik-knowledge.md");
  // The sub-agent has nothing but tools of the editor's server, so its file exists only while
  // there is a URL for that server. Without one, a file from an earlier start is removed.
  if (sseUrl) {
    (void)writeIfChanged(knowledgePath, knowledgeAgentFile());
    // Set even when writeIfChanged wrote nothing, since that means the same definition was already
    // in place.
    memory.knowledgeInstalled = true;
  } else if (base::pathExists(knowledgePath)) {
    (void)base::removePath(knowledgePath);
  }
  return memory;
}

}  // namespace tovik::agents
