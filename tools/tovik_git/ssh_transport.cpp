#include "tools/tovik_git/ssh_transport.h"

#include <git2.h>
#include <git2/sys/transport.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace tovik_git {
namespace {

std::function<EngineConfig()>* configSource = nullptr;

struct SshAddress {
  std::string user;
  std::string host;
  std::string port;
  std::string path;
};

// "ssh://[user@]host[:port]/path" or "[user@]host:path".
bool parseAddress(const std::string& url, SshAddress& out) {
  std::string rest = url;
  for (const char* scheme : {"ssh://", "ssh+git://", "git+ssh://"}) {
    if (rest.rfind(scheme, 0) == 0) {
      rest = rest.substr(std::strlen(scheme));
      const size_t slash = rest.find('/');
      if (slash == std::string::npos) return false;
      std::string authority = rest.substr(0, slash);
      out.path = rest.substr(slash);
      if (const size_t at = authority.rfind('@'); at != std::string::npos) {
        out.user = authority.substr(0, at);
        authority = authority.substr(at + 1);
      }
      if (!authority.empty() && authority.front() == '[') {
        // "[::1]:2222": ssh takes the address without its brackets.
        const size_t close = authority.find(']');
        if (close == std::string::npos) return false;
        const std::string after = authority.substr(close + 1);
        if (!after.empty() && after.front() != ':') return false;
        if (!after.empty()) out.port = after.substr(1);
        authority = authority.substr(1, close - 1);
      } else if (const size_t colon = authority.rfind(':'); colon != std::string::npos) {
        out.port = authority.substr(colon + 1);
        authority = authority.substr(0, colon);
      }
      out.host = authority;
      // "ssh://host/~/repo.git" names a path in the user's home, sent as "~/repo.git".
      if (out.path.rfind("/~", 0) == 0) out.path.erase(0, 1);
      return !out.host.empty();
    }
  }
  const size_t colon = rest.find(':');
  if (colon == std::string::npos) return false;
  std::string authority = rest.substr(0, colon);
  out.path = rest.substr(colon + 1);
  if (const size_t at = authority.rfind('@'); at != std::string::npos) {
    out.user = authority.substr(0, at);
    authority = authority.substr(at + 1);
  }
  out.host = authority;
  return !out.host.empty() && !out.path.empty();
}

// ssh reads a destination that starts with "-" as one of its own options ("-oProxyCommand=…"
// runs a command here), so such a host or user is no address.
bool looksLikeOption(const SshAddress& address) {
  return address.host.front() == '-' || (!address.user.empty() && address.user.front() == '-');
}

// Quotes a path for the remote shell that runs the pack command.
std::string quoted(const std::string& text) {
  std::string out = "'";
  for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

struct SshStream {
  git_smart_subtransport_stream parent{};
  pid_t pid = -1;
  int toChild = -1;
  int fromChild = -1;
  int errors = -1;
  std::string stderrText;
};

void collectStderr(SshStream& stream) {
  char chunk[4096];
  while (true) {
    pollfd ready{stream.errors, POLLIN, 0};
    if (poll(&ready, 1, 0) <= 0) return;
    const ssize_t n = read(stream.errors, chunk, sizeof chunk);
    if (n <= 0) return;
    stream.stderrText.append(chunk, static_cast<size_t>(n));
  }
}

// The failure of an ssh session, named by what ssh said.
void failWith(SshStream& stream) {
  collectStderr(stream);
  std::string text = stream.stderrText;
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  if (text.empty()) text = "the ssh connection ended";
  git_error_set_str(GIT_ERROR_SSH, ("ssh: " + text).c_str());
}

int streamRead(git_smart_subtransport_stream* raw, char* buffer, size_t size, size_t* read) {
  auto* stream = reinterpret_cast<SshStream*>(raw);
  while (true) {
    pollfd fds[2] = {{stream->fromChild, POLLIN, 0}, {stream->errors, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      return -1;
    }
    if (fds[1].revents & POLLIN) collectStderr(*stream);
    if (fds[0].revents & (POLLIN | POLLHUP)) break;
  }
  const ssize_t n = ::read(stream->fromChild, buffer, size);
  if (n <= 0) {
    failWith(*stream);
    return -1;
  }
  *read = static_cast<size_t>(n);
  return 0;
}

int streamWrite(git_smart_subtransport_stream* raw, const char* buffer, size_t length) {
  auto* stream = reinterpret_cast<SshStream*>(raw);
  while (length > 0) {
    const ssize_t n = ::write(stream->toChild, buffer, length);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      failWith(*stream);
      return -1;
    }
    buffer += n;
    length -= static_cast<size_t>(n);
  }
  return 0;
}

void streamFree(git_smart_subtransport_stream* raw) {
  auto* stream = reinterpret_cast<SshStream*>(raw);
  if (stream->toChild >= 0) close(stream->toChild);
  if (stream->fromChild >= 0) close(stream->fromChild);
  if (stream->errors >= 0) close(stream->errors);
  if (stream->pid > 0) {
    kill(stream->pid, SIGTERM);
    waitpid(stream->pid, nullptr, 0);
  }
  delete stream;
}

SshStream* startSsh(const SshAddress& address, const std::string& command) {
  const EngineConfig config = configSource != nullptr ? (*configSource)() : EngineConfig{};
  std::vector<std::string> arguments = {config.sshCommand.value_or("ssh"), "-o", "BatchMode=yes", "-o",
                                        "StrictHostKeyChecking=accept-new"};
  if (config.knownHostsPath) {
    arguments.insert(arguments.end(), {"-o", "UserKnownHostsFile=" + *config.knownHostsPath});
  }
  if (config.sshKeyPath)
    arguments.insert(arguments.end(), {"-i", *config.sshKeyPath, "-o", "IdentitiesOnly=yes"});
  if (!address.port.empty()) arguments.insert(arguments.end(), {"-p", address.port});
  // Nothing after "--" is read as an option, whatever the address holds.
  arguments.push_back("--");
  arguments.push_back(address.user.empty() ? address.host : address.user + "@" + address.host);
  // The remote path reaches the remote shell quoted; the command name is fixed here.
  arguments.push_back(command + " " + quoted(address.path));
  int in[2];
  int out[2];
  int err[2];
  if (pipe(in) != 0 || pipe(out) != 0 || pipe(err) != 0) return nullptr;
  const pid_t pid = fork();
  if (pid < 0) return nullptr;
  if (pid == 0) {
    dup2(in[0], 0);
    dup2(out[1], 1);
    dup2(err[1], 2);
    for (int fd : {in[0], in[1], out[0], out[1], err[0], err[1]}) close(fd);
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(in[0]);
  close(out[1]);
  close(err[1]);
  auto* stream = new SshStream();
  stream->parent.read = streamRead;
  stream->parent.write = streamWrite;
  stream->parent.free = streamFree;
  stream->pid = pid;
  stream->toChild = in[1];
  stream->fromChild = out[0];
  stream->errors = err[0];
  return stream;
}

struct SshSubtransport {
  git_smart_subtransport parent{};
  git_transport* owner = nullptr;
  SshStream* current = nullptr;
};

int subtransportAction(git_smart_subtransport_stream** out, git_smart_subtransport* raw, const char* url,
                       git_smart_service_t action) {
  auto* transport = reinterpret_cast<SshSubtransport*>(raw);
  SshAddress address;
  if (!parseAddress(url, address)) {
    git_error_set_str(GIT_ERROR_SSH, "not an ssh address");
    return -1;
  }
  if (looksLikeOption(address)) {
    // The invalid class makes the request's answer invalid_request, not a network failure.
    git_error_set_str(GIT_ERROR_INVALID,
                      "the ssh address is refused: its host or user begins with \"-\", which ssh would read "
                      "as an option");
    return -1;
  }
  // The listing and the pack exchange share one session; push and fetch start their own.
  if (action == GIT_SERVICE_UPLOADPACK || action == GIT_SERVICE_RECEIVEPACK) {
    if (transport->current == nullptr) {
      git_error_set_str(GIT_ERROR_SSH, "no ssh session to continue");
      return -1;
    }
    *out = &transport->current->parent;
    return 0;
  }
  const char* command = action == GIT_SERVICE_RECEIVEPACK_LS ? "git-receive-pack" : "git-upload-pack";
  SshStream* stream = startSsh(address, command);
  if (stream == nullptr) {
    git_error_set_str(GIT_ERROR_SSH, "cannot start the ssh program");
    return -1;
  }
  transport->current = stream;
  *out = &stream->parent;
  return 0;
}

int subtransportClose(git_smart_subtransport* raw) {
  reinterpret_cast<SshSubtransport*>(raw)->current = nullptr;
  return 0;
}

void subtransportFree(git_smart_subtransport* raw) { delete reinterpret_cast<SshSubtransport*>(raw); }

int makeSubtransport(git_smart_subtransport** out, git_transport* owner, void*) {
  auto* transport = new SshSubtransport();
  transport->parent.action = subtransportAction;
  transport->parent.close = subtransportClose;
  transport->parent.free = subtransportFree;
  transport->owner = owner;
  *out = &transport->parent;
  return 0;
}

int makeTransport(git_transport** out, git_remote* owner, void*) {
  static git_smart_subtransport_definition definition = {makeSubtransport, 0, nullptr};
  return git_transport_smart(out, owner, &definition);
}

}  // namespace

void registerSshTransport(const std::function<EngineConfig()>& config) {
  static std::function<EngineConfig()> source;
  source = config;
  configSource = &source;
  for (const char* prefix : {"ssh", "ssh+git", "git+ssh"}) {
    git_transport_unregister(prefix);
    git_transport_register(prefix, makeTransport, nullptr);
  }
}

}  // namespace tovik_git
