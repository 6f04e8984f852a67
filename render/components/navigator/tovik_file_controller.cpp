/*
 * Turns a reference given by a document into a TovikFileRequest and passes it to the host's
 * hand-over hook. hand parses the reference, settles the file name and branches on the kind: a
 * network address is passed on as an address, an inline one is decoded here, and a project path is
 * first read through the host's data loader. The ambient functions open and save run the same
 * path, so the hook alone decides what becomes of the file. When there is nothing to hand over,
 * the result is a completed future, not an error.
 */
#include "render/components/navigator/tovik_file_controller.h"

#include "project/assets/tovik_asset_media.h"

#include <glib.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <vector>

#include "language/expression/tovik_invocable.h"
#include "project/assets/tovik_asset_ref.h"
#include "render/components/navigator/tovik_shared_api_registration.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/hosts/tovik_bytes_loader_interface.h"
#include "render/runtime/hosts/tovik_data_loader_interface.h"
#include "render/runtime/hosts/tovik_remote_content_loader.h"

namespace tovik::render {
namespace {

using language::TovikValue;
using Bytes = std::vector<std::uint8_t>;

struct InlineData {
  Bytes bytes;
  // As written in the address and possibly empty; hand supplies the fallback type.
  std::string mimeType;
};

// A data address: "data:" [type] [";" parameters] [";base64"] "," payload.
std::optional<InlineData> decodeDataAddress(const std::string& address) {
  // Five is the length of "data:", so the substr(5) below cannot start past the end. The prefix
  // itself is not compared; hand calls this only for references already parsed as inline data.
  if (address.size() < 5) return std::nullopt;
  const std::size_t comma = address.find(',');
  if (comma == std::string::npos) return std::nullopt;
  // For "data:text/plain;base64,SGk=" the comma is at 22, so meta is the 17 characters
  // "text/plain;base64", the type is "text/plain" and the payload "SGk=" decodes to "Hi".
  const std::string meta = address.substr(5, comma - 5);
  const std::string payload = address.substr(comma + 1);
  InlineData data;
  // Without a ';' find gives npos and the whole of meta is the type.
  data.mimeType = meta.substr(0, meta.find(';'));
  const bool base64 = meta.size() >= 7 && meta.compare(meta.size() - 7, 7, ";base64") == 0;
  if (base64) {
    // Padding and stray characters are tolerated the way decoders of data addresses do.
    std::string clean;
    for (char c : payload) {
      if (std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=') clean.push_back(c);
    }
    gsize length = 0;
    // GLib allocates the buffer, so g_free must release it. The bytes may contain zeros, which is
    // why the reported length is used and not a string length.
    std::unique_ptr<guchar, decltype(&g_free)> decoded(g_base64_decode(clean.c_str(), &length), &g_free);
    if (decoded) data.bytes.assign(decoded.get(), decoded.get() + length);
  } else {
    // Null comes back for a malformed escape and for an escaped zero byte; both make the whole
    // address undecodable. "a%20b" becomes "a b".
    std::unique_ptr<char, decltype(&g_free)> text(g_uri_unescape_string(payload.c_str(), nullptr), &g_free);
    if (!text) return std::nullopt;
    const std::string plain(text.get());
    data.bytes.assign(plain.begin(), plain.end());
  }
  return data;
}

std::string pathOfAddress(const std::string& address) {
  GUri* uri = g_uri_parse(address.c_str(), G_URI_FLAGS_NONE, nullptr);
  if (!uri) return {};
  std::string path = g_uri_get_path(uri);
  g_uri_unref(uri);
  return path;
}

// A name given by a document keeps only its last segment, so a hand-over can never reach
// outside the folder the host writes to; "." and ".." are no names at all.
enum class NameCheck { ok, absent, refused };
// Both separators count, so "a/b\c.txt" gives "c.txt". "docs/" leaves nothing and is absent, not
// refused: out is then empty, and hand's branches take an empty name as the cue to choose their
// own.
NameCheck safeName(const std::optional<std::string>& given, std::string& out) {
  if (!given) return NameCheck::absent;
  const std::size_t slash = given->find_last_of("/\\");
  out = slash == std::string::npos ? *given : given->substr(slash + 1);
  if (out == "." || out == "..") return NameCheck::refused;
  if (out.empty()) return NameCheck::absent;
  return NameCheck::ok;
}

// The request is taken by value because a coroutine that suspends can outlive its caller's locals.
// The hook is tested again here since handProject arrives after waiting, when it may have been
// unset.
base::Future<void> handOver(TovikFileRequest request) {
  if (!tovikRenderHost().navigation.handOverHook) co_return;
  base::Future<void> handed = tovikRenderHost().navigation.handOverHook(std::move(request));
  co_await handed;
}

// Path and name are copies, as hand returns, and its locals end, while this coroutine is still
// waiting. Local bytes are tried first, then the remote content if the loader offers it.
base::Future<void> handProject(std::string path, std::string name) {
  std::optional<Bytes> bytes;
  // Held in a local for the whole coroutine, since byteLoader and remote point into it across the
  // waits.
  auto loader = tovikRenderHost().services.defaultDataLoader;
  if (auto* byteLoader = dynamic_cast<TovikBytesLoaderInterface*>(loader.get())) {
    // Named first: temporaries inside a co_await expression are not safe with this compiler.
    base::Future<std::optional<Bytes>> local = byteLoader->loadBytes(path);
    bytes = co_await local;
  }
  // An empty result counts as a missing one, so it also falls through to the remote content; if
  // that is empty too, nothing is handed over.
  if (!bytes || bytes->empty()) {
    if (auto* remote = dynamic_cast<TovikRemoteContentLoader*>(loader.get())) {
      base::Future<std::optional<Bytes>> fetched = remote->fetchRemote(path);
      bytes = co_await fetched;
    }
  }
  if (!bytes || bytes->empty()) co_return;
  TovikFileRequest request;
  request.bytes = std::move(*bytes);
  request.fileName = name.empty() ? tovikFileNameOf(path) : name;
  request.mimeType = tovikFileMimeOf(path);
  base::Future<void> handed = handOver(std::move(request));
  co_await handed;
}

TovikValue handFunction() {
  return TovikValue(std::make_shared<language::TovikInvocable>(
      [](const std::vector<TovikValue>& positional, const language::TovikMapPtr&) {
        // The reference must be a non-empty text. A second argument that is not a text is ignored,
        // and the call returns an empty value without waiting for the hand-over.
        if (positional.empty() || !positional[0].isText() || positional[0].asText().empty()) return TovikValue();
        std::optional<std::string> name;
        if (positional.size() > 1 && positional[1].isText()) name = positional[1].asText();
        (void)TovikFileController::hand(positional[0].asText(), name);
        return TovikValue();
      }));
}

}  // namespace

std::string tovikFileNameOf(const std::string& path) {
  // "docs/a.pdf" gives "a.pdf". Only '/' separates here, unlike in safeName.
  const std::size_t slash = path.rfind('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  return name.empty() ? "file" : name;
}

std::string tovikFileMimeOf(const std::string& path) { return project::tovikAssetMime(path); }

// The resolved scope is stored because the destructor must unregister from the same one; a scope
// passed in has to outlive the controller.
TovikFileController::TovikFileController(TovikAmbientScope* scope) : scope_(scope ? scope : &TovikAmbient::scope()) {
  tovikRegisterSharedApi(*scope_, "file", api());
}

TovikFileController::~TovikFileController() { tovikUnregisterSharedApi(*scope_, "file"); }

TovikValue TovikFileController::api() {
  auto map = TovikValue::map();
  map.asMap()->set("open", handFunction());
  map.asMap()->set("save", handFunction());
  return map;
}

base::Future<void> TovikFileController::hand(const std::string& reference, const std::optional<std::string>& fileName) {
  const project::TovikAssetRef ref = project::TovikAssetRef::parse(reference);
  // Tested before any decoding or loading, which would be wasted without a hook.
  if (!tovikRenderHost().navigation.handOverHook) return base::makeReadyFuture();
  std::string name;
  // A refused name stops the hand-over entirely; it is not replaced by a derived one.
  if (safeName(fileName, name) == NameCheck::refused) return base::makeReadyFuture();
  switch (ref.kind) {
    case project::TovikAssetRef::Kind::network: {
      TovikFileRequest request;
      // Only the address is set; bytes stay unset, so nothing is downloaded here.
      request.address = ref.text;
      const std::string path = pathOfAddress(ref.text);
      request.fileName = name.empty() ? tovikFileNameOf(path) : name;
      // The type follows the address even when the document gave a name with another extension.
      request.mimeType = tovikFileMimeOf(path);
      return handOver(std::move(request));
    }
    case project::TovikAssetRef::Kind::inlineData: {
      std::optional<InlineData> data = decodeDataAddress(ref.text);
      if (!data || data->bytes.empty()) return base::makeReadyFuture();
      TovikFileRequest request;
      request.bytes = std::move(data->bytes);
      request.fileName = name.empty() ? "file" : name;
      request.mimeType = data->mimeType.empty() ? "application/octet-stream" : data->mimeType;
      return handOver(std::move(request));
    }
    case project::TovikAssetRef::Kind::project:
      return handProject(ref.text, name);
    case project::TovikAssetRef::Kind::invalid:
      break;
  }
  return base::makeReadyFuture();
}

}  // namespace tovik::render
