/*
 * Parses a document and turns both failures, a syntax error and a top-level value such as [] or 3,
 * into one exception type, so callers need not handle JsonParseError.
 */
#include "project/manifest/document_decoding.h"

#include <string>

#include "base/json/json.h"
#include "project/manifest/format_error.h"

namespace tovik::project {

base::Json decodeDocumentObject(std::string_view text, std::string_view fileName) {
  base::Json value;
  try {
    value = base::parseJson(text);
  } catch (const base::JsonParseError& error) {
    throw FormatError(std::string(fileName) + ": " + error.what());
  }
  if (!value.is_object()) throw FormatError(std::string(fileName) + ": the document must be a JSON object.");
  return value;
}

}  // namespace tovik::project
