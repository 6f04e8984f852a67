/*
 * Asks the agent's executable about itself and turns the printed text into capability flags. A
 * help run comes first; a version run follows if help gave text and the probe still exists. Both
 * outputs then go through a parser that works by substring search, and the first result to arrive
 * is cached for later callers.
 */
#include "agents/coding_agent/claude_capability_probe.h"

#include <chrono>

#include "agents/coding_agent/claude_binary_resolver.h"
#include "base/process/run_process.h"
#include "base/regex/js_regex.h"

namespace tovik::agents {
namespace {

bool mentions(const std::string& text, const char* flag) { return text.find(flag) != std::string::npos; }

// Standard output, "\n" and standard error of one run with `argument`; nullopt on any failure.
base::Future<std::optional<std::string>> runForText(std::string executable, std::string argument) {
  try {
    base::Future<base::ProcessResult> run = base::runProcess(probeOptions(executable, argument), std::chrono::seconds(3));
    const base::ProcessResult result = co_await run;
    // A run cut off by the 3 s limit counts as unreadable, even if it had printed something.
    if (result.timedOut) co_return std::nullopt;
    co_return result.standardOutput + "\n" + result.standardError;
  } catch (...) {
    co_return std::nullopt;
  }
}

}  // namespace

ClaudeCapabilities ClaudeCapabilities::fromOutputs(const std::optional<std::string>& help,
                                                   const std::optional<std::string>& versionOutput) {
  if (!help) return fallback();
  ClaudeCapabilities capabilities;
  capabilities.supportsAddDir = mentions(*help, "--add-dir");
  // Order is preference: help naming both --resume and --session-id gives --resume. With none of
  // the three, the struct's default --resume stays.
  if (mentions(*help, "--resume")) {
    capabilities.resumeFlag = "--resume";
  } else if (mentions(*help, "--session-id")) {
    capabilities.resumeFlag = "--session-id";
  } else if (mentions(*help, "--continue")) {
    capabilities.resumeFlag = "--continue";
  }
  capabilities.supportsAllowedTools = mentions(*help, "--allowedTools") || mentions(*help, "--allowed-tools");
  capabilities.supportsSettingSources = mentions(*help, "--setting-sources");
  if (versionOutput) {
    // Compiled once and shared. An output such as "2.1.34 (agent)" yields "2.1.34"; with no match,
    // version stays unset.
    static const base::JsRegex versionPattern = base::JsRegex::compile("(\\d+\\.\\d+\\.\\d+)");
    if (const std::optional<base::JsMatch> match = versionPattern.exec(*versionOutput)) {
      capabilities.version = match->group(1);
    }
  }
  return capabilities;
}

base::Future<ClaudeCapabilities> ClaudeCapabilityProbe::probe(std::string executable) {
  if (cached_) co_return *cached_;
  // The probe goes with its plug-in, which may end while the program answers: the answer is
  // kept only by a probe still there.
  const base::LifetimeToken alive = alive_.token();
  const std::optional<std::string> help = co_await runForText(executable, "--help");
  std::optional<std::string> version;
  if (help && alive.alive()) version = co_await runForText(executable, "--version");
  const ClaudeCapabilities capabilities = ClaudeCapabilities::fromOutputs(help, version);
  // Past this point members are touched, so a probe that ended during a wait returns its local
  // result instead.
  if (alive.ended()) co_return capabilities;
  // Two overlapping calls can both find the cache empty and run; the later one to finish returns
  // the earlier one's answer.
  if (!cached_) cached_ = capabilities;
  co_return *cached_;
}

}  // namespace tovik::agents
