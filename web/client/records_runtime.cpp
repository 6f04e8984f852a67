/*
 * Assembles the records script as text: first the store's state variables, then the schema
 * constant, the coercion function and the embedded store code. The schema constant is built by
 * nested loops over collections and their fields, with separators added only between entries.
 */
#include "web/client/records_runtime.h"

#include "language/records/tovik_record_schema.h"
#include "web/client/embedded_scripts.h"
#include "web/compile/script_fragments.h"

namespace tovik::web {

namespace {

// Gives the quoted field name and an object holding just the properties that are set. A field with
// a type and a `from` but no default gets `t` and `f`; a field with none of them gets `{}`.
std::string recordFieldLiteral(const language::TovikFieldSchema& field) {
  std::string properties;
  const auto addProperty = [&](const char* letter, const std::string& literal) {
    if (!properties.empty()) properties += ", ";
    properties += std::string(letter) + ": " + literal;
  };
  if (field.type) addProperty("t", jsTextLiteral(*field.type));
  if (!field.defaultValue.isNone()) addProperty("d", jsLiteral(field.defaultValue));
  if (field.from) addProperty("f", jsTextLiteral(*field.from));
  return jsTextLiteral(field.name) + ": {" + properties + "}";
}

}  // namespace

std::string recordSchemaLiteral(const language::TovikRecordSchema& schema) {
  std::string out;
  for (const auto& [name, collection] : schema.collections) {
    if (!out.empty()) out += ", ";
    std::string fields;
    for (const auto& field : collection.fields) {
      if (!fields.empty()) fields += ", ";
      fields += recordFieldLiteral(field);
    }
    out += jsTextLiteral(name) + ": {" + fields + "}";
  }
  return "{" + out + "}";
}

// With an empty schema, `_recFix` is still defined and hands back the record it was given, so a
// call to it works in both cases. The load tag is a whole number below 36 to the power of 6, so it
// has at most six base 36 digits.
std::string recordsRuntime(const language::TovikRecordSchema& schema) {
  // Without a schema nothing is coerced, and the page needs no runtime table for it.
  const std::string coercion = schema.isEmpty() ? std::string("function _recFix(col, rec) { return rec; }")
                                                : std::string(embeddedScript("records_coerce"));
  // The load tag is random per page load; the sequence alone restarts at 0 on every load.
  return "var _recCache = {}, _recBinds = {}, _recSeq = 0, "
         "_recLoad = Math.floor(Math.random() * 2176782336).toString(36);\n"
         "const _recSchema = " +
         recordSchemaLiteral(schema) + ";\n" + coercion + "\n" + std::string(embeddedScript("records"));
}

}  // namespace tovik::web
