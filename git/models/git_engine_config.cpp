/*
 * Converts the engine's settings and credentials to JSON arguments. Absent optional values are
 * written as null, except that an empty list of trusted folders drops its key.
 */
#include "git/models/git_engine_config.h"

#include "base/json/json.h"

namespace tovik::git {
namespace {

bool blankText(const std::string& text) { return text.find_first_not_of(" \t\r\n\f\v") == std::string::npos; }

base::Json optionalJson(const std::optional<std::string>& value) {
  return value ? base::Json(*value) : base::Json(nullptr);
}

}  // namespace

// A name or email made only of whitespace counts as missing.
bool GitIdentity::isComplete() const { return !blankText(name) && !blankText(email); }

base::Json GitIdentity::toJson() const { return base::Json{{"name", name}, {"email", email}}; }

base::Json SshConfig::toJson() const {
  base::Json json = base::Json::object();
  json["command"] = optionalJson(command);
  json["keyPath"] = optionalJson(keyPath);
  json["knownHostsPath"] = optionalJson(knownHostsPath);
  return json;
}

base::Json GitEngineConfig::toArgs() const {
  base::Json args = base::Json::object();
  // The key is present even without a value, so the receiver can tell null from an omitted key.
  args["ssh"] = ssh ? ssh->toJson() : base::Json(nullptr);
  args["identity"] = identity ? identity->toJson() : base::Json(nullptr);
  if (!trustedFolders.empty()) args["trusted"] = trustedFolders;
  return args;
}

// Holds the token in plain form; use text() for anything that is printed.
base::Json GitAuth::toJson() const { return base::Json{{"username", username}, {"token", token}}; }

std::string GitAuth::text() const { return "GitAuth(" + username + ", <redacted>)"; }

}  // namespace tovik::git
