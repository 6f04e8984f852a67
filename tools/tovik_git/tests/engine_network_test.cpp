// Push, pull, fetch, clone and ls_remote against remotes the git command line serves.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <pwd.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "tools/tovik_git/tests/engine_harness.h"

namespace tovik_git::testing {
namespace {

std::string trimmed(std::string text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

// Exercises one remote address end to end: push a branch, clone it, pull new work, fetch.
void roundTrip(Sandbox& sandbox, const std::string& url) {
  const std::string repo = sandbox.repoWithCommit("local");
  EngineProcess engine(sandbox.environment());
  ok(engine.request("remote_add", repo, {{"name", "origin"}, {"url", url}}));
  EXPECT_EQ(failure(engine.request("remote_add", repo, {{"name", "origin"}, {"url", url}})), "remote_exists");
  const Json remotes = ok(engine.request("remote_list", repo));
  EXPECT_EQ(remotes["remotes"][0]["fetchUrl"], url);

  const Json pushed = ok(engine.request(
      "push", repo, {{"remote", "origin"}, {"setUpstream", true}, {"force", false}, {"delete", false}}));
  EXPECT_EQ(pushed["ref"], "refs/heads/main");
  EXPECT_EQ(trimmed(sh(repo, "git rev-parse --abbrev-ref main@{upstream}")), "origin/main");

  const Json listed = ok(engine.request("ls_remote", ".", {{"url", url}}));
  EXPECT_EQ(listed["empty"], false);

  const std::string copy = sandbox.path("copy");
  const Json cloned = ok(engine.request("clone", copy, {{"url", url}}));
  EXPECT_EQ(cloned["head"]["branch"], "main");
  EXPECT_EQ(sh(copy, "cat a.txt"), "one\n");
  EXPECT_EQ(failure(engine.request("clone", copy, {{"url", url}})), "repo_exists");

  sh(copy, "echo two >> a.txt && git commit -qam two && git push -q origin main");
  sh(repo, "echo local > l.txt && git add l.txt && git commit -qm local");
  const Json pulled = ok(engine.request("pull", repo, {{"remote", "origin"}, {"strategy", "rebase"}}));
  EXPECT_EQ(pulled["result"], "rebased");
  EXPECT_EQ(sh(repo, "git log --format=%s"), "local\ntwo\nfirst commit\n");
  const Json status = ok(engine.request("status", repo));
  EXPECT_EQ(status["ahead"], 1);
  EXPECT_EQ(status["behind"], 0);

  ok(engine.request("push", repo, {{"remote", "origin"}, {"setUpstream", true}}));
  sh(copy,
     "git pull -q --rebase origin main && echo three >> a.txt && git commit -qam three && git push -q origin "
     "main");
  const Json fetched = ok(engine.request("fetch", repo, {{"remote", "origin"}, {"prune", true}}));
  EXPECT_FALSE(fetched["updated"].empty());
  EXPECT_EQ(ok(engine.request("status", repo))["behind"], 1);

  sh(repo, "echo diverged > d.txt && git add d.txt && git commit -qm diverged");
  EXPECT_EQ(failure(engine.request("push", repo, {{"remote", "origin"}})), "non_fast_forward");
}

TEST(EngineNetwork, FileRemote) {
  Sandbox sandbox;
  sh(sandbox.root(), "git init -q --bare remote.git");
  roundTrip(sandbox, "file://" + sandbox.path("remote.git"));
}

TEST(EngineNetwork, MissingRemotesAndRepositories) {
  Sandbox sandbox;
  const std::string repo = sandbox.repoWithCommit("local");
  EngineProcess engine(sandbox.environment());
  EXPECT_EQ(failure(engine.request("fetch", repo, {{"remote", "origin"}})), "remote_missing");
  EXPECT_EQ(failure(engine.request("remote_set_url", repo, {{"name", "origin"}, {"url", "file:///x"}})),
            "remote_missing");
  EXPECT_EQ(failure(engine.request("ls_remote", ".", {{"url", "file://" + sandbox.path("none.git")}})),
            "remote_not_found");
  EXPECT_EQ(failure(engine.request("pull", repo, {{"remote", "origin"}})), "remote_missing");
}

TEST(EngineNetwork, CredentialsNeverComeBackInAnswers) {
  Sandbox sandbox;
  EngineProcess engine(sandbox.environment());
  // Nothing listens on port 9 of the loopback: the failure names the address it could not reach.
  const Json failed = engine.request("ls_remote", ".",
                                     {{"url", "http://user:hunter2@127.0.0.1:9/r.git"},
                                      {"auth", {{"username", "u"}, {"token", "tok-123"}}}});
  EXPECT_EQ(failure(failed), "network");
  const std::string text = failed.dump();
  EXPECT_EQ(text.find("hunter2"), std::string::npos) << text;
  EXPECT_EQ(text.find("tok-123"), std::string::npos) << text;
}

int freeLoopbackPort() {
  const int probe = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
  socklen_t size = sizeof address;
  getsockname(probe, reinterpret_cast<sockaddr*>(&address), &size);
  close(probe);
  return ntohs(address.sin_port);
}

// `git daemon` serving the sandbox on a loopback port, with pushes allowed.
class GitDaemon {
 public:
  explicit GitDaemon(const std::string& base) : port_(freeLoopbackPort()) {
    pid_ = fork();
    if (pid_ == 0) {
      const std::string portArg = "--port=" + std::to_string(port_);
      const std::string baseArg = "--base-path=" + base;
      execlp("git", "git", "daemon", "--listen=127.0.0.1", portArg.c_str(), baseArg.c_str(), "--export-all",
             "--enable=receive-pack", "--reuseaddr", "--informative-errors", base.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
  }
  ~GitDaemon() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  int port() const { return port_; }

 private:
  int port_;
  pid_t pid_ = -1;
};

TEST(EngineNetwork, GitDaemonRemote) {
  Sandbox sandbox;
  sh(sandbox.root(), "git init -q --bare remote.git");
  GitDaemon daemon(sandbox.root());
  // The daemon is ready once the command line can list the empty repository.
  const std::string url = "git://127.0.0.1:" + std::to_string(daemon.port()) + "/remote.git";
  sh(sandbox.root(), "for i in $(seq 1 200); do git ls-remote " + url +
                         " >/dev/null 2>&1 && exit 0; sleep 0.05; done; exit 1");
  roundTrip(sandbox, url);
}

// `git http-backend` behind node's https with Basic auth, on a certificate made for this run.
class HttpsGitServer {
 public:
  HttpsGitServer(Sandbox& sandbox, const std::string& token) {
    sh(sandbox.root(),
       "openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost "
       "-addext subjectAltName=DNS:localhost -keyout key.pem -out cert.pem 2>/dev/null");
    certificate_ = sandbox.path("cert.pem");
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const std::string server = std::string(TOVIK_TEST_DATA_DIR) + "/https_git_server.js";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      execlp("node", "node", server.c_str(), sandbox.root().c_str(),
             sandbox.path("key.pem").c_str(), certificate_.c_str(), "tester", token.c_str(),
             static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    port_ = std::stoi(line);
  }
  ~HttpsGitServer() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::string url(const std::string& repo) const {
    return "https://localhost:" + std::to_string(port_) + "/" + repo;
  }
  const std::string& certificate() const { return certificate_; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
  std::string certificate_;
};

// A git host on loopback that sends its reference list badly (hostile_ref_host.py).
class HostileRefHost {
 public:
  explicit HostileRefHost(const std::string& mode) {
    int out[2];
    if (pipe(out) != 0) throw std::runtime_error("pipe");
    const std::string host = std::string(TOVIK_TEST_DATA_DIR) + "/hostile_ref_host.py";
    pid_ = fork();
    if (pid_ == 0) {
      dup2(out[1], 1);
      close(out[0]);
      execlp("python3", "python3", host.c_str(), mode.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    close(out[1]);
    std::string line;
    char c = 0;
    while (read(out[0], &c, 1) == 1 && c != '\n') line += c;
    close(out[0]);
    port_ = std::stoi(line);
  }
  ~HostileRefHost() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/r.git"; }

 private:
  pid_t pid_ = -1;
  int port_ = 0;
};

// A reference list that never ends stops at its size bound, one a byte every 2 s at its time
// bound: each request fails as a network error that says why, and the engine answers the next.
TEST(EngineNetwork, AHostileReferenceListStopsAtItsBounds) {
  struct Case {
    const char* mode;
    const char* says;
  };
  for (const Case& each : {Case{"endless", "list of branches and tags passed 32 MiB"},
                           Case{"trickle", "took longer than 120 s to send its list of branches and tags"}}) {
    SCOPED_TRACE(each.mode);
    Sandbox sandbox;
    HostileRefHost host(each.mode);
    EngineProcess engine(sandbox.environment());
    const Json answer = engine.request("ls_remote", ".", {{"url", host.url()}});
    EXPECT_EQ(failure(answer), "network");
    EXPECT_NE(answer["error"].value("message", "").find(each.says), std::string::npos) << answer.dump();
    ok(engine.request("status", sandbox.repoWithCommit("after")));
  }
}

TEST(EngineNetwork, HttpsWithBasicAuth) {
  Sandbox sandbox;
  sh(sandbox.root(), "git init -q --bare remote.git && git -C remote.git config http.receivepack true");
  HttpsGitServer server(sandbox, "good-token");
  auto environment = sandbox.environment();
  environment["SSL_CERT_FILE"] = server.certificate();
  const std::string repo = sandbox.repoWithCommit("local");
  EngineProcess engine(environment);
  ok(engine.request("remote_add", repo, {{"name", "origin"}, {"url", server.url("remote.git")}}));
  const Json good = {{"username", "tester"}, {"token", "good-token"}};
  const Json bad = {{"username", "tester"}, {"token", "wrong-token"}};
  EXPECT_EQ(failure(engine.request("push", repo, {{"remote", "origin"}, {"auth", bad}})), "auth_failed");
  EXPECT_EQ(failure(engine.request("fetch", repo, {{"remote", "origin"}})), "auth_required");
  ok(engine.request("push", repo, {{"remote", "origin"}, {"auth", good}, {"setUpstream", true}}));
  EXPECT_EQ(trimmed(sh(sandbox.path("remote.git"), "git log --format=%s main")), "first commit");
  ok(engine.request("ls_remote", ".", {{"url", server.url("remote.git")}, {"auth", good}}));
  const std::string copy = sandbox.path("copy");
  ok(engine.request("clone", copy, {{"url", server.url("remote.git")}, {"auth", good}}));
  EXPECT_EQ(sh(copy, "cat a.txt"), "one\n");
}

// Over http the remote of an empty repository names no branch to libgit2: the clone takes the
// project's default branch, and its first push makes that branch, as the command line's clone
// with that init.defaultBranch does.
TEST(EngineNetwork, EmptyRemoteOverHttpTakesTheDefaultBranch) {
  Sandbox sandbox;
  sh(sandbox.root(),
     "git init -q --bare empty.git && git --git-dir=empty.git symbolic-ref HEAD refs/tags/none && "
     "git -C empty.git config http.receivepack true");
  HttpsGitServer server(sandbox, "good-token");
  auto environment = sandbox.environment();
  environment["SSL_CERT_FILE"] = server.certificate();
  const std::string url = server.url("empty.git");
  const std::string tokened = "https://tester:good-token@" + url.substr(std::string("https://").size());
  sh(sandbox.root(), "GIT_SSL_CAINFO=" + server.certificate() + " git -c init.defaultBranch=develop clone -q " +
                         tokened + " cli 2>/dev/null");
  EngineProcess engine(environment);
  const Json good = {{"username", "tester"}, {"token", "good-token"}};
  const std::string clone = sandbox.path("clone");
  ok(engine.request("clone", clone, {{"url", url}, {"auth", good}, {"defaultBranch", "develop"}}));
  EXPECT_EQ(sh(clone, "git symbolic-ref HEAD"), sh(sandbox.path("cli"), "git symbolic-ref HEAD"));
  sh(clone, "echo one > a.txt");
  ok(engine.request("commit", clone, {{"message", "first"}}));
  ok(engine.request("push", clone, {{"remote", "origin"}, {"auth", good}, {"setUpstream", true}}));
  EXPECT_EQ(sh(sandbox.root(), "GIT_SSL_CAINFO=" + server.certificate() + " git ls-remote " + tokened +
                                   " 'refs/*' | cut -f2"),
            "refs/heads/develop\n");
  EXPECT_EQ(sh(clone, "git status --porcelain"), "");
  sh(clone, "git fsck --full --no-progress");
}

// A token written into the address, as the git command line takes it: it is used, a wrong one
// reads as refused, and no answer hands it back.
TEST(EngineNetwork, HttpsWithTheTokenInTheAddress) {
  Sandbox sandbox;
  sh(sandbox.root(), "git init -q --bare remote.git");
  HttpsGitServer server(sandbox, "good-token");
  auto environment = sandbox.environment();
  environment["SSL_CERT_FILE"] = server.certificate();
  const std::string plain = server.url("remote.git");
  const std::string tokened = "https://tester:good-token@" + plain.substr(std::string("https://").size());
  const std::string wrong = "https://tester:wrong-token@" + plain.substr(std::string("https://").size());
  const std::string repo = sandbox.repoWithCommit("local");
  sh(repo, "git remote add origin " + tokened + " && GIT_SSL_CAINFO=" + server.certificate() +
               " git push -q origin main");
  EngineProcess engine(environment);
  std::vector<Json> answers;
  const Json refused = engine.request("ls_remote", ".", {{"url", wrong}});
  EXPECT_EQ(failure(refused), "auth_failed");
  answers.push_back(refused);
  answers.push_back(engine.request("ls_remote", ".", {{"url", tokened}}));
  EXPECT_EQ(ok(answers.back())["url"], "https://tester@" + plain.substr(std::string("https://").size()));
  answers.push_back(engine.request("remote_list", repo));
  EXPECT_EQ(ok(answers.back())["remotes"][0]["fetchUrl"], ok(answers[1])["url"]);
  answers.push_back(engine.request("fetch", repo, {{"remote", "origin"}}));
  ok(answers.back());
  for (const Json& answer : answers) EXPECT_EQ(answer.dump().find("good-token"), std::string::npos) << answer.dump();
  for (const Json& event : engine.events) EXPECT_EQ(event.dump().find("good-token"), std::string::npos);
}

// The engine loads the system's certificates at its first network operation, not at its start:
// after a status, a server the system's bundle vouches for is trusted and one it does not is
// refused, as is a trusted certificate for another host name. The bundle is the test's own
// certificate, mounted over the system's in a namespace of the engine's alone.
TEST(EngineNetwork, HttpsTrustsTheSystemCertificatesLoadedAtTheFirstFetch) {
  Sandbox sandbox;
  sh(sandbox.root(), "git init -q --bare remote.git");
  HttpsGitServer server(sandbox, "good-token");
  const std::string repo = sandbox.repoWithCommit("local");
  const Json good = {{"username", "tester"}, {"token", "good-token"}};
  // Only the system's own bundle: none named beside it.
  auto environment = sandbox.environment();
  environment["SSL_CERT_FILE"] = "";
  environment["SSL_CERT_DIR"] = "";
  const std::vector<std::string> trustingTheServer = {
      "unshare", "-rm", "sh", "-c", "mount --bind \"$0\" /etc/ssl/certs/ca-certificates.crt && exec \"$1\"",
      server.certificate()};
  EngineProcess trusting(environment, trustingTheServer);
  ok(trusting.request("status", repo));
  ok(trusting.request("remote_add", repo, {{"name", "origin"}, {"url", server.url("remote.git")}}));
  ok(trusting.request("push", repo, {{"remote", "origin"}, {"auth", good}, {"setUpstream", true}}));
  ok(trusting.request("fetch", repo, {{"remote", "origin"}, {"auth", good}}));
  std::string otherHost = server.url("remote.git");
  otherHost.replace(otherHost.find("localhost"), std::string("localhost").size(), "127.0.0.1");
  const Json misnamed = trusting.request("ls_remote", ".", {{"url", otherHost}, {"auth", good}});
  EXPECT_EQ(failure(misnamed), "network");
  EXPECT_NE(misnamed["error"].value("message", "").find("certificate"), std::string::npos) << misnamed.dump();

  EngineProcess system(environment);
  ok(system.request("status", repo));
  const Json refused = system.request("fetch", repo, {{"remote", "origin"}, {"auth", good}});
  EXPECT_EQ(failure(refused), "network");
  EXPECT_NE(refused["error"].value("message", "").find("certificate"), std::string::npos) << refused.dump();
  EXPECT_EQ(trimmed(sh(sandbox.path("remote.git"), "git log --format=%s main")), "first commit");
}

// Addresses whose host or user ssh would read as an option ("-oProxyCommand=…" runs a command
// here) never reach the ssh program; the others reach it after "--", so nothing in them can be
// an option. The ssh program is a stand-in that writes down how it was started.
TEST(EngineNetwork, SshAddressesThatReadAsOptionsNeverReachSsh) {
  Sandbox sandbox;
  const std::string fake = sandbox.path("fake-ssh");
  const std::string started = sandbox.path("ssh-args");
  std::ofstream(fake) << "#!/bin/sh\nprintf '%s\\n' \"$@\" > " << started << "\nexit 255\n";
  std::filesystem::permissions(fake, std::filesystem::perms::owner_all);
  EngineProcess engine(sandbox.environment());
  ok(engine.requestWithoutRepo(
      "configure", {{"ssh", {{"command", fake}, {"keyPath", nullptr}, {"knownHostsPath", nullptr}}},
                    {"identity", nullptr}}));
  const std::string option = "-oProxyCommand=touch${IFS}$HOME.ran";
  for (const std::string& url : {"ssh://" + option + "/r.git", "ssh://" + option + "@127.0.0.1/r.git",
                                 option + ":r.git", "git+ssh://" + option + "/r.git",
                                 std::string("ssh://git@-oProxyCommand=x/r.git")}) {
    const Json refused = engine.request("ls_remote", ".", {{"url", url}});
    EXPECT_EQ(failure(refused), "invalid_request") << url << "\n" << refused.dump();
    const std::string message = refused["error"].value("message", "");
    EXPECT_NE(message.find("begins with \"-\""), std::string::npos) << message;
    EXPECT_FALSE(std::filesystem::exists(started)) << url;
  }
  EXPECT_EQ(failure(engine.request("ls_remote", ".", {{"url", "ssh://git@example.invalid:2222/r.git"}})), "network");
  EXPECT_EQ(sh(sandbox.root(), "tail -n 3 ssh-args"), "--\ngit@example.invalid\ngit-upload-pack '/r.git'\n");
  // Addresses as the command line reads them: a bracketed IPv6 host, a path in the home folder.
  EXPECT_EQ(failure(engine.request("ls_remote", ".", {{"url", "ssh://git@[::1]:2222/srv/r.git"}})), "network");
  EXPECT_EQ(sh(sandbox.root(), "tail -n 5 ssh-args"), "-p\n2222\n--\ngit@::1\ngit-upload-pack '/srv/r.git'\n");
  EXPECT_EQ(failure(engine.request("ls_remote", ".", {{"url", "ssh://example.invalid/~/r.git"}})), "network");
  EXPECT_EQ(sh(sandbox.root(), "tail -n 2 ssh-args"), "example.invalid\ngit-upload-pack '~/r.git'\n");
}

// sshd on a loopback port with a host key and a client key made for this run.
class LoopbackSshd {
 public:
  explicit LoopbackSshd(Sandbox& sandbox) : port_(freeLoopbackPort()) {
    const std::string dir = sandbox.path("sshd");
    sh(sandbox.root(),
       "mkdir -p sshd && (mkdir -p /run/sshd 2>/dev/null || true) && ssh-keygen -q -t ed25519 -N '' -f "
       "sshd/host_key && "
       "ssh-keygen -q -t ed25519 -N '' -f sshd/id_ed25519 && cp sshd/id_ed25519.pub sshd/authorized_keys");
    sh(dir, "printf 'Port " + std::to_string(port_) + "\\nListenAddress 127.0.0.1\\nHostKey " + dir +
                "/host_key\\nAuthorizedKeysFile " + dir +
                "/authorized_keys\\nPasswordAuthentication no\\n"
                "PermitRootLogin yes\\nStrictModes no\\nUsePAM no\\nPidFile " +
                dir + "/sshd.pid\\n' > sshd_config");
    pid_ = fork();
    if (pid_ == 0) {
      const std::string config = dir + "/sshd_config";
      execl("/usr/sbin/sshd", "/usr/sbin/sshd", "-D", "-e", "-f", config.c_str(),
            static_cast<char*>(nullptr));
      _exit(127);
    }
    key_ = dir + "/id_ed25519";
    knownHosts_ = dir + "/known_hosts";
    // Ready once a port scan finds it listening.
    sh(dir, "for i in $(seq 1 200); do ssh-keyscan -p " + std::to_string(port_) +
                " 127.0.0.1 >/dev/null 2>&1 && exit 0; sleep 0.05; done; exit 1");
  }
  ~LoopbackSshd() {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  // sshd started by this user logs in only as this user.
  std::string url(const std::string& path) const {
    return "ssh://" + std::string(getpwuid(getuid())->pw_name) + "@127.0.0.1:" + std::to_string(port_) + path;
  }
  Json configure() const {
    return {{"ssh", {{"command", "ssh"}, {"keyPath", key_}, {"knownHostsPath", knownHosts_}}},
            {"identity", nullptr}};
  }
  const std::string& knownHosts() const { return knownHosts_; }
  int port() const { return port_; }

 private:
  int port_;
  pid_t pid_ = -1;
  std::string key_;
  std::string knownHosts_;
};

TEST(EngineNetwork, SshThroughTheOpenSshClient) {
  Sandbox sandbox;
  sh(sandbox.root(), "git init -q --bare remote.git");
  LoopbackSshd sshd(sandbox);
  const std::string repo = sandbox.repoWithCommit("local");
  EngineProcess engine(sandbox.environment());
  ok(engine.requestWithoutRepo("configure", sshd.configure()));
  const std::string url = sshd.url(sandbox.path("remote.git"));
  ok(engine.request("remote_add", repo, {{"name", "origin"}, {"url", url}}));
  ok(engine.request("push", repo, {{"remote", "origin"}, {"setUpstream", true}}));
  EXPECT_EQ(trimmed(sh(sandbox.path("remote.git"), "git log --format=%s main")), "first commit");
  ok(engine.request("fetch", repo, {{"remote", "origin"}}));
  const std::string copy = sandbox.path("copy");
  ok(engine.request("clone", copy, {{"url", url}}));
  EXPECT_EQ(sh(copy, "cat a.txt"), "one\n");

  // Another host key under the same name: the remote is refused, not trusted anew.
  sh(sandbox.root(),
     "ssh-keygen -q -t ed25519 -N '' -f other_key && printf '[127.0.0.1]:" + std::to_string(sshd.port()) +
         " %s\\n' \"$(cut -d' ' -f1-2 other_key.pub)\" > " + sshd.knownHosts());
  EXPECT_EQ(failure(engine.request("ls_remote", ".", {{"url", url}})), "host_key_rejected");
}

}  // namespace
}  // namespace tovik_git::testing
