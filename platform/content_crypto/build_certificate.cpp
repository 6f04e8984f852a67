/*
 * Converts a build certificate between JSON and its struct, with the key and the signature as
 * bytes in memory and hex text in the JSON. toJson extends the object from signedPayload, so a
 * field added there appears in both.
 */
#include "platform/content_crypto/build_certificate.h"

#include "base/json/json.h"
#include "platform/content_crypto/content_hash.h"
#include "platform/content_crypto/content_json_reader.h"

namespace tovik::platform {

BuildCertificate BuildCertificate::fromJson(const base::Json& json) {
  contentObject(json, "buildCertificate");
  BuildCertificate certificate;
  certificate.buildId = contentText(json, "buildId");
  certificate.buildPublicKey = contentHexBytes(json, "buildPublicKey");
  certificate.issuerKeyId = contentText(json, "issuerKeyId");
  certificate.signature = contentHexBytes(json, "signature");
  return certificate;
}

// Leaves the signature out; a change to these fields changes the payload.
base::Json BuildCertificate::signedPayload() const {
  base::Json json = base::Json::object();
  json["buildId"] = buildId;
  json["buildPublicKey"] = hex(buildPublicKey);
  json["issuerKeyId"] = issuerKeyId;
  return json;
}

base::Json BuildCertificate::toJson() const {
  base::Json json = signedPayload();
  json["signature"] = hex(signature);
  return json;
}

}  // namespace tovik::platform
