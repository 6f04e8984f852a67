/*
 * Looks up project content in layers and fetches blobs by hash. A read asks the stored revision,
 * then the seed copy, then the program's assets, and stops at the first that has the file; a
 * missing reader or an exception just moves it on to the next. A remote fetch is a separate path
 * that no read falls back to. It needs a transport and a hash for the path, and gives the bytes
 * only when their digest matches.
 */
#include "app/content/tovik_content_source.h"

#include <openssl/sha.h>

#include <cstdio>

#include "app/content/content_transport.h"
#include "app/content/revision_content_reader.h"
#include "project/assets/tovik_asset_media.h"
#include "render/components/images/tovik_asset_bundle.h"
#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"
#include "render/runtime/hosts/tovik_remote_content_loader.h"
#include "base/text/ascii.h"

namespace tovik::app {
namespace {

using Bytes = std::vector<std::uint8_t>;

// Gives 64 lowercase digits, two for each byte: 0x0a becomes "0a", as "%02x" keeps the leading
// zero. fetchVerified lowercases the expected hash to compare with this form.
std::string sha256Hex(const Bytes& bytes) {
  unsigned char digest[SHA256_DIGEST_LENGTH];
  SHA256(bytes.data(), bytes.size(), digest);
  std::string hex;
  hex.reserve(2 * SHA256_DIGEST_LENGTH);
  for (unsigned char byte : digest) {
    // Two digits and the terminating zero.
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

// The reader is taken by value, so it stays alive during the wait even if the source's own pointer
// is reset meanwhile.
base::Future<std::optional<Bytes>> readRevision(std::shared_ptr<RevisionContentReader> reader, std::string path) {
  if (!reader) co_return std::nullopt;
  try {
    base::Future<std::optional<Bytes>> read = reader->read(path);
    co_return co_await read;
  } catch (...) {
    co_return std::nullopt;
  }
}

// The content source as the renderer's loaders.
class ContentSourceDataLoader : public render::TovikDataLoaderInterface,
                                public render::TovikBytesLoaderInterface,
                                public render::TovikRemoteContentLoader {
 public:
  explicit ContentSourceDataLoader(TovikContentSource& source) : source_(source) {}
  base::Future<std::optional<std::string>> loadString(const std::string& path) override {
    return source_.loadString(path);
  }
  base::Future<std::optional<Bytes>> loadBytes(const std::string& path) override { return source_.loadBytes(path); }
  base::Future<std::optional<Bytes>> fetchRemote(const std::string& path) override {
    return source_.fetchRemote(path);
  }

 private:
  // A plain reference, not ownership: the loader is handed out as a shared pointer but may be used
  // only while the source lives. An owning pointer here would form a cycle, since the source keeps
  // its loader.
  TovikContentSource& source_;
};

}  // namespace

TovikContentSource::TovikContentSource(std::string root, std::shared_ptr<render::TovikAssetBundle> assets)
    : root_(std::move(root)), assets_(std::move(assets)) {}

TovikContentSource::~TovikContentSource() = default;

std::string TovikContentSource::assetKey(const std::string& path) const {
  // Root "ui" and path "a.json" give "ui/a.json". An empty root adds no slash.
  return root_.empty() ? path : root_ + "/" + path;
}

base::Future<std::optional<std::vector<std::uint8_t>>> TovikContentSource::loadBytes(const std::string& path) {
  return readBytes(path);
}

// Coroutines take their arguments by value: a reference would outlive its caller's temporary.
base::Future<std::optional<std::vector<std::uint8_t>>> TovikContentSource::readBytes(std::string path) {
  base::Future<std::optional<Bytes>> stored = readRevision(storedReader, path);
  std::optional<Bytes> bytes = co_await stored;
  // An empty file is still a value, so it ends the lookup and hides the layers below.
  if (bytes) co_return bytes;
  base::Future<std::optional<Bytes>> seed = readRevision(seedReader, path);
  bytes = co_await seed;
  if (bytes) co_return bytes;
  if (!assets_) co_return std::nullopt;
  try {
    base::Future<std::optional<Bytes>> asset = assets_->load(assetKey(path));
    co_return co_await asset;
  } catch (...) {
    co_return std::nullopt;
  }
}

base::Future<std::optional<std::string>> TovikContentSource::loadString(const std::string& path) {
  return readString(path);
}

base::Future<std::optional<std::string>> TovikContentSource::readString(std::string path) {
  base::Future<std::optional<Bytes>> stored = readRevision(storedReader, path);
  std::optional<Bytes> bytes = co_await stored;
  if (!bytes) {
    base::Future<std::optional<Bytes>> seed = readRevision(seedReader, path);
    bytes = co_await seed;
  }
  // The bytes are copied unchanged; no encoding is checked or converted.
  if (bytes) co_return std::string(bytes->begin(), bytes->end());
  if (!assets_) co_return std::nullopt;
  try {
    // Text reads of the plain assets go through the bundle's cache.
    base::Future<std::optional<std::string>> asset = assets_->loadString(assetKey(path));
    co_return co_await asset;
  } catch (...) {
    co_return std::nullopt;
  }
}

std::string TovikContentSource::viewPath(const std::string& viewPath) {
  // Drops one leading slash at most, so "/main" and "main" name the same document.
  const std::string name = !viewPath.empty() && viewPath.front() == '/' ? viewPath.substr(1) : viewPath;
  return "tovik/" + name + ".tovik";
}

base::Future<std::optional<std::string>> TovikContentSource::loadView(const std::string& view) {
  return loadString(viewPath(view));
}

bool TovikContentSource::canFetchRemotely(const std::string& path) const {
  // An unset blobHashOf is ruled out here, because calling an empty std::function throws.
  if (!transport || !project::travelsAsPlaintextBlob(path) || !blobHashOf) return false;
  const std::optional<std::string> hash = blobHashOf(path);
  // An empty hash counts as none.
  return hash && !hash->empty();
}

base::Future<std::optional<std::vector<std::uint8_t>>> TovikContentSource::fetchRemote(const std::string& path) {
  return fetchVerified(path);
}

base::Future<std::optional<std::vector<std::uint8_t>>> TovikContentSource::fetchVerified(std::string path) {
  if (!canFetchRemotely(path)) co_return std::nullopt;
  // Dereferenced unchecked: canFetchRemotely has just found a hash for this path, so blobHashOf
  // must give the same answer twice in a row.
  const std::string hash = *blobHashOf(path);
  // The copy keeps this transport alive through the wait, even if the member is reset.
  std::shared_ptr<ContentTransport> via = transport;
  try {
    base::Future<std::optional<Bytes>> fetch = via->fetchBlob(hash);
    std::optional<Bytes> bytes = co_await fetch;
    // The service is not trusted with the bytes: only the ones the signed manifest names count.
    if (bytes && sha256Hex(*bytes) != base::asciiLowercase(hash)) co_return std::nullopt;
    co_return bytes;
  } catch (...) {
    co_return std::nullopt;
  }
}

std::shared_ptr<render::TovikDataLoaderInterface> TovikContentSource::dataLoader() {
  // Made once, so later calls share the same loader.
  if (!dataLoader_) dataLoader_ = std::make_shared<ContentSourceDataLoader>(*this);
  return dataLoader_;
}

}  // namespace tovik::app
