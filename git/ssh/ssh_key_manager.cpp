#include "git/ssh/ssh_key_manager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <filesystem>

#include "base/files/file_system.h"
#include "base/process/run_process.h"

namespace tovik::git {
namespace {

std::string keyTrimmed(const std::string& text) {
  const size_t start = text.find_first_not_of(" \t\r\n");
  if (start == std::string::npos) return "";
  return text.substr(start, text.find_last_not_of(" \t\r\n") - start + 1);
}

std::string localHostName() {
  char name[256] = {};
  if (gethostname(name, sizeof(name) - 1) != 0) return "localhost";
  return name;
}

// Only the user may reach the folder and read the private key.
void keepPrivate(const std::string& folder, const std::string& privateKey) {
  namespace fs = std::filesystem;
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace);
  if (fs::exists(privateKey))
    fs::permissions(privateKey, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace);
  struct stat folderInfo {};
  struct stat keyInfo {};
  if (stat(folder.c_str(), &folderInfo) != 0 || (folderInfo.st_mode & 077) != 0 ||
      (fs::exists(privateKey) && (stat(privateKey.c_str(), &keyInfo) != 0 || (keyInfo.st_mode & 077) != 0)))
    throw SshKeygenException("the key folder " + folder + " could not be made private");
}

}  // namespace

SshKeyManager::SshKeyManager(std::optional<std::string> sshKeygen, const std::string& tovikHome)
    : sshKeygen_(std::move(sshKeygen)),
      folder_((std::filesystem::path(tovikHome) / "ssh").string()),
      hostName_(localHostName()) {}

bool SshKeyManager::hasKey() const {
  return std::filesystem::exists(privateKeyPath()) && std::filesystem::exists(publicKeyPath());
}

std::optional<std::string> SshKeyManager::readPublicKey() const {
  if (!std::filesystem::exists(publicKeyPath())) return std::nullopt;
  return keyTrimmed(base::readTextFile(publicKeyPath()));
}

base::Future<std::string> SshKeyManager::ensureKey() {
  if (hasKey()) {
    keepPrivate(folder_, privateKeyPath());
    co_return readPublicKey().value_or("");
  }
  if (!sshKeygen_) throw SshKeygenException("no ssh-keygen on this computer");
  base::makeDirectories(folder_);
  keepPrivate(folder_, privateKeyPath());
  base::ProcessOptions options;
  options.program = *sshKeygen_;
  options.arguments = {"-t", "ed25519",        "-N", "", "-C", "tovik-editor@" + hostName_,
                       "-f", privateKeyPath(), "-q"};
  base::ProcessResult result;
  try {
    auto ran = base::runProcess(options, std::chrono::seconds(60));
    result = co_await ran;
  } catch (const std::exception& error) {
    throw SshKeygenException(error.what());
  }
  if (result.exitCode != 0 || result.timedOut)
    throw SshKeygenException("ssh-keygen exited with " + std::to_string(result.exitCode) + ": " +
                             keyTrimmed(result.standardError));
  keepPrivate(folder_, privateKeyPath());
  const std::optional<std::string> key = readPublicKey();
  if (!key) throw SshKeygenException("ssh-keygen wrote no public key");
  co_return *key;
}

std::string sshKeygenBeside(const std::string& sshProgram) {
  const bool windows = sshProgram.find('\\') != std::string::npos ||
                       (sshProgram.size() >= 2 && std::isalpha(static_cast<unsigned char>(sshProgram[0])) &&
                        sshProgram[1] == ':');
  const size_t cut = windows ? sshProgram.find_last_of("\\/") : sshProgram.find_last_of('/');
  const std::string folder = cut == std::string::npos ? "" : sshProgram.substr(0, cut + 1);
  std::string name = cut == std::string::npos ? sshProgram : sshProgram.substr(cut + 1);
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const bool exe = name.size() >= 4 && name.compare(name.size() - 4, 4, ".exe") == 0;
  return folder + (exe ? "ssh-keygen.exe" : "ssh-keygen");
}

}  // namespace tovik::git
