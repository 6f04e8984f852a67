#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

namespace tovik::render {

class TovikAmbientScope;
class TovikDataLoaderInterface;

// The services of one world of documents rendered in this process (the running application,
// the editor's chrome, an offscreen snapshot of a revision), found by the key their root carries.
struct TovikRuntimeScope {
  std::string key;
  std::shared_ptr<TovikDataLoaderInterface> dataLoader;
  std::shared_ptr<TovikAmbientScope> ambientScope;
};

using TovikRuntimeScopePtr = std::shared_ptr<TovikRuntimeScope>;
using TovikRuntimeScopeMap = std::map<std::string, TovikRuntimeScopePtr>;

// The scope key of the editor's own interface documents.
inline constexpr const char* kTovikEditorChromeScopeKey = "editor-chrome";
// The open project's own theme and strings, for its documents drawn inside the studio.
inline constexpr const char* kTovikOpenProjectScopeKey = "open-project";
// Offscreen snapshots of project revisions use this prefix followed by the snapshot name.
inline constexpr const char* kTovikGitSnapScopePrefix = "git-snap:";

// The scope registered under the key; none for a none key or an unregistered one.
TovikRuntimeScopePtr tovikScopeOf(const std::optional<std::string>& scopeKey);

// The key unchanged without a scope; otherwise the scope key, U+0000 and the key, so that two
// scopes never share a storage, header, cache or memo entry.
std::string tovikScopedKey(const std::optional<std::string>& scopeKey, const std::string& key);

}  // namespace tovik::render
