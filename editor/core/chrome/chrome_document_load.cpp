/*
 * Turns the markup of a studio interface document into a tree ready to show, or into a reason why
 * it cannot be shown. loadChromeDocument is the asynchronous path: it reads the text, stops early
 * when text and imports match what is already shown, and otherwise parses while recording what
 * each import gave, for the next comparison. parseChromeMarkup is the immediate path and hands
 * back a flag when imports are needed. Both collect the parser's complaints in an observer, refuse
 * a document with even one complaint or nothing to draw, and bind the tree only after those checks
 * pass.
 */
#include "editor/core/chrome/chrome_document_load.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "base/async/exception_text.h"
#include "base/text/whitespace.h"
#include "editor/core/chrome/editor_chrome_ambient.h"
#include "language/parser/tovik_element_parser.h"
#include "language/parser/tovik_parse_observer.h"
#include "render/host/tovik_render_host.h"
#include "render/pipeline/build/tovik_element_cache.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::editor {
namespace {

// Collects what makes a parsed document unfit to show: imports nobody could give, macros nobody
// defined and macros the parser's limits left unexpanded.
class ChromeDegradeObserver : public language::TovikParseObserver {
 public:
  void onMissingImport(const std::string& path) override {
    messages.push_back("не найден импорт `" + path + "`");
  }
  // The parser names a usage with its "$".
  void onUnresolvedMacro(const std::string& name) override {
    // The sign is added only when absent, so "card" and "$card" both come out as `$card`.
    messages.push_back("не разрешён макрос `" + (name.starts_with('$') ? name : "$" + name) + "`");
  }
  void onMacroTooDeep(const std::string& name) override {
    messages.push_back("макрос `" + name + "` вложен глубже предела");
  }
  void onMacroOverBudget(const std::string& name) override {
    messages.push_back("копии макроса `" + name + "` превысили бы предел элементов");
  }
  // Must be empty for the document to be accepted; a single entry is enough to refuse it.
  std::vector<std::string> messages;
};

// Leaves the tree null and text and imports empty, so a caller that wants to keep the last good
// document must hold on to its own copy.
ChromeDocumentLoad chromeLoadFailed(std::string reason) {
  ChromeDocumentLoad load;
  load.kind = ChromeDocumentLoad::Kind::failed;
  load.reason = std::move(reason);
  return load;
}

// The separator goes in front of every message but the first: "a" and "b" give "a; b", and no
// messages give an empty string.
std::string joinedMessages(const std::vector<std::string>& messages) {
  std::string text;
  for (const std::string& message : messages) {
    if (!text.empty()) text += "; ";
    text += message;
  }
  return text;
}

// Asks the loader again for each recorded path and stops at the first difference; an empty record
// counts as no change. The arguments are taken by value because the coroutine can be suspended
// after the caller's own objects are gone.
base::Future<bool> importsChanged(ChromeImportLoader loader, ChromeRecordedImports recorded) {
  for (const auto& [path, before] : recorded) {
    std::optional<std::string> now;
    try {
      // Without a loader a recorded import cannot be compared, so it counts as changed and the
      // document is parsed again.
      if (!loader) co_return true;
      base::Future<std::optional<std::string>> read = loader(path);
      now = co_await read;
    } catch (...) {
      // A loader that fails now says nothing about a change.
      continue;
    }
    // Compares optionals, so a path that was missing and still is counts as equal, while missing
    // before and an empty string now is a change.
    if (now != before) co_return true;
  }
  co_return false;
}

// Reads an import and keeps what it gave; a repeated path keeps its place and takes the new result.
base::Future<std::optional<std::string>> recordImport(ChromeImportLoader loader,
                                                      std::shared_ptr<ChromeRecordedImports> recordings,
                                                      std::string path) {
  // Calling an empty std::function would throw too, but without naming the path that was wanted.
  if (!loader) throw std::runtime_error("no import loader for `" + path + "`");
  base::Future<std::optional<std::string>> read = loader(path);
  std::optional<std::string> result = co_await read;
  // Searched only after the wait, so entries added by other imports in the meantime are seen and
  // no iterator is held across a suspension. Results a=1, b=2, a=3 leave the list as a=3, b=2. A
  // loader that throws never gets here and leaves no entry.
  auto same = std::find_if(recordings->begin(), recordings->end(),
                           [&](const auto& entry) { return entry.first == path; });
  if (same != recordings->end())
    same->second = result;
  else
    recordings->emplace_back(path, result);
  co_return result;
}

// Looks at the root's direct children only. One child that is neither a macro definition nor an
// import is enough; null children are passed over.
bool hasSomethingToDraw(const language::TovikRootElement& root) {
  for (const language::TovikElementPtr& child : root.children) {
    if (!child) continue;
    const language::TovikElementKind kind = child->kind();
    if (kind != language::TovikElementKind::macros && kind != language::TovikElementKind::import) return true;
  }
  return false;
}

// The studio's registered scope is brought up to date before the root receives its key, so a
// lookup by that key finds the current ambient scope. Host values go in last, which lets them
// replace parameters of the same name.
void bindToStudioInterface(language::TovikRootElement& root,
                           const std::optional<ChromeHostValues>& hostValues) {
  render::bindTovikRootToScope(root, render::tovikRenderHost().ambient.runtimeScope);
  ensureEditorChromeAmbient();
  render::TovikElementCache::setScopeKey(root, std::string(render::kTovikEditorChromeScopeKey));
  if (!hostValues) return;
  for (const auto& [name, value] : *hostValues) root.params.set(name, value);
}

}  // namespace

std::string chromeFailureLine(const std::string& documentPath, const std::string& reason) {
  return "[chrome] " + documentPath + ": " + reason + " — показан нативный экран";
}

// The checks run in a fixed order and the first that applies decides the result, so a caller gets
// a tree, a reason or `needsImports`, one of the three.
ChromeMarkupParse parseChromeMarkup(const std::string& text, const std::string& documentPath) {
  ChromeMarkupParse parse;
  if (base::trim(text).empty()) {
    parse.reason = kChromeEmpty;
    return parse;
  }
  ChromeDegradeObserver observer;
  language::TovikRootElementPtr root;
  try {
    root = language::TovikElementParser::fromString(text, &observer, nullptr, documentPath);
  } catch (...) {
    parse.reason = kChromeUnparsed + base::exceptionText(std::current_exception());
    return parse;
  }
  if (!root) {
    // One side has to be a std::string, since two character pointers cannot be added.
    parse.reason = std::string(kChromeUnparsed) + "no tree";
    return parse;
  }
  for (const language::TovikElementPtr& child : root->children)
    if (child && child->kind() == language::TovikElementKind::import)
      root->registerImports(*child, documentPath);
  // Asked before the macro expansion below: a macro that an import could supply would otherwise be
  // reported as unresolved.
  if (root->isNeededLoadingImports()) {
    parse.needsImports = true;
    return parse;
  }
  // Usages still pending after the parse name macros nobody defined.
  language::TovikElementParser::expandMacroUsages(*root, &observer);
  if (!observer.messages.empty()) {
    parse.reason = joinedMessages(observer.messages);
    return parse;
  }
  if (!hasSomethingToDraw(*root)) {
    parse.reason = kChromeNothingToDraw;
    return parse;
  }
  bindToStudioInterface(*root, std::nullopt);
  parse.tree = std::move(root);
  return parse;
}

// Failures of reading and parsing are caught here and become a failed load, so the caller has only
// the outcome's kind to look at. Both arguments are owned copies and stay valid across every wait.
base::Future<ChromeDocumentLoad> loadChromeDocument(ChromeDocumentRequest request,
                                                    ChromeShownDocument shown) {
  std::optional<std::string> text;
  try {
    if (!request.source) throw std::runtime_error("no document source");
    base::Future<std::optional<std::string>> read = request.source();
    text = co_await read;
  } catch (...) {
    co_return chromeLoadFailed(kChromeUnread + base::exceptionText(std::current_exception()));
  }
  // A missing document and one of pure whitespace, such as "  \n", end with the same reason.
  if (!text || base::trim(*text).empty()) co_return chromeLoadFailed(kChromeEmpty);

  // The text is compared exactly, without trimming, and before the imports, so an edited document
  // skips reading its imports twice. Equal text alone is not enough: a changed import can alter
  // the tree.
  if (shown.hasTree && *text == shown.text) {
    base::Future<bool> compared = importsChanged(request.importLoader, shown.imports);
    if (!co_await compared) {
      ChromeDocumentLoad load;
      load.kind = ChromeDocumentLoad::Kind::unchanged;
      co_return load;
    }
  }

  // The parser gets only a raw pointer to the observer, which this coroutine keeps alive until the
  // parse has finished. The recordings are shared with the loader wrapper below, which fills them
  // during the parse.
  auto observer = std::make_shared<ChromeDegradeObserver>();
  auto recordings = std::make_shared<ChromeRecordedImports>();
  ChromeImportLoader loader = request.importLoader;
  language::TovikImportLoader recording = [loader, recordings](const std::string& path) {
    return recordImport(loader, recordings, path);
  };

  language::TovikRootElementPtr root;
  try {
    base::Future<language::TovikRootElementPtr> parse =
        language::TovikElementParser::asyncFromString(*text, request.documentPath, recording, observer.get());
    root = co_await parse;
  } catch (...) {
    co_return chromeLoadFailed(kChromeUnparsed + base::exceptionText(std::current_exception()));
  }
  if (!root) co_return chromeLoadFailed(std::string(kChromeUnparsed) + "no tree");
  // Read only once the parse is complete, as complaints can arrive up to its end.
  if (!observer->messages.empty()) co_return chromeLoadFailed(joinedMessages(observer->messages));
  if (!hasSomethingToDraw(*root)) co_return chromeLoadFailed(kChromeNothingToDraw);

  bindToStudioInterface(*root, request.hostValues);
  ChromeDocumentLoad load;
  load.kind = ChromeDocumentLoad::Kind::loaded;
  load.tree = std::move(root);
  // The untrimmed text is handed back because the next load compares against it character for
  // character.
  load.text = std::move(*text);
  load.imports = std::move(*recordings);
  co_return load;
}

}  // namespace tovik::editor
