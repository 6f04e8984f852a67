#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "platform/content_crypto/revision_manifest_payload.h"
#include "platform/content_crypto/signed_revision_manifest.h"
#include "platform/content_crypto/x25519_key_pair.h"

namespace tovik::app {

class RevisionSource;

// Plain files of one revision: the manifest verified against the trusted roots, the project key
// opened with this build's key pair, each file restored from its sealed blob. It follows its
// source: when the source's revision changes, the next read opens the new one.
// survives-wait(this): each caller holds the reader by a shared pointer in the frame that waits for it.
class RevisionContentReader {
 public:
  RevisionContentReader(std::shared_ptr<RevisionSource> source, platform::X25519KeyPair keys,
                        platform::TrustedRoots roots);
  ~RevisionContentReader();

  // The open revision's verified payload; none when the revision does not open.
  base::Future<std::optional<platform::RevisionManifestPayload>> current();
  // None when nothing opens or the manifest has no such file; restore failures throw.
  base::Future<std::optional<std::vector<std::uint8_t>>> read(std::string path);
  // `read` as UTF-8; malformed UTF-8 throws.
  base::Future<std::optional<std::string>> readString(std::string path);
  // The lower-case hex blob hash of a file of the open revision; never opens one.
  std::optional<std::string> blobHashOf(const std::string& path) const;
  void invalidate();
  // The identifier of the open revision.
  const std::optional<std::string>& openedId() const { return openedId_; }

 private:
  base::Future<void> open_();

  std::shared_ptr<RevisionSource> source_;
  platform::X25519KeyPair keys_;
  platform::TrustedRoots roots_;
  std::optional<std::string> openedId_;
  std::optional<platform::RevisionManifestPayload> payload_;
  std::optional<std::map<std::string, platform::ManifestFile>> entries_;
  std::optional<std::vector<std::uint8_t>> projectKey_;
};

}  // namespace tovik::app
