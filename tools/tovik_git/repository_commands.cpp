/*
 * Gathers what a repository would have git run: command-valued settings of its own configuration,
 * those in its config.worktree, and its executable hooks. `repositoryCommands` joins the three
 * into one list, which `commandsJson` turns into data and `refuseUntrusted` into an error.
 * `folderTrusted` is a separate test on resolved paths and reads no repository. An empty list
 * means nothing was found to name, so a setting that `namesCommand` does not know goes unlisted.
 */
#include "tools/tovik_git/repository_commands.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>

#include "tools/tovik_git/engine_error.h"

namespace tovik_git {
namespace {

namespace fs = std::filesystem;

std::string lowered(std::string text) {
  // The parameter is unsigned char because tolower is undefined for negative values, which a plain
  // char can hold for non-ASCII bytes.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// "section.<anything>.key" for the given section and key.
bool subsectionKey(const std::string& name, const std::string& section, const std::string& key) {
  const std::string head = section + ".";
  const std::string tail = "." + key;
  // The strict size test demands a non-empty middle and keeps head and tail from sharing a dot:
  // "filter.lfs.clean" (16 > 7 + 6) passes, "filter.clean" (12) does not.
  return name.size() > head.size() + tail.size() && name.starts_with(head) && name.ends_with(tail);
}

bool isBoolean(const char* value) {
  int parsed = 0;
  // A null value is a key written without "=", which git reads as true. The failed parse of a
  // non-boolean leaves an error in libgit2, hence the clearing below.
  const bool boolean = value == nullptr || git_config_parse_bool(&parsed, value) == 0;
  git_error_clear();
  return boolean;
}

// Settings whose value is a command git runs (or, for core.hooksPath, a folder of them).
bool namesCommand(const std::string& name, const char* value) {
  // Spelled in lower case because the caller lowers the name before matching; an entry with a
  // capital here would never match.
  static const char* const exact[] = {"core.sshcommand", "core.gitproxy",       "core.askpass",
                                      "core.editor",     "sequence.editor",     "diff.external",
                                      "gpg.program",     "credential.helper",   "core.alternaterefscommand",
                                      "core.hookspath",  "uploadpack.packobjectshook"};
  for (const char* known : exact)
    if (name == known) return value != nullptr && *value != '\0';
  // These hold either a switch or a command.
  if (name == "core.fsmonitor" || name == "core.pager" || name.starts_with("pager.")) return !isBoolean(value);
  if (subsectionKey(name, "filter", "clean") || subsectionKey(name, "filter", "smudge") ||
      subsectionKey(name, "filter", "process") || subsectionKey(name, "diff", "command") ||
      subsectionKey(name, "diff", "textconv") || subsectionKey(name, "merge", "driver") ||
      subsectionKey(name, "credential", "helper") || subsectionKey(name, "gpg", "program") ||
      subsectionKey(name, "remote", "uploadpack") || subsectionKey(name, "remote", "receivepack") ||
      subsectionKey(name, "hook", "command") || subsectionKey(name, "mergetool", "cmd") ||
      subsectionKey(name, "difftool", "cmd"))
    return value != nullptr && *value != '\0';
  // Only a leading "!" makes this a command; other values, such as "rebase", choose a built-in way
  // of updating.
  if (subsectionKey(name, "submodule", "update")) return value != nullptr && *value == '!';
  return false;
}

bool repositoryLevel(git_config_level_t level) { return level == GIT_CONFIG_LEVEL_LOCAL; }

// The repository's hooks folder: its own core.hooksPath, else .git/hooks unless the person's own
// configuration points every repository elsewhere.
std::optional<fs::path> hooksFolder(git_repository* repo, git_config* config) {
  // The lookup gives the entry of the highest-priority level, so a local core.hooksPath wins over
  // the person's own. A relative one is resolved against the working tree, or left as it is when
  // the repository is bare.
  git_config_entry* entry = nullptr;
  if (config != nullptr && git_config_get_entry(&entry, config, "core.hooksPath") == 0) {
    const bool own = repositoryLevel(entry->level);
    const std::string value = entry->value != nullptr ? entry->value : "";
    git_config_entry_free(entry);
    if (!own) return std::nullopt;
    const char* workdir = git_repository_workdir(repo);
    const fs::path folder(value);
    return folder.is_absolute() || workdir == nullptr ? folder : fs::path(workdir) / folder;
  }
  git_error_clear();
  // The common folder, not the worktree's own git folder, because linked worktrees share one set
  // of hooks.
  return fs::path(git_repository_commondir(repo)) / "hooks";
}

void addHooks(const fs::path& folder, std::vector<RepositoryCommand>& out) {
  std::error_code error;
  std::vector<fs::path> hooks;
  // A folder that cannot be opened sets `error` and gives an empty range, so a missing hooks
  // folder simply adds nothing.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    const fs::path& path = entry.path();
    if (path.extension() == ".sample") continue;
    struct stat info {};
    // stat follows symbolic links, so a link to an executable file counts as a hook.
    if (stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0)
      hooks.push_back(path);
  }
  // Directory order is unspecified; sorting gives the same list on each call.
  std::sort(hooks.begin(), hooks.end());
  for (const fs::path& hook : hooks) out.push_back({"hook " + hook.filename().string(), hook.string()});
}

std::string realFolder(const std::string& path) {
  std::error_code error;
  const fs::path real = fs::weakly_canonical(fs::absolute(path, error), error);
  std::string text = error ? path : real.string();
  while (text.size() > 1 && text.back() == '/') text.pop_back();
  return text;
}

}  // namespace

namespace {

// The entries of `config` that name a command; with `ownOnly`, of the repository's own files.
void addNamedCommands(git_config* config, bool ownOnly, std::vector<RepositoryCommand>& out) {
  git_config_iterator* rawIterator = nullptr;
  if (git_config_iterator_new(&rawIterator, config) == 0) {
    ConfigIterPtr iterator(rawIterator);
    git_config_entry* entry = nullptr;
    // Entries of an included file carry the level of the file that includes it.
    while (git_config_next(&entry, iterator.get()) == 0) {
      if (ownOnly && !repositoryLevel(entry->level)) continue;
      const std::string name = lowered(entry->name);
      // `namesCommand` returns false for every null value, which is what makes building a string
      // from `entry->value` valid here. The name is reported as libgit2 gives it, not lowered.
      if (namesCommand(name, entry->value)) out.push_back({entry->name, entry->value});
    }
  }
  git_error_clear();
}

// The worktree's own settings, which this library does not read and git does.
void addWorktreeCommands(git_repository* repo, std::vector<RepositoryCommand>& out) {
  const fs::path file = fs::path(git_repository_path(repo)) / "config.worktree";
  std::error_code error;
  if (!fs::exists(file, error)) return;
  git_config* raw = nullptr;
  // A file that exists but cannot be read as configuration is listed itself, so the result is not
  // empty and callers still treat the repository as one that names commands.
  if (git_config_open_ondisk(&raw, file.c_str()) < 0) {
    git_error_clear();
    out.push_back({"config.worktree", file.string()});
    return;
  }
  ConfigPtr config(raw);
  // The file was opened by itself, so everything in it belongs to the repository and no filter by
  // level is needed.
  addNamedCommands(config.get(), false, out);
}

}  // namespace

std::vector<RepositoryCommand> repositoryCommands(git_repository* repo) {
  std::vector<RepositoryCommand> out;
  git_config* raw = nullptr;
  if (git_repository_config_snapshot(&raw, repo) < 0) {
    git_error_clear();
    return out;
  }
  ConfigPtr config(raw);
  addNamedCommands(config.get(), true, out);
  addWorktreeCommands(repo, out);
  if (const std::optional<fs::path> hooks = hooksFolder(repo, config.get())) addHooks(*hooks, out);
  return out;
}

std::vector<RepositoryCommand> repositoryCommandsFrom(const std::string& folder) {
  git_repository* raw = nullptr;
  if (git_repository_open_ext(&raw, folder.c_str(), 0, nullptr) < 0) {
    git_error_clear();
    return {};
  }
  RepoPtr repo(raw);
  return repositoryCommands(repo.get());
}

bool folderTrusted(const EngineConfig& config, const std::string& folder) {
  const std::string real = realFolder(folder);
  for (const std::string& trusted : config.trustedFolders) {
    const std::string root = realFolder(trusted);
    // An empty root is a prefix of every path, and the separator test below would then look at the
    // leading "/", matching every absolute folder.
    if (root.empty()) continue;
    // The character after the prefix must be a separator: with root "/work/app", "/work/app/src"
    // matches, while "/work/app2" has "2" at index 9 and does not. The root "/" already ends in
    // its separator, so it is let through separately.
    if (real == root || (real.starts_with(root) && (root == "/" || real[root.size()] == '/'))) return true;
  }
  return false;
}

Json commandsJson(const std::vector<RepositoryCommand>& commands) {
  Json list = Json::array();
  for (const RepositoryCommand& command : commands)
    list.push_back(Json{{"setting", command.setting}, {"command", command.command}});
  return list;
}

// The message joins the commands as "setting = command; setting = command" for a person to read,
// and the error's data carries the same list in structured form.
void refuseUntrusted(const std::vector<RepositoryCommand>& commands) {
  std::string named;
  for (const RepositoryCommand& command : commands)
    named += (named.empty() ? "" : "; ") + command.setting + " = " + command.command;
  throw EngineError("unsupported_op",
                    "this project asks git to run its own commands, which run only once the person trusts the "
                    "project: " + named,
                    {{"reason", "untrusted"}, {"commands", commandsJson(commands)}});
}

std::vector<std::string> untrustedOverrides() {
  // Each "-c" takes the element after it, so the pairs must stay together and come before git's
  // subcommand. Values given this way win over those in configuration files. /dev/null is not a
  // folder, so git finds no hooks in it.
  return {"-c", "core.fsmonitor=false", "-c", "core.hooksPath=/dev/null", "-c", "protocol.ext.allow=never",
          "-c", "core.pager=cat"};
}

}  // namespace tovik_git
