/*
 * Reads a build configuration leniently from JSON, writes it back without defaults and derives
 * display values from its free settings. Only the name and the target are checked here as
 * required; other unusable texts fall back to a default or are dropped. The settings are stored
 * unchecked, so displayName and siteOrigin test the type and content of a setting each time they
 * are called.
 */
#include "project/manifest/build_configuration.h"

#include "base/text/whitespace.h"
#include "project/manifest/format_error.h"
#include "project/manifest/json_reading.h"

namespace tovik::project {
namespace {

// Elements that are empty or not texts are skipped; order and duplicates stay. For example, ["a",
// "", 3, "a"] gives two entries, and a null pointer or a value that is not an array gives none.
std::vector<std::string> nonEmptyTexts(const base::Json* value) {
  std::vector<std::string> texts;
  if (value == nullptr || !value->is_array()) return texts;
  for (const auto& element : *value) {
    if (auto item = json::nonEmptyText(&element)) texts.push_back(std::move(*item));
  }
  return texts;
}

// The returned pointer leads into the settings' shared JSON value, so it must not outlive the
// settings it came from. A missing key and a value that is not a text both give nullptr.
const std::string* settingText(const OrderedEntries<JsonValue>& settings, std::string_view key) {
  const JsonValue* value = findEntry(settings, key);
  if (value == nullptr || !value->json().is_string()) return nullptr;
  return &value->json().get_ref<const std::string&>();
}

bool isSchemeCharacter(char c, bool first) {
  const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
  if (first) return letter;
  return letter || (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
}

// An absolute address with a scheme and a non-empty host, taken exactly as written: a text
// holding white space, control characters or a malformed authority does not qualify.
bool isAbsoluteAddressWithHost(std::string_view text) {
  for (const char c : text) {
    // Where char is signed, a byte of a multi-byte UTF-8 character is negative and would count as
    // a control character; the cast lets such bytes pass.
    const auto byte = static_cast<unsigned char>(c);
    if (byte <= 0x20 || byte == 0x7F || c == '\\' || c == '"' || c == '<' || c == '>') return false;
  }
  const auto colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return false;
  for (std::size_t i = 0; i < colon; ++i) {
    if (!isSchemeCharacter(text[i], i == 0)) return false;
  }
  std::string_view rest = text.substr(colon + 1);
  if (rest.substr(0, 2) != "//") return false;
  rest.remove_prefix(2);
  std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  std::string_view host = authority;
  // A bracketed host such as "[::1]" contains colons itself, so its end is found by the bracket;
  // the first colon would cut it short.
  if (!host.empty() && host.front() == '[') {
    const auto close = host.find(']');
    if (close == std::string_view::npos) return false;
    const std::string_view after = host.substr(close + 1);
    if (!after.empty() && after.front() != ':') return false;
    host = host.substr(0, close + 1);
  } else if (const auto portColon = host.find(':'); portColon != std::string_view::npos) {
    for (const char c : host.substr(portColon + 1)) {
      if (c < '0' || c > '9') return false;
    }
    host = host.substr(0, portColon);
  }
  return !host.empty();
}

}  // namespace

// The name is read before the target so that the error about a missing target can say which
// configuration is meant.
BuildConfiguration BuildConfiguration::fromJson(const base::Json& object) {
  BuildConfiguration configuration;
  auto name = json::nonEmptyText(json::present(object, "name"));
  if (!name) throw FormatError("Configuration is missing a non-empty \"name\".");
  configuration.name = std::move(*name);
  auto target = json::nonEmptyText(json::present(object, "target"));
  if (!target) {
    throw FormatError("Configuration \"" + configuration.name + "\" is missing a non-empty \"target\".");
  }
  configuration.target = std::move(*target);
  // Without a usable kind the member initializer "app" stays in place, which toJson relies on when
  // it leaves that kind out.
  if (auto kind = json::nonEmptyText(json::present(object, "kind"))) configuration.kind = std::move(*kind);
  configuration.artifact = json::nonEmptyText(json::present(object, "artifact"));
  configuration.entry = json::nonEmptyText(json::present(object, "entry"));
  if (const auto* theme = json::present(object, "theme"))
    configuration.theme = ProjectTheme::fromJson(*theme);
  if (const auto* locales = json::present(object, "locales")) {
    configuration.locales = ProjectLocales::fromJson(*locales);
  }
  configuration.plugins = nonEmptyTexts(json::present(object, "plugins"));
  configuration.permissions = nonEmptyTexts(json::present(object, "permissions"));
  if (const auto* pages = base::getObject(object, "pages")) {
    for (const auto& [address, page] : pages->items()) {
      auto pageText = json::nonEmptyText(&page);
      // A page needs both a non-empty address and a non-empty text, otherwise the pair is dropped.
      // Nothing here looks for duplicates; uniqueness comes from the JSON object's keys.
      if (!address.empty() && pageText) configuration.pages.emplace_back(address, std::move(*pageText));
    }
  }
  if (const auto* settings = base::getObject(object, "settings")) {
    // Settings of any type are kept, null included, so that they survive a read followed by a
    // write. JsonValue copies the value, so the configuration does not depend on the parsed
    // document's lifetime.
    for (const auto& [key, value] : settings->items())
      configuration.settings.emplace_back(key, JsonValue(value));
  }
  return configuration;
}

// Leaves out whatever fromJson would restore by itself: the kind "app", unset optionals and empty
// collections. A new field with a default needs the same treatment in both methods.
base::Json BuildConfiguration::toJson() const {
  base::Json object = base::Json::object();
  object["name"] = name;
  object["target"] = target;
  if (kind != "app") object["kind"] = kind;
  if (artifact) object["artifact"] = *artifact;
  if (entry) object["entry"] = *entry;
  if (theme) object["theme"] = theme->toJson();
  if (locales) object["locales"] = locales->toJson();
  if (!plugins.empty()) object["plugins"] = plugins;
  if (!permissions.empty()) object["permissions"] = permissions;
  if (!pages.empty()) {
    base::Json pagesObject = base::Json::object();
    for (const auto& [address, page] : pages) pagesObject[address] = page;
    object["pages"] = std::move(pagesObject);
  }
  if (!settings.empty()) {
    base::Json settingsObject = base::Json::object();
    for (const auto& [key, value] : settings) settingsObject[key] = value.json();
    object["settings"] = std::move(settingsObject);
  }
  return object;
}

// An argument of nullopt means "keep", so this method can replace the locales but cannot clear
// them.
BuildConfiguration BuildConfiguration::copyWith(std::optional<std::string> newName,
                                                std::optional<ProjectLocales> newLocales) const {
  BuildConfiguration copy = *this;
  if (newName) copy.name = std::move(*newName);
  if (newLocales) copy.locales = std::move(newLocales);
  return copy;
}

// An empty or non-text displayName does not end the search: {"displayName": "", "appName": "Shop"}
// gives "Shop".
std::optional<std::string> BuildConfiguration::displayName() const {
  for (const char* key : {"displayName", "appName"}) {
    if (const std::string* value = settingText(settings, key); value != nullptr && !value->empty())
      return *value;
  }
  return std::nullopt;
}

std::optional<std::string> BuildConfiguration::siteOrigin() const {
  const std::string* origin = settingText(settings, "origin");
  if (origin == nullptr || origin->empty() || !isAbsoluteAddressWithHost(*origin)) return std::nullopt;
  std::string result(base::trim(*origin));
  if (!result.empty() && result.back() == '/') result.pop_back();
  return result;
}

std::string BuildConfiguration::toString() const {
  return "BuildConfiguration(" + name + " \u2192 " + target + " [" + kind + "])";
}

}  // namespace tovik::project
