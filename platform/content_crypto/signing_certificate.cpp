/*
 * Converts a certificate to and from JSON. signedPayload builds the map the issuer signs and
 * toJson adds the signature to it, so both share one source for the covered members.
 */
#include "platform/content_crypto/signing_certificate.h"

#include "base/json/json.h"
#include "platform/content_crypto/content_hash.h"
#include "platform/content_crypto/content_json_reader.h"

namespace tovik::platform {

SigningCertificate SigningCertificate::fromJson(const base::Json& json) {
  contentObject(json, "certificate");
  SigningCertificate certificate;
  certificate.subjectKeyId = contentText(json, "subjectKeyId");
  // Bad hexadecimal gives an empty key, which verifyChain reports as malformed.
  certificate.subjectPublicKey = contentHexBytes(json, "subjectPublicKey");
  certificate.issuerKeyId = contentText(json, "issuerKeyId");
  certificate.notBefore = contentTime(json, "notBefore");
  // A missing end reads as the year 0, so the certificate counts as expired at any later time.
  certificate.notAfter = contentTime(json, "notAfter");
  certificate.signature = contentHexBytes(json, "signature");
  return certificate;
}

base::Json SigningCertificate::signedPayload() const {
  base::Json json = base::Json::object();
  json["subjectKeyId"] = subjectKeyId;
  json["subjectPublicKey"] = hex(subjectPublicKey);
  json["issuerKeyId"] = issuerKeyId;
  json["notBefore"] = formatContentTime(notBefore);
  json["notAfter"] = formatContentTime(notAfter);
  return json;
}

base::Json SigningCertificate::toJson() const {
  base::Json json = signedPayload();
  json["signature"] = hex(signature);
  return json;
}

}  // namespace tovik::platform
