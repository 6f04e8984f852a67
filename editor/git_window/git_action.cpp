/*
 * Turns a "git:" action text into calls on the git session or on a host hook. The text is cut at
 * its first colon into a verb and an optional argument; handleGitAction picks a handler by verb,
 * and some handlers cut the argument again where it holds a sub-verb, a number or a JSON list.
 * What is left goes to handlePlain, which ends the chain. The result says whether the text was
 * recognised, not whether the operation succeeded, since values returned by the session are
 * dropped.
 */
#include "editor/git_window/git_action.h"

#include <algorithm>
#include <charconv>

#include "base/json/json.h"
#include "git/session/git_session.h"

namespace tovik::editor {
namespace {

struct SplitAction {
  std::string verb;
  std::optional<std::string> argument;
};

// Only the first colon counts, so "commit:fix: typo" gives "commit" and "fix: typo". No colon
// leaves the argument absent, while a trailing one, as in "commit:", makes it an empty text;
// several handlers treat the two differently.
SplitAction splitAction(const std::string& rest) {
  const std::size_t colon = rest.find(':');
  if (colon == std::string::npos) return {rest, std::nullopt};
  return {rest.substr(0, colon), rest.substr(colon + 1)};
}

// from_chars rejects a leading plus, so one is skipped first. The whole text must be consumed:
// "12a", a lone "+" and a number too large for int all give nothing.
std::optional<int> integerOf(const std::string& text) {
  if (text.empty()) return std::nullopt;
  const char* first = text.data();
  if (*first == '+') ++first;
  int value = 0;
  const auto [end, error] = std::from_chars(first, text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// "n:rest" with n an integer before a colon at position 1 or later.
std::optional<std::pair<int, std::string>> numberedArgument(const std::string& argument) {
  // "12:src/a.cpp" gives 12 and "src/a.cpp"; "src/a.cpp:12" gives nothing, because the text before
  // the first colon is no integer.
  const std::size_t colon = argument.find(':');
  if (colon == std::string::npos || colon == 0) return std::nullopt;
  const std::optional<int> number = integerOf(argument.substr(0, colon));
  if (!number) return std::nullopt;
  return std::pair{*number, argument.substr(colon + 1)};
}

bool nonEmpty(const std::optional<std::string>& argument) { return argument && !argument->empty(); }

bool handleFile(const std::optional<std::string>& argument, const GitActionHooks& hooks) {
  if (!argument) return false;
  if (!hooks.openFile) return true;
  if (const auto numbered = numberedArgument(*argument))
    hooks.openFile(numbered->second, numbered->first);
  else
    hooks.openFile(*argument, std::nullopt);
  return true;
}

bool handleConnection(GitSession& session, const std::string& verb,
                      const std::optional<std::string>& argument) {
  const std::optional<std::vector<std::string>> items = gitActionJsonList(argument);
  // Indexes 0 to 2 are read below, so a shorter list starts nothing yet counts as handled. Only
  // "test" uses the middle item; the other two verbs skip it.
  if (!items || items->size() < 3) return true;
  if (verb == "test")
    (void)session.testConnection((*items)[0], (*items)[1], (*items)[2]);
  else if (verb == "attach")
    (void)session.attach((*items)[0], (*items)[2]);
  else
    (void)session.connect((*items)[0], (*items)[2]);
  return true;
}

bool handleSshKey(GitSession& session, const std::optional<std::string>& argument,
                  const GitActionHooks& hooks) {
  // An absent argument compares unequal to both words and falls through to false.
  if (argument == "new") {
    (void)session.newSshKey();
    return true;
  }
  if (argument == "copy") {
    const std::string& key = session.connectDraft().sshPublicKey;
    if (!key.empty() && hooks.onCopy) hooks.onCopy(key);
    return true;
  }
  return false;
}

bool handleConflict(GitSession& session, const std::optional<std::string>& argument) {
  if (!argument) return false;
  const SplitAction sub = splitAction(*argument);
  // "continue" and "abort" ignore the path; the other sub-verbs pass an empty one on when none was
  // given.
  const std::string path = sub.argument.value_or("");
  if (sub.verb == "mine")
    (void)session.resolveMine(path);
  else if (sub.verb == "theirs")
    (void)session.resolveTheirs(path);
  else if (sub.verb == "proposal")
    (void)session.applyProposal(path);
  else if (sub.verb == "continue")
    (void)session.continueIntegration();
  else if (sub.verb == "abort")
    session.askAbort();
  else
    return false;
  return true;
}

bool handleBranch(GitSession& session, const std::optional<std::string>& argument) {
  if (!argument) return false;
  const SplitAction sub = splitAction(*argument);
  const std::string name = sub.argument.value_or("");
  if (sub.verb == "new")
    (void)session.createFeature(name);
  else if (sub.verb == "switch")
    (void)session.switchBranch(name);
  else if (sub.verb == "delete")
    session.askDeleteBranch(name);
  else if (sub.verb == "finish")
    session.askFinish();
  else
    return false;
  return true;
}

bool handleWindow(const std::string& verb, const std::optional<std::string>& argument,
                  const GitActionHooks& hooks) {
  if (verb == "open") {
    // Bound by reference, so the std::function is not copied. Only the exact argument "changes"
    // picks onOpenWindowAt; any other or absent argument uses onOpenWindow.
    const auto& hook = argument == "changes" ? hooks.onOpenWindowAt : hooks.onOpenWindow;
    if (hook) hook();
  } else if (verb == "close") {
    if (hooks.onClose) hooks.onClose();
  } else if (verb == "link") {
    if (nonEmpty(argument) && hooks.onOpenUrl) hooks.onOpenUrl(*argument);
  }
  return true;
}

bool handlePictures(const std::string& verb, const std::optional<std::string>& argument,
                    const GitActionHooks& hooks) {
  if (verb == "image") {
    if (!nonEmpty(argument)) return false;
    if (hooks.onShowImage) hooks.onShowImage(*argument);
    return true;
  }
  // Unlike an image without a key, a gallery text that does not parse still counts as handled;
  // only a missing argument does not.
  if (!argument) return false;
  if (const std::optional<GitGallery> gallery = parseGalleryArgument(*argument);
      gallery && hooks.onShowGallery)
    hooks.onShowGallery(*gallery);
  return true;
}

// The verbs that run a session operation with no argument.
bool handlePlain(GitSession& session, const std::string& verb) {
  // Any argument has been dropped by now, so "push:x" acts like "push". A verb unknown here is
  // unknown altogether, and false goes back to the caller.
  if (verb == "window")
    session.toggleWindowSize();
  else if (verb == "refresh")
    (void)session.syncBranch();
  else if (verb == "init")
    (void)session.initRepository();
  else if (verb == "trust")
    (void)session.trustProject();
  else if (verb == "generate")
    (void)session.generateMessage();
  else if (verb == "fetch")
    (void)session.fetch();
  else if (verb == "push")
    (void)session.push();
  else if (verb == "pull")
    (void)session.pull();
  else if (verb == "disconnect")
    session.askDisconnect();
  else if (verb == "confirm")
    (void)session.confirmPending();
  else if (verb == "cancel")
    session.cancelPending();
  else if (verb == "later")
    session.closeConnect();
  else if (verb == "dismiss") {
    session.dismissError();
    session.dismissOutcome();
  } else {
    return false;
  }
  return true;
}

}  // namespace

bool handleGitAction(GitSession& session, const std::string& action, const GitActionHooks& hooks) {
  constexpr std::string_view kArea = "git:";
  if (!action.starts_with(kArea)) return false;
  // The prefix is removed first, or the first colon found would be the one in "git:".
  const auto [verb, argument] = splitAction(action.substr(kArea.size()));
  if (verb == "open" || verb == "close" || verb == "link") return handleWindow(verb, argument, hooks);
  if (verb == "image" || verb == "gallery") return handlePictures(verb, argument, hooks);
  if (verb == "file") return handleFile(argument, hooks);
  if (verb == "test" || verb == "connect" || verb == "attach")
    return handleConnection(session, verb, argument);
  if (verb == "policy") {
    if (!argument) return false;
    // A second cut: "policy:a:b:c" sets "a" to "b:c", and "policy:a:" sets it to empty text, but
    // "policy:a" is not handled.
    const SplitAction setting = splitAction(*argument);
    if (!setting.argument) return false;
    (void)session.setPolicy(setting.verb, *setting.argument);
    return true;
  }
  if (verb == "sshkey") return handleSshKey(session, argument, hooks);
  if (verb == "conflict") return handleConflict(session, argument);
  if (verb == "branch") return handleBranch(session, argument);
  if (verb == "commit") {
    // "commit:" passes on an empty message, while a bare "commit" does nothing.
    if (argument) (void)session.commit(*argument);
    return true;
  }
  if (verb == "draft") {
    // A missing argument sets the message to empty text rather than leaving it as it was.
    session.setMessage(argument.value_or(""));
    return true;
  }
  if (verb == "lines" || verb == "fold" || verb == "discard") {
    if (!nonEmpty(argument)) return false;
    if (verb == "lines")
      session.toggleLines(*argument);
    else if (verb == "fold")
      (void)session.toggleFold(*argument);
    else
      session.askDiscard(*argument);
    return true;
  }
  if (verb == "undo") {
    // The number comes first in the text and second in the call: "undo:2:a.cpp" calls
    // revertHunk("a.cpp", 2).
    const auto numbered = argument ? numberedArgument(*argument) : std::nullopt;
    if (!numbered) return false;
    (void)session.revertHunk(numbered->second, numbered->first);
    return true;
  }
  if (verb == "select") {
    if (argument) (void)session.select(*argument);
    return true;
  }
  if (verb == "author") {
    const std::optional<std::vector<std::string>> items = gitActionJsonList(argument);
    if (items && items->size() >= 2) (void)session.setAuthor((*items)[0], (*items)[1]);
    return true;
  }
  if (verb == "url") {
    session.draftUrl(argument.value_or(""));
    return true;
  }
  if (verb == "wizard") {
    if (argument == "close")
      session.closeConnect();
    else
      session.openConnect();
    return true;
  }
  return handlePlain(session, verb);
}

std::optional<std::vector<std::string>> gitActionJsonList(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const std::optional<base::Json> decoded = base::tryParseJson(*text);
  if (!decoded || !decoded->is_array()) return std::nullopt;
  std::vector<std::string> items;
  // One text per item keeps positions intact for callers that read by index: ["a", null, 3]
  // becomes "a", "" and "3".
  for (const base::Json& item : *decoded) {
    if (item.is_null())
      items.emplace_back();
    else if (item.is_string())
      items.push_back(item.get<std::string>());
    else
      items.push_back(base::writeCompactJson(item));
  }
  return items;
}

std::optional<GitGallery> parseGalleryArgument(const std::string& argument) {
  const auto numbered = numberedArgument(argument);
  if (!numbered) return std::nullopt;
  const std::optional<base::Json> decoded = base::tryParseJson(numbered->second);
  if (!decoded || !decoded->is_array()) return std::nullopt;
  GitGallery gallery;
  int start = numbered->first;
  int position = 0;
  for (const base::Json& entry : *decoded) {
    // One malformed entry rejects the whole gallery; an empty key is well formed and only leaves
    // that picture out.
    if (!entry.is_array() || entry.empty() || !entry[0].is_string()) return std::nullopt;
    const std::string key = entry[0].get<std::string>();
    if (key.empty()) {
      if (position < start) --start;
    } else {
      const bool captioned = entry.size() > 1 && entry[1].is_string();
      gallery.pictures.push_back({key, captioned ? entry[1].get<std::string>() : ""});
    }
    ++position;
  }
  // std::clamp needs its lower bound not above the upper, so an empty list must be turned away
  // first. With two pictures and no empty keys, a start of 5 becomes 1 and -3 becomes 0.
  if (gallery.pictures.empty()) return std::nullopt;
  gallery.start = std::clamp(start, 0, static_cast<int>(gallery.pictures.size()) - 1);
  return gallery;
}

}  // namespace tovik::editor
