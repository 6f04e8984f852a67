// Remote addresses, the identity of stored tokens, and the studio's ssh key.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "base/async/future.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "git/ssh/git_host.h"
#include "git/ssh/git_url.h"
#include "git/ssh/ssh_key_manager.h"

namespace tovik::git {
namespace {

TEST(GitHostFromUrl, HostsAndUsersOfAddresses) {
  struct Case {
    std::string url;
    std::optional<GitHost> host;
  };
  const std::vector<Case> cases = {
      {"https://Alice:secret@GitHub.COM/team/app.git", GitHost{"github.com", "Alice"}},
      {"https://example.org/app.git", GitHost{"example.org", "x-access-token"}},
      {"http://bob@127.0.0.1:8080/r", GitHost{"127.0.0.1", "bob"}},
      {"git@example.org:team/app.git", std::nullopt},
      {"ssh://git@example.org/app.git", std::nullopt},
      {"https:///nohost", std::nullopt},
      {"/srv/repos/app.git", std::nullopt},
  };
  for (const Case& item : cases) EXPECT_EQ(GitHost::fromUrl(item.url), item.host) << item.url;
  EXPECT_EQ(GitHost::fromUrl("https://Alice:pw@GitHub.com/x")->key(), "git:https://github.com/Alice");
}

TEST(GitUrl, PasswordsLeaveAddressesAndSshIsRecognised) {
  EXPECT_EQ(withoutPassword("https://alice:s3cret@host:8443/r.git?x=1"), "https://alice@host:8443/r.git?x=1");
  EXPECT_EQ(passwordOf("https://alice:s3cret@host/r.git"), "s3cret");
  EXPECT_EQ(withoutPassword("https://alice@host/r.git"), "https://alice@host/r.git");
  EXPECT_EQ(passwordOf("https://alice@host/r.git"), std::nullopt);
  EXPECT_EQ(withoutPassword("git@host:r.git"), "git@host:r.git");
  // A token written as the user name is no name to keep.
  for (const std::string& token : std::vector<std::string>{"ghp_16C7e42F292c6912E7710c838347Ae178B4a", "glpat-x1y2z3", std::string(40, 'a')}) {
    EXPECT_EQ(withoutPassword("https://" + token + "@host/r.git"), "https://host/r.git") << token;
    EXPECT_EQ(withoutPassword("https://" + token + ":x-oauth-basic@host/r.git"), "https://host/r.git") << token;
    EXPECT_EQ(passwordOf("https://" + token + "@host/r.git"), token);
  }
  EXPECT_TRUE(isSshGitUrl("git@example.org:team/app.git"));
  EXPECT_TRUE(isSshGitUrl("SSH://git@example.org/app.git"));
  EXPECT_FALSE(isSshGitUrl("@example.org:app.git"));
  EXPECT_FALSE(isSshGitUrl("https://user@host:1/x"));
  EXPECT_TRUE(isNetworkGitUrl("HTTP://host/x"));
  EXPECT_FALSE(isNetworkGitUrl("/srv/repos/app.git"));
}

TEST(SshKeygenBeside, SameFolderAndSuffix) {
  EXPECT_EQ(sshKeygenBeside("/usr/bin/ssh"), "/usr/bin/ssh-keygen");
  EXPECT_EQ(sshKeygenBeside("C:\\Windows\\System32\\OpenSSH\\SSH.EXE"),
            "C:\\Windows\\System32\\OpenSSH\\ssh-keygen.exe");
  EXPECT_EQ(sshKeygenBeside("ssh"), "ssh-keygen");
}

template <typename T>
T awaitKey(base::EventLoop& loop, base::Future<T> future) {
  auto watch = [](base::Future<T> awaited, base::EventLoop& on) -> base::Future<void> {
    try {
      co_await awaited;
    } catch (...) {
    }
    on.stop();
  }(future, loop);
  loop.run();
  return future.get();
}

mode_t modeOf(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
  return info.st_mode & 0777;
}

TEST(SshKeyManager, MakesOnePrivateKeyPairOnDemand) {
  base::EventLoop loop;
  base::TempDir home("ssh-keys");
  SshKeyManager keys(std::string("/usr/bin/ssh-keygen"), home.path());
  EXPECT_FALSE(keys.hasKey());
  EXPECT_EQ(keys.readPublicKey(), std::nullopt);
  const std::string made = awaitKey(loop, keys.ensureKey());
  EXPECT_TRUE(made.starts_with("ssh-ed25519 ")) << made;
  EXPECT_NE(made.find(" tovik-editor@"), std::string::npos) << made;
  EXPECT_TRUE(keys.hasKey());
  EXPECT_EQ(modeOf(keys.folder()), 0700u);
  EXPECT_EQ(modeOf(keys.privateKeyPath()), 0600u);
  EXPECT_EQ(keys.knownHostsPath(), home.path() + "/ssh/known_hosts");
  // A second call keeps the pair, and a folder opened to others is closed again.
  std::filesystem::permissions(keys.folder(), std::filesystem::perms::all);
  EXPECT_EQ(awaitKey(loop, keys.ensureKey()), made);
  EXPECT_EQ(modeOf(keys.folder()), 0700u);
}

TEST(SshKeyManager, FailuresOfTheKeyTool) {
  base::EventLoop loop;
  base::TempDir home("ssh-keys");
  SshKeyManager none(std::nullopt, home.path());
  try {
    awaitKey(loop, none.ensureKey());
    FAIL() << "a key without ssh-keygen";
  } catch (const SshKeygenException& error) {
    EXPECT_EQ(error.text(), "SshKeygenException: no ssh-keygen on this computer");
  }
  SshKeyManager failing(std::string("/bin/false"), home.path());
  try {
    awaitKey(loop, failing.ensureKey());
    FAIL() << "a key from a tool that fails";
  } catch (const SshKeygenException& error) {
    EXPECT_EQ(error.message(), "ssh-keygen exited with 1: ");
  }
}

}  // namespace
}  // namespace tovik::git
