/*
 * Converts one file entry of a manifest between JSON and its struct, and codecs to and from their
 * names. Reading fills gaps with defaults, and writing gives the form that is signed as part of
 * the payload, so changing a name, a default or an omitted member changes the bytes a signature is
 * checked against.
 */
#include "platform/content_crypto/manifest_file.h"

#include "base/json/json.h"
#include "platform/content_crypto/content_hash.h"
#include "platform/content_crypto/content_json_reader.h"

namespace tovik::platform {

const char* wireName(ContentCodec codec) {
  switch (codec) {
    case ContentCodec::none:
      return "none";
    case ContentCodec::deflate:
      return "deflate";
    case ContentCodec::packed:
      return "packed";
    case ContentCodec::packedDeflate:
      return "packed+deflate";
  }
  return "none";
}

std::optional<ContentCodec> tryParseContentCodec(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  // Names must match wireName exactly, including case; a new codec has to be added to this list as
  // well as to the switch there.
  for (ContentCodec codec :
       {ContentCodec::none, ContentCodec::deflate, ContentCodec::packed, ContentCodec::packedDeflate}) {
    if (*text == wireName(codec)) return codec;
  }
  return std::nullopt;
}

ManifestFile ManifestFile::fromJson(const base::Json& json) {
  contentObject(json, "files");
  ManifestFile file;
  file.path = contentText(json, "path");
  file.blobSha256 = contentHexBytes(json, "blobSha256");
  file.packSha256 = contentHexBytes(json, "packSha256");
  file.size = contentInteger(json, "size").value_or(0);
  const std::string codec = contentText(json, "codec");
  file.codec = tryParseContentCodec(
      codec.empty() && !base::getMember(json, "codec") ? std::nullopt : std::optional<std::string>(codec));
  file.encrypted = contentBool(json, "encrypted").value_or(true);
  return file;
}

base::Json ManifestFile::toJson() const {
  base::Json json = base::Json::object();
  json["path"] = path;
  json["blobSha256"] = hex(blobSha256);
  json["packSha256"] = hex(packSha256);
  json["size"] = size;
  json["codec"] = codec ? wireName(*codec) : "unknown";
  // Written only when false, matching the default of true in fromJson; an entry that spells out
  // true is covered by the signature without this member.
  if (!encrypted) json["encrypted"] = false;
  return json;
}

}  // namespace tovik::platform
