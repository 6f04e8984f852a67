/*
 * Guards two steps of bringing a revision's files into a project folder: choosing which manifest
 * entries may be written, and downloading a blob and checking its bytes. The path check reads the
 * disk as it is at the call, and the fetch returns the bytes without writing them. Both print a
 * diagnostic line for a rejected file, but the first goes on with the rest while the second
 * throws.
 */
#include "editor/services/revision_files.h"

#include <filesystem>
#include <span>

#include "base/crypto/sha256.h"
#include "editor/core/project/diagnostic_print.h"
#include "platform/client/api/authed_http.h"
#include "platform/client/api/project_views.h"
#include "platform/client/api/sync_files.h"
#include "platform/client/api/tovik_platform_client.h"

namespace tovik::editor {
namespace {

std::string blobDigest(const std::string& bytes) {
  const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.data());
  return base::crypto::hexOf(base::crypto::sha256Of(std::span<const std::uint8_t>(data, bytes.size())));
}

// The manifest's hash is lowered before the comparison, so "AB12" and "ab12" count as the same
// digest.
std::string lowerHex(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// True when writing `relative` under `root` goes through no symbolic link, the file itself
// included: a link in the project could carry a revision's file anywhere.
bool reachedWithoutLinks(const std::string& root, const std::string& relative) {
  namespace fs = std::filesystem;
  // The root itself is not tested, only the components below it.
  fs::path at(root);
  for (const fs::path& part : fs::path(relative)) {
    at /= part;
    std::error_code error;
    const fs::file_status status = fs::symlink_status(at, error);
    // Tested before `error`, because a missing path may set that too. Nothing exists below a
    // missing component, so for "a/b/c.txt" without an "a" the first pass already returns true.
    if (status.type() == fs::file_type::not_found) return true;
    if (error || fs::is_symlink(status)) return false;
  }
  return true;
}

}  // namespace

std::vector<platform::SnapshotFileRef> writableRevisionFiles(const platform::RevisionManifest& manifest,
                                                             const std::string& root) {
  std::vector<platform::SnapshotFileRef> kept;
  for (const platform::SnapshotFileRef& file : manifest.files) {
    if (!platform::isSyncablePath(file.path) || !reachedWithoutLinks(root, file.path)) {
      printDiagnosticLine("[sync] not written, not a plain project path: " + file.path);
      continue;
    }
    kept.push_back(file);
  }
  return kept;
}

base::Future<RevisionFile> fetchRevisionFile(platform::TovikPlatformClient& client, std::string projectId,
                                             platform::SnapshotFileRef file) {
  base::Future<std::string> fetched =
      client.authedHttp().getBytes("/api/v1/projects/" + projectId + "/blobs/" + file.sha256);
  std::string bytes = co_await fetched;
  RevisionFile each{file.path, std::move(bytes)};
  if (blobDigest(each.bytes) != lowerHex(file.sha256)) {
    printDiagnosticLine("[sync] blob does not match the manifest: " + file.path);
    throw BlobMismatchError();
  }
  co_return each;
}

}  // namespace tovik::editor
