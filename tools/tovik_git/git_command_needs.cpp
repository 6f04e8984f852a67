/*
 * Works out, from the configuration, hooks, attribute files and index, which operations have to go
 * through the git command. readGitCommandNeeds takes one configuration snapshot and hands it to
 * the checks, where the first match names the need; a status need carries over to commit, and a
 * commit need to the working tree. gitCommandNeedInputs lists the paths those checks depend on, so
 * a check that reads another file must add it there, or a cache built on that list keeps an old
 * answer. throughGitCommand then turns a need into true, false or a thrown refusal.
 */
#include "tools/tovik_git/git_command_needs.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "tools/tovik_git/engine_error.h"
#include "tools/tovik_git/git_command.h"

namespace tovik_git {
namespace {

namespace fs = std::filesystem;

// The hooks `git commit` runs, in the order it runs them.
constexpr const char* kCommitHooks[] = {"pre-commit", "prepare-commit-msg", "commit-msg", "post-commit",
                                        "reference-transaction", "post-index-change"};
// The further hooks a checkout, a merge, a rebase or a pull runs.
constexpr const char* kWorktreeHooks[] = {"pre-merge-commit", "post-merge", "post-checkout", "pre-rebase",
                                          "post-rewrite"};

// A snapshot keeps its values while the file is rewritten, so all checks of one reading agree. The
// helpers below take the null of a failure as a configuration with nothing set.
ConfigPtr configOf(git_repository* repo) {
  git_config* raw = nullptr;
  if (git_repository_config_snapshot(&raw, repo) < 0) {
    git_error_clear();
    return nullptr;
  }
  return ConfigPtr(raw);
}

// An unset name, a value that is no boolean and a null configuration all give false. The error is
// cleared so that an ordinary unset name does not linger as libgit2's last error.
bool configTrue(git_config* config, const char* name) {
  int value = 0;
  const bool set = config != nullptr && git_config_get_bool(&value, config, name) == 0;
  git_error_clear();
  return set && value != 0;
}

// With isPath libgit2 expands a leading "~/", which a plain string read leaves as it stands.
std::optional<std::string> configText(git_config* config, const char* name, bool isPath = false) {
  if (config == nullptr) return std::nullopt;
  GitBuf buffer;
  const int found = isPath ? git_config_get_path(&buffer.value, config, name)
                           : git_config_get_string_buf(&buffer.value, config, name);
  git_error_clear();
  if (found < 0) return std::nullopt;
  return std::string(buffer.value.ptr, buffer.value.size);
}

// A file that is missing or cannot be opened reads as empty text, so callers pass paths without
// testing them first.
std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The sides of a filter driver: what a file passes through on its way in (status, commit) and on
// its way out (checkout). A long-running `process` serves both; a `required` driver with neither
// command makes git fail where libgit2 would pass the bytes through.
constexpr const char* kCleanSide = "^filter\\..+\\.(clean|process|required)$";
constexpr const char* kSmudgeSide = "^filter\\..+\\.(smudge|process|required)$";

// Names of the filter drivers the configuration gives a side ("lfs" of filter.lfs.clean).
std::vector<std::string> filterDrivers(git_config* config, const char* side) {
  std::vector<std::string> names;
  if (config == nullptr) return names;
  git_config_iterator* raw = nullptr;
  if (git_config_iterator_glob_new(&raw, config, side) < 0) {
    git_error_clear();
    return names;
  }
  ConfigIterPtr iterator(raw);
  git_config_entry* entry = nullptr;
  while (git_config_next(&entry, iterator.get()) == 0) {
    const std::string key = entry->name;
    // The name starts after the seven characters of "filter." and ends at the last dot, as it may
    // hold dots itself: "filter.my.tool.clean" has its last dot at 14, so 14 - 7 = 7 characters
    // give "my.tool".
    const std::string name = key.substr(7, key.rfind('.') - 7);
    // A driver with both a clean and a process command comes up twice and is kept once.
    if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  git_error_clear();
  return names;
}

// Looks for "filter=<driver>" as a whole word: for "lfs", neither "filter=lfs2" nor "-filter=lfs"
// counts. Patterns are not matched against files, so a line whose pattern fits no file still
// counts and leans towards git.
bool namesFilter(const std::string& attributes, const std::string& driver) {
  const std::string word = "filter=" + driver;
  for (std::size_t at = attributes.find(word); at != std::string::npos; at = attributes.find(word, at + 1)) {
    const std::size_t end = at + word.size();
    // The cast matters because isspace is undefined for negative char values, which bytes of
    // non-ASCII text can be.
    const bool starts = at == 0 || std::isspace(static_cast<unsigned char>(attributes[at - 1]));
    const bool ends = end == attributes.size() || std::isspace(static_cast<unsigned char>(attributes[end]));
    if (starts && ends) return true;
  }
  return false;
}

// The attribute files git reads for this working tree: the user's, the repository's own, and each
// tracked or top-level .gitattributes.
std::vector<fs::path> attributeFiles(git_repository* repo, git_config* config) {
  // Needs a repository with a working tree: a bare one has a null workdir, which a path cannot be
  // built from. Callers test for bare first.
  const fs::path root = git_repository_workdir(repo);
  std::vector<fs::path> files = {root / ".gitattributes",
                                 fs::path(git_repository_commondir(repo)) / "info" / "attributes"};
  // Only one user file applies: core.attributesFile replaces the default, and an empty
  // XDG_CONFIG_HOME counts as unset and falls back to HOME.
  if (auto own = configText(config, "core.attributesFile", true)) {
    files.emplace_back(*own);
  } else if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg != nullptr && *xdg != '\0') {
    files.emplace_back(fs::path(xdg) / "git" / "attributes");
  } else if (const char* home = std::getenv("HOME"); home != nullptr) {
    files.emplace_back(fs::path(home) / ".config" / "git" / "attributes");
  }
  git_index* raw = nullptr;
  if (git_repository_index(&raw, repo) == 0) {
    IndexPtr index(raw);
    // The leading slash limits the match to files in subfolders, such as "src/.gitattributes"; the
    // top-level one is already in the list.
    const std::string name = "/.gitattributes";
    for (std::size_t i = 0; i < git_index_entrycount(index.get()); ++i) {
      const std::string path = git_index_get_byindex(index.get(), i)->path;
      if (path.size() > name.size() && path.compare(path.size() - name.size(), name.size(), name) == 0)
        files.push_back(root / path);
    }
  }
  git_error_clear();
  return files;
}

// A configured driver is not enough, since user-wide settings may define one that this repository
// never names; an attribute file has to name it too. Without drivers, no attribute file is read.
std::optional<std::string> filterInUse(git_repository* repo, git_config* config, const char* side) {
  const std::vector<std::string> drivers = filterDrivers(config, side);
  if (drivers.empty()) return std::nullopt;
  for (const fs::path& file : attributeFiles(repo, config)) {
    const std::string attributes = readFile(file);
    for (const std::string& driver : drivers)
      if (namesFilter(attributes, driver)) return driver;
  }
  return std::nullopt;
}

// A working-tree-encoding attribute: libgit2 neither reads such a file back nor writes it out in
// its encoding.
bool encodingAttributeInUse(git_repository* repo, git_config* config) {
  // Any encoding may follow the equals sign, so only the start of the word is checked, not its
  // end.
  const std::string word = "working-tree-encoding=";
  for (const fs::path& file : attributeFiles(repo, config)) {
    const std::string attributes = readFile(file);
    for (std::size_t at = attributes.find(word); at != std::string::npos; at = attributes.find(word, at + 1))
      if (at == 0 || std::isspace(static_cast<unsigned char>(attributes[at - 1]))) return true;
  }
  return false;
}

// The index ends in a 20-byte checksum, which git leaves as zeros when told to skip it. Opening at
// the end makes tellg the size; a file that cannot be opened or is too short gives false.
bool endsWithNullChecksum(const fs::path& file) {
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in.tellg();
  if (!in || size < 32) return false;
  char trailer[20];
  in.seekg(size - static_cast<std::streamoff>(sizeof trailer));
  if (!in.read(trailer, sizeof trailer)) return false;
  return std::all_of(std::begin(trailer), std::end(trailer), [](char byte) { return byte == 0; });
}

// An index newer git wrote that libgit2 cannot read: a mandatory extension it does not know
// (a sparse index's "sdir", a split index's "link"), or no checksum (index.skipHash). A damaged
// index stays libgit2's error.
bool indexInNewerFormat(git_repository* repo) {
  git_index* raw = nullptr;
  int read = git_repository_index(&raw, repo);
  IndexPtr index(raw);
  // The repository may hold an index object loaded earlier; this rereads it if the file has
  // changed since.
  if (read >= 0) read = git_index_read(index.get(), 0);
  const git_error* error = git_error_last();
  // The text is copied before git_error_clear, which invalidates the error it comes from.
  const std::string message = read < 0 && error != nullptr && error->message != nullptr ? error->message : "";
  git_error_clear();
  if (read >= 0) return false;
  // The extension is recognised by libgit2's wording, so check this text when the library is
  // upgraded. The checksum is looked at only after a failed read, so a readable index never ends
  // up here.
  return message.find("unsupported mandatory extension") != std::string::npos ||
         endsWithNullChecksum(fs::path(git_repository_path(repo)) / "index");
}

// A name that differs only in case is another file here: a stat of the wrong case finds nothing.
bool diskKeepsCase(git_repository* repo) {
  // HEAD serves as the probe because a repository has one: where case folds, "head" finds the same
  // file, the second stat succeeds and the result is false.
  struct stat info {};
  const fs::path folder = git_repository_commondir(repo);
  return stat((folder / "HEAD").c_str(), &info) == 0 && stat((folder / "head").c_str(), &info) != 0;
}

bool hidesUntracked(git_config* config) {
  const std::optional<std::string> shown = configText(config, "status.showUntrackedFiles");
  return shown && (*shown == "no" || *shown == "false" || *shown == "off" || *shown == "0");
}

// Where git looks for the hooks: the repository's own folder or core.hooksPath.
fs::path gitHooksFolder(git_repository* repo, git_config* config) {
  if (auto own = configText(config, "core.hooksPath", true)) {
    const char* workdir = git_repository_workdir(repo);
    // A relative core.hooksPath starts at the working tree: "ci/hooks" in /w gives /w/ci/hooks. A
    // bare repository has no such tree, so its value is used as written.
    return fs::path(*own).is_absolute() || workdir == nullptr ? fs::path(*own) : fs::path(workdir) / *own;
  }
  return fs::path(git_repository_commondir(repo)) / "hooks";
}

// Git runs a hook only when its file is executable.
bool hasHook(git_repository* repo, git_config* config, const char* name) {
  const fs::path hook = gitHooksFolder(repo, config) / name;
  struct stat info {};
  // stat follows symbolic links, so a linked hook counts, while a folder of that name does not.
  return stat(hook.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(hook.c_str(), X_OK) == 0;
}

std::optional<std::string> commitHook(git_repository* repo, git_config* config) {
  for (const char* name : kCommitHooks)
    if (hasHook(repo, config, name)) return std::string(name);
  return std::nullopt;
}

std::optional<std::string> worktreeHook(git_repository* repo, git_config* config) {
  for (const char* name : kWorktreeHooks)
    if (hasHook(repo, config, name)) return std::string(name);
  return std::nullopt;
}

// The index comes first: when it cannot be read, attributeFiles finds no nested .gitattributes,
// and the filter and encoding checks would miss what those name.
std::optional<GitCommandNeed> statusNeed(git_repository* repo, git_config* config) {
  if (indexInNewerFormat(repo))
    return GitCommandNeed{"indexFormat", "an index in a format the studio's library cannot read"};
  if (auto driver = filterInUse(repo, config, kCleanSide))
    return GitCommandNeed{"cleanFilter", "files under the clean filter \"" + *driver + "\""};
  if (encodingAttributeInUse(repo, config))
    return GitCommandNeed{"encoding", "files under a working-tree-encoding attribute"};
  if (configTrue(config, "core.ignorecase") && diskKeepsCase(repo))
    return GitCommandNeed{"ignoreCase", "core.ignorecase set on a disk that keeps the case of names"};
  if (hidesUntracked(config)) return GitCommandNeed{"untrackedHidden", "status.showUntrackedFiles set to no"};
  return std::nullopt;
}

// Consulted only when status needs nothing, so it leaves out the status reasons.
std::optional<GitCommandNeed> commitOwnNeed(git_repository* repo, git_config* config) {
  if (auto hook = commitHook(repo, config))
    return GitCommandNeed{"hooks", "a " + *hook + " hook that each commit runs"};
  if (configTrue(config, "commit.gpgsign"))
    return GitCommandNeed{"signing", "commit.gpgsign set, so each commit is signed"};
  return std::nullopt;
}

// The driver is passed in because readGitCommandNeeds has already looked it up and also reports it
// by itself.
std::optional<GitCommandNeed> worktreeOwnNeed(git_repository* repo, git_config* config,
                                              const std::optional<std::string>& smudgeDriver) {
  if (smudgeDriver)
    return GitCommandNeed{"smudgeFilter", "files under the filter \"" + *smudgeDriver + "\", which checkouts write"};
  if (auto hook = worktreeHook(repo, config))
    return GitCommandNeed{"hooks", "a " + *hook + " hook that git runs there"};
  return std::nullopt;
}

// The files include.path and includeIf.*.path name; a relative one is the repository's or the
// home folder's, as the file that names it is.
void addIncludedConfigs(git_repository* repo, git_config* config, std::vector<fs::path>& files) {
  if (config == nullptr) return;
  git_config_iterator* raw = nullptr;
  // libgit2 matches against names with the section in lower case, hence "if". Conditional includes
  // are listed whether or not their condition holds.
  if (git_config_iterator_glob_new(&raw, config, "^include(if\\..+)?\\.path$") < 0) {
    git_error_clear();
    return;
  }
  ConfigIterPtr iterator(raw);
  const char* home = std::getenv("HOME");
  git_config_entry* entry = nullptr;
  while (git_config_next(&entry, iterator.get()) == 0) {
    const std::string value = entry->value == nullptr ? "" : entry->value;
    if (value.starts_with("~/") && home != nullptr) {
      // Both characters of "~/" are dropped: a remaining leading slash would make the rest
      // absolute, and joining would discard the home folder.
      files.push_back(fs::path(home) / value.substr(2));
    } else if (fs::path(value).is_relative()) {
      // The entry's own file is not looked up, so both candidates are listed; the one that does
      // not exist does no harm in a list of paths to watch.
      files.push_back(fs::path(git_repository_commondir(repo)) / value);
      if (home != nullptr) files.push_back(fs::path(home) / value);
    } else {
      files.emplace_back(value);
    }
  }
  git_error_clear();
}

}  // namespace

GitCommandNeeds readGitCommandNeeds(git_repository* repo) {
  ConfigPtr config = configOf(repo);
  GitCommandNeeds needs;
  // A bare repository has no files to filter or compare, so status and smudgeDriver stay empty,
  // while hooks and signing are still checked.
  const bool bare = git_repository_is_bare(repo) != 0;
  if (!bare) {
    needs.status = statusNeed(repo, config.get());
    needs.smudgeDriver = filterInUse(repo, config.get(), kSmudgeSide);
  }
  // Each wider road inherits the narrower one's need. With a pre-commit hook and a smudge-only
  // filter, status is empty, and commit and worktree both report the hook; the filter still shows
  // in smudgeDriver.
  needs.commit = needs.status ? needs.status : commitOwnNeed(repo, config.get());
  needs.worktree = needs.commit ? needs.commit : worktreeOwnNeed(repo, config.get(), needs.smudgeDriver);
  if (hasHook(repo, config.get(), "pre-push"))
    needs.push = GitCommandNeed{"hooks", "a pre-push hook (where git-lfs sends its files to the server)"};
  return needs;
}

// Paths are listed whether or not they exist, so that a file created later can be noticed as a
// change.
std::vector<std::string> gitCommandNeedInputs(git_repository* repo) {
  ConfigPtr config = configOf(repo);
  const fs::path gitdir = git_repository_path(repo);
  std::vector<fs::path> files = {fs::path(git_repository_commondir(repo)) / "config", gitdir / "config.worktree",
                                 gitdir / "index", "/etc/gitconfig"};
  const char* home = std::getenv("HOME");
  const char* xdg = std::getenv("XDG_CONFIG_HOME");
  if (home != nullptr) files.push_back(fs::path(home) / ".gitconfig");
  if (xdg != nullptr && *xdg != '\0') files.push_back(fs::path(xdg) / "git" / "config");
  else if (home != nullptr) files.push_back(fs::path(home) / ".config" / "git" / "config");
  addIncludedConfigs(repo, config.get(), files);
  // The folder follows core.hooksPath; the configuration files are listed too, so pointing it
  // elsewhere also shows as a change.
  const fs::path hooks = gitHooksFolder(repo, config.get());
  files.push_back(hooks);
  for (const char* name : kCommitHooks) files.push_back(hooks / name);
  for (const char* name : kWorktreeHooks) files.push_back(hooks / name);
  files.push_back(hooks / "pre-push");
  // Nested attribute files come from the index, itself in the list, so tracking a new one shows up
  // there.
  if (!git_repository_is_bare(repo))
    for (fs::path& file : attributeFiles(repo, config.get())) files.push_back(std::move(file));
  std::vector<std::string> paths;
  paths.reserve(files.size());
  for (const fs::path& file : files) paths.push_back(file.string());
  return paths;
}

// Git is looked for only when there is a need, so other repositories work without it installed.
bool throughGitCommand(const std::optional<GitCommandNeed>& need) {
  if (!need) return false;
  if (!gitCommandInstalled()) refuseWithoutGit(*need);
  return true;
}

void refuseWithoutGit(const GitCommandNeed& need) {
  throw EngineError("unsupported_op",
                    "this repository has " + need.what +
                        ", which the studio handles only through the git command, and git is not installed: "
                        "install git, then refresh",
                    {{"reason", "needsGit"}, {"needs", need.reason}});
}

}  // namespace tovik_git
