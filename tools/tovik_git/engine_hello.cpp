/*
 * Builds the hello object from the protocol constants, the libgit2 in use and the operation table,
 * so that a reader can test for a feature before asking for it.
 */
#include "tools/tovik_git/engine_hello.h"

#include <git2.h>
#include <unistd.h>

#include "tools/tovik_git/operations.h"

namespace tovik_git {

Json engineHello() {
  int major = 0;
  int minor = 0;
  int revision = 0;
  git_libgit2_version(&major, &minor, &revision);
  Json hello = Json::object();
  hello["event"] = "hello";
  hello["protocol"] = kProtocolVersion;
  hello["engine"] = kEngineName;
  hello["libgit2"] = std::to_string(major) + "." + std::to_string(minor) + "." + std::to_string(revision);
  Json features = Json::array({"cancel", "progress"});
  // A libgit2 built without a transport leaves its name out of the list.
  if (git_libgit2_features() & GIT_FEATURE_HTTPS) features.push_back("https");
  if (git_libgit2_features() & GIT_FEATURE_SSH) features.push_back("ssh");
  for (const auto& [name, operation] : operationTable()) features.push_back("op:" + name);
  hello["features"] = features;
  hello["pid"] = static_cast<int>(getpid());
  return hello;
}

}  // namespace tovik_git
