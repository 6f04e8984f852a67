#pragma once

// The client state of a page script: which variables it holds, their first values, and the
// lines that hand it to the studio's preview and fill it from the page address.

#include <string>
#include <vector>

#include "web/client/client_script_input.h"

namespace tovik::web {

class ClientState {
 public:
  // `referenced` is every variable the emitted code touches, in order of first mention.
  ClientState(const ClientScriptInput& input, const VariableSet& referenced);

  const std::vector<VariablePtr>& keys() const { return keys_; }
  bool themeReferenced() const { return themeReferenced_; }
  bool hasStorageKey() const;

  // The constant `state`: a proxy whose assignments run the effects registered under the key.
  std::string object() const;
  std::string initialValue(const language::TovikSubscribeVariable& variable) const;
  // "window.__tovikState = state; window.__tovikVars = { … };" over the browser-changed keys.
  std::string previewExposureLine() const;
  // Gives each query variable the address's query parameters as one object.
  std::string queryParameterLine() const;
  // The three lists the storage reset object is built from: defaults, state keys, names.
  std::string storageDefaults() const;
  std::string storageStateKeys() const;
  std::string storageNames() const;

 private:
  std::string key(const language::TovikSubscribeVariable& variable) const;
  std::string storageKey(const language::TovikSubscribeVariable& variable) const;

  const ClientScriptInput& input_;
  const OriginModel& origins_;
  std::vector<VariablePtr> keys_;
  bool themeReferenced_ = false;
};

}  // namespace tovik::web
