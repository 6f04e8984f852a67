#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "agents/http/deep_seek_config.h"
#include "base/json/json_fwd.h"

namespace tovik::agents {

// The origins the back end falls back to when neither the file nor the environment names one.
struct DeepSeekOrigins {
  std::string proxy;
  std::string api;
};

// Reads the HTTP agent's configuration from ~/.tovik/deepseek.json and four environment variables
// (DEEPSEEK_MODE, DEEPSEEK_APP_TOKEN, DEEPSEEK_PROXY_URL, DEEPSEEK_BASE_URL), afresh on every call.
// A token is only ever sent over https, or plain http to this machine: another origin leaves the
// back end unconfigured. Notes (never holding a token) go to `notes`.
class DeepSeekConfigStore {
 public:
  using Environment = std::map<std::string, std::string>;
  using Notes = std::function<void(const std::string&)>;

  DeepSeekConfigStore(std::string home, Environment environment, DeepSeekOrigins origins, Notes notes = {});

  // HOME, else USERPROFILE, else the current folder.
  static std::string defaultHome(const Environment& environment);
  // The process's own environment.
  static Environment processEnvironment();

  std::string configPath() const;
  // Where the notes go from now on.
  void setNotes(Notes notes) { notes_ = std::move(notes); }
  // The home folder the configuration file lives under.
  const std::string& home() const { return home_; }
  // None: not configured (direct mode without a token, or an origin no token may go to).
  std::optional<DeepSeekConfig> read() const;
  // Stores one key. A file that is there but does not parse is left alone (noted), so the user's
  // other keys are never lost; a new file is readable by its owner only. Best effort: failures
  // are noted, never thrown.
  void writeField(const std::string& key, const base::Json& value) const;

 private:
  std::optional<std::string> environmentValue(const std::string& name) const;
  void note(const std::string& text) const;

  std::string home_;
  Environment environment_;
  DeepSeekOrigins origins_;
  Notes notes_;
};

// True for an https origin and for an http one on the loopback interface.
bool mayCarryToken(const std::string& origin);

}  // namespace tovik::agents
