/*
 * Reads typed values out of a tool's JSON arguments and builds the JSON that describes a tool. The
 * readers share one lookup that treats a missing key and a null alike as absent; a present value
 * of the wrong type throws std::invalid_argument with the key in its message. The builders return
 * fresh objects that nest: properties go into a schema, and the schema into a definition.
 */
#include "agent_tools/mcp/tool_arguments.h"

#include <cmath>
#include <stdexcept>

#include "base/json/json.h"

namespace tovik::agent_tools {

namespace {

// The pointer leads into args, so it is valid only while args lives unchanged. Arguments that are
// not an object count as having no keys.
const base::Json* argument(const base::Json& args, const char* key) {
  if (!args.is_object()) return nullptr;
  auto found = args.find(key);
  if (found == args.end() || found->is_null()) return nullptr;
  return &*found;
}

}  // namespace

std::optional<std::string> stringArgument(const base::Json& args, const char* key) {
  const base::Json* value = argument(args, key);
  if (!value) return std::nullopt;
  if (!value->is_string()) throw std::invalid_argument(std::string("Argument \"") + key + "\" must be a string");
  return value->get<std::string>();
}

// Only absence selects the fallback: a present empty string is returned as it is, and a wrong type
// still throws.
std::string stringArgumentOr(const base::Json& args, const char* key, std::string fallback) {
  std::optional<std::string> value = stringArgument(args, key);
  return value ? std::move(*value) : std::move(fallback);
}

std::optional<bool> boolArgument(const base::Json& args, const char* key) {
  const base::Json* value = argument(args, key);
  if (!value) return std::nullopt;
  if (!value->is_boolean()) throw std::invalid_argument(std::string("Argument \"") + key + "\" must be a boolean");
  return value->get<bool>();
}

std::optional<long long> integerArgument(const base::Json& args, const char* key) {
  const base::Json* value = argument(args, key);
  if (!value) return std::nullopt;
  if (value->is_number_integer()) return value->get<long long>();
  if (value->is_number_float()) {
    const double number = value->get<double>();
    // The bound lies just under 2^53, where a double still holds each whole number exactly, so the
    // cast loses nothing. 5.0 gives 5, while 5.5, infinity and NaN fall through to the throw.
    if (std::isfinite(number) && std::floor(number) == number && std::fabs(number) < 9.0e15)
      return static_cast<long long>(number);
  }
  throw std::invalid_argument(std::string("Argument \"") + key + "\" must be a whole number");
}

base::Json objectSchema(base::Json properties, std::initializer_list<const char*> required) {
  base::Json schema = base::Json::object();
  schema["type"] = "object";
  // Null properties become an empty object, so a tool without arguments still has a "properties"
  // member.
  schema["properties"] = properties.is_null() ? base::Json::object() : std::move(properties);
  if (required.size()) {
    base::Json names = base::Json::array();
    for (const char* name : required) names.push_back(name);
    schema["required"] = std::move(names);
  }
  return schema;
}

base::Json stringProperty(const std::string& description) {
  base::Json property = base::Json::object();
  property["type"] = "string";
  property["description"] = description;
  return property;
}

base::Json toolDefinition(const std::string& name, const std::string& description, base::Json inputSchema) {
  base::Json definition = base::Json::object();
  definition["name"] = name;
  definition["description"] = description;
  definition["inputSchema"] = std::move(inputSchema);
  return definition;
}

}  // namespace tovik::agent_tools
