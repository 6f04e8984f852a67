// The git engine: one JSON request per line on standard input, one answer per request on
// standard output, in any order. Ends at "shutdown" or at the end of its input.
#include <git2.h>

#include <csignal>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <thread>

#include "tools/tovik_git/bounded_http_transport.h"
#include "tools/tovik_git/deferred_certificates.h"
#include "tools/tovik_git/engine_hello.h"
#include "tools/tovik_git/git_command_env.h"
#include "tools/tovik_git/request_dispatcher.h"
#include "tools/tovik_git/ssh_transport.h"

int main(int argc, char** argv) {
  // An ssh child that ends early (a refused host key) must fail its request, not kill the engine
  // through a write to its closed pipe.
  std::signal(SIGPIPE, SIG_IGN);
  // The hello needs only the library's version and features, not its start.
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << tovik_git::engineHello().dump() << "\n" << std::flush;
    return 0;
  }
  // git asks this engine for the credential of the push or fetch it runs for it.
  if (argc == 2 && tovik_git::startedAsAskpass()) return tovik_git::answerAskpass(argv[1]);
  if (argc > 1) {
    std::cerr << "usage: tovik_git [--version]\n";
    return 2;
  }
  {
    tovik_git::RequestDispatcher dispatcher(4);
    // The hello goes out while libgit2 starts, and requests are read once it is done; the
    // system's certificates are loaded by the first network operation.
    std::optional<std::string> bundle;
    std::jthread starting([&bundle] { bundle = tovik_git::startLibgit2KeepingCertificates(); });
    dispatcher.writeLine(tovik_git::engineHello());
    starting.join();
    dispatcher.setSystemCertificates(std::move(bundle));
    tovik_git::registerSshTransport([&dispatcher] { return dispatcher.currentConfig(); });
    tovik_git::registerBoundedHttpTransport();
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (line.find_first_not_of(" \t") == std::string::npos) continue;
      if (dispatcher.handleLine(line) == tovik_git::RequestDispatcher::Next::stop) {
        dispatcher.finish(tovik_git::RequestDispatcher::Pending::cancel);
        break;
      }
    }
    // At the end of input the requests already sent are still answered.
    dispatcher.finish(tovik_git::RequestDispatcher::Pending::complete);
  }
  git_libgit2_shutdown();
  return 0;
}
