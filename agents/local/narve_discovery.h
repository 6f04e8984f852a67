#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tovik::agents {

// The studio's environment as the local back end reads it.
using NarveEnvironment = std::map<std::string, std::string>;
// The process's own environment.
NarveEnvironment processEnvironment();

inline constexpr int kDefaultNarvePort = 8765;

// TOVIK_NARVE_PORT trimmed and read as an integer; 8765 when missing or not one.
int resolveNarvePort(const NarveEnvironment& environment);

// The server's discovery file under the home folder: the studio only reads its "token".
class NarveDiscovery {
 public:
  explicit NarveDiscovery(const NarveEnvironment& environment);

  const std::string& file() const { return file_; }
  // A non-empty "token" string of the file's JSON object; none on any failure.
  std::optional<std::string> readToken() const;
  // 32 random bytes in lower-case hex.
  static std::string generateToken();

 private:
  std::string file_;
};

// HOME, else USERPROFILE; none without either.
std::optional<std::string> narveHomeFolder(const NarveEnvironment& environment);
// The default executable locations under the home folder, in search order.
std::vector<std::string> narveBinaryCandidates(const NarveEnvironment& environment);
// LM_ENGINE_BIN when set (and only if a file is there), else the first candidate that exists.
std::optional<std::string> resolveNarveBinary(const std::vector<std::string>& candidates,
                                              const NarveEnvironment& environment,
                                              const std::function<bool(const std::string&)>& exists);
// The path before the first "/rust/target/" found after the start; none otherwise.
std::optional<std::string> deriveLlmRoot(const std::string& executablePath);
std::vector<std::string> buildNarveArgs(const std::string& address, const std::string& device,
                                        const std::string& root);
// The studio's environment as a child inherits it, with NARVE_TOKEN and the defaults of
// NARVE_AGENT and NARVE_THINK.
NarveEnvironment narveChildEnvironment(const NarveEnvironment& environment, const std::string& token);

}  // namespace tovik::agents
