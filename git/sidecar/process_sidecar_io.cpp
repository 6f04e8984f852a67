/*
 * Puts a child process behind the `SidecarIo` interface, so that the client can talk to it without
 * knowing about processes. `startProcessSidecar` starts the program and hands the running process
 * to the adapter, which owns it from then on.
 */
#include "git/sidecar/process_sidecar_io.h"

#include <csignal>

#include "base/process/process.h"

namespace tovik::git {
namespace {

class ProcessSidecarIo final : public SidecarIo {
 public:
  explicit ProcessSidecarIo(base::Process process) : process_(std::move(process)) {}

  base::Stream<std::string> standardOutput() override { return process_.standardOutput(); }
  base::Stream<std::string> standardError() override { return process_.standardError(); }
  // The newline ends the message, so `text` must not hold a raw line break itself.
  void writeLine(const std::string& text) override { process_.writeStandardInput(text + "\n"); }
  // SIGKILL cannot be caught or ignored by the process.
  void kill() override { process_.kill(SIGKILL); }
  base::Future<int> exitCode() override { return process_.exitCode(); }

 private:
  base::Process process_;
};

}  // namespace

std::unique_ptr<SidecarIo> startProcessSidecar(const std::string& executable,
                                               const std::vector<std::string>& arguments,
                                               const std::map<std::string, std::string>& environment) {
  base::ProcessOptions options;
  options.program = executable;
  options.arguments = arguments;
  options.environment = environment;
  return std::make_unique<ProcessSidecarIo>(base::Process::start(options));
}

}  // namespace tovik::git
