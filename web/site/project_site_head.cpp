// The head that the site writes into each of its documents.

#include <algorithm>

#include "base/files/file_system.h"
#include "base/files/root_path.h"
#include "base/json/json.h"
#include "project/assets/tovik_asset_media.h"
#include "project/pictures/image_probe.h"
#include "web/site/project_site.h"
#include "web/site/url_path_segment.h"

namespace tovik::web {

namespace {

// Relative to the project root, with no slash at either end, because it is joined into both disk
// paths and page addresses.
constexpr const char* kFaviconFolder = "data/images/favicon";
constexpr std::size_t kMinimumLogoSide = 112;

// The picture kinds a browser may show as the site's icon.
bool isFaviconFile(const std::string& name) {
  const std::string extension = project::tovikAssetExtension(name);
  return project::isTovikRenderableImage(name) || extension == ".ico" || extension == ".avif";
}

// For text placed between double quotes or in element content; a single quote passes through
// unchanged. Callers hand over raw text, since an already escaped "&amp;" would come out as
// "&amp;amp;".
std::string esc(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// Text made only of blanks comes back empty, so callers can test empty() to skip a tag. For " a b
// " first is 1 and the last non-blank is 3, giving a length of 3.
std::string trimmed(const std::string& text) {
  const char* blank = " \t\r\n\f\v";
  std::size_t first = text.find_first_not_of(blank);
  // Without this return, substr would be called with npos and throw.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(blank) - first + 1);
}

// A file that cannot be read or probed yields no value instead of failing the whole page head.
std::optional<project::TovikImageProbe> probeFile(const std::string& path) {
  try {
    const std::vector<std::uint8_t> bytes = base::readFileBytes(path);
    return project::probeImage(bytes);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

// `key` is the attribute that carries the name, "property" or "name". Only `content` is escaped,
// so the other two must be literals.
std::string meta(const char* key, const char* name, const std::string& content) {
  return std::string("<meta ") + key + "=\"" + name + "\" content=\"" + esc(content) + "\">";
}

}  // namespace

// The folder is listed on the first call and the result kept, even when it is empty, so refused
// names are also reported just once by this method. The returned reference points into the member.
const std::vector<std::string>& ProjectSite::iconFiles_() {
  if (iconFileNames_) return *iconFileNames_;
  std::vector<std::string> names;
  const std::string folder = root_ + "/" + kFaviconFolder;
  if (base::isDirectory(folder) && base::isInsideRoot(root_, folder)) {
    for (const auto& entry : base::listDirectory(folder)) {
      if (entry.type != base::FileType::file || !isFaviconFile(entry.path)) continue;
      // The name is the icon's address, so it must be one as it stands.
      if (!isUrlPathSegment(entry.path)) {
        refuseFileName_(std::string(kFaviconFolder) + "/" + entry.path);
        continue;
      }
      names.push_back(entry.path);
    }
  }
  // Directory order is not dependable; sorting fixes the order of the icon links and decides which
  // file cardImage_ picks.
  std::sort(names.begin(), names.end());
  iconFileNames_ = std::move(names);
  return *iconFileNames_;
}

// The asked name is compared with the listed names and never joined to the folder itself, so
// something like "../project.json" matches nothing.
std::optional<std::string> ProjectSite::rootIcon(const std::string& fileName) {
  for (const auto& name : iconFiles_()) {
    if (name == fileName) return root_ + "/" + kFaviconFolder + "/" + name;
  }
  return std::nullopt;
}

// Prefers the first name starting with "apple-touch-icon", else takes the last in name order,
// which ignores picture size: from favicon.ico and icon-512.png it takes icon-512.png.
std::optional<std::string> ProjectSite::cardImage_() {
  const auto& names = iconFiles_();
  if (names.empty()) return std::nullopt;
  for (const auto& name : names) {
    if (name.rfind("apple-touch-icon", 0) == 0) return name;
  }
  return names.back();
}

std::string ProjectSite::icons_() {
  std::string out;
  for (const auto& name : iconFiles_()) {
    // The file is read again on each call; when the probe gives nothing, the sizes attribute falls
    // back to "any".
    const auto probe = probeFile(root_ + "/" + kFaviconFolder + "/" + name);
    out += std::string("<link rel=\"") +
           (name.rfind("apple-touch-icon", 0) == 0 ? "apple-touch-icon" : "icon") + "\" href=\"" +
           esc(std::string("/") + kFaviconFolder + "/" + name) + "\" type=\"" + esc(project::tovikAssetMime(name)) +
           "\" sizes=\"" + esc(probe ? probe->sizesAttribute() : std::string("any")) + "\">";
  }
  return out;
}

// The entry page lives at the bare root: with entry page "main", "main" gives "" and "about" stays
// "about".
std::string ProjectSite::addressPath_(const std::string& address) const {
  return address == entryPage_ ? std::string() : address;
}

std::optional<std::string> ProjectSite::addressLocale_(const std::optional<std::string>& locale) const {
  return localeShown_(locale) ? locale : std::nullopt;
}

// Empty only when there is no origin, so callers that have checked origin() dereference the result
// directly. With locale "de" shown, "about" becomes the origin plus "/de/about"; for the entry
// page without a shown locale it is the origin plus "/".
std::optional<std::string> ProjectSite::absolute_(const std::string& address,
                                                  const std::optional<std::string>& locale) const {
  auto base = origin();
  if (!base) return std::nullopt;
  auto shown = addressLocale_(locale);
  return *base + "/" + (shown ? *shown + "/" : "") + addressPath_(address);
}

std::string ProjectSite::seoHead_(const CompiledPage& page, const std::string& address,
                                  const std::optional<std::string>& locale, const std::string& pageAsked) {
  std::string out;
  const auto base = origin();
  // Alternates make sense only between at least two languages, and they are written as absolute
  // addresses, hence the need for an origin.
  if (knownLocales_.size() >= 2 && configuration_ && base) {
    for (const auto& code : knownLocales_) {
      out += "<link rel=\"alternate\" hreflang=\"" + esc(code) + "\" href=\"" +
             esc(*absolute_(address, code)) + "\">";
    }
    // Passing no locale leaves out the language segment, so the default alternate is the plain
    // address.
    out += "<link rel=\"alternate\" hreflang=\"x-default\" href=\"" + esc(*absolute_(address, std::nullopt)) +
           "\">";
  }

  std::string canonical;
  if (base) {
    canonical = *absolute_(address, locale);
  } else {
    // Without an origin the canonical address is root-relative, built from the same parts as
    // absolute_, for example "/de/about".
    auto shown = addressLocale_(locale);
    canonical = "/" + (shown ? *shown + "/" : "") + addressPath_(address);
  }
  out += "<link rel=\"canonical\" href=\"" + esc(canonical) + "\">";

  if (base) {
    out += meta("property", "og:type", "website");
    out += meta("property", "og:url", *absolute_(address, locale));
    // The asked page name replaces only an absent title. A title that is present but blank trims
    // to empty, and both title tags are left out.
    const std::string title = trimmed(page.title.value_or(pageAsked));
    if (!title.empty()) {
      out += meta("property", "og:title", title);
      out += meta("name", "twitter:title", title);
    }
    const std::string description = trimmed(page.description.value_or(""));
    if (!description.empty()) {
      out += meta("property", "og:description", description);
      out += meta("name", "twitter:description", description);
    }
    if (auto card = cardImage_()) {
      const std::string image = *base + "/" + kFaviconFolder + "/" + *card;
      out += meta("property", "og:image", image);
      out += meta("name", "twitter:image", image);
      out += meta("name", "twitter:card", "summary_large_image");
    } else {
      out += meta("name", "twitter:card", "summary");
    }
    for (const auto& code : knownLocales_) out += meta("property", "og:locale:alternate", code);
  }
  return out + structuredData_(locale);
}

// Returns nothing unless there is an origin and a display name that is not blank.
std::string ProjectSite::structuredData_(const std::optional<std::string>& locale) {
  const auto base = origin();
  if (!base || !configuration_) return {};
  const auto name = configuration_->displayName();
  if (!name || trimmed(*name).empty()) return {};
  const std::string displayName = trimmed(*name);

  base::Json organisation = base::Json::object();
  organisation["@type"] = "Organization";
  organisation["@id"] = *base + "/#organization";
  organisation["name"] = displayName;
  organisation["url"] = *base;
  if (auto card = cardImage_()) {
    auto probe = probeFile(root_ + "/" + kFaviconFolder + "/" + *card);
    // The logo is optional: it needs one of these three kinds, a known size and both sides at the
    // minimum. 112 by 112 passes, 512 by 100 does not.
    if (probe && (probe->kind == "png" || probe->kind == "jpeg" || probe->kind == "webp") && probe->size() &&
        probe->size()->width >= static_cast<int>(kMinimumLogoSide) &&
        probe->size()->height >= static_cast<int>(kMinimumLogoSide)) {
      base::Json logo = base::Json::object();
      logo["@type"] = "ImageObject";
      logo["url"] = *base + "/" + kFaviconFolder + "/" + *card;
      logo["width"] = probe->size()->width;
      logo["height"] = probe->size()->height;
      organisation["logo"] = logo;
    }
  }
  base::Json site = base::Json::object();
  site["@type"] = "WebSite";
  site["@id"] = *base + "/#website";
  site["url"] = *base;
  site["name"] = displayName;
  // Uses the rendered locale itself, not addressLocale_, so the language is stated even when the
  // address does not show it.
  if (locale) site["inLanguage"] = *locale;
  // Links the site to the organisation by identifier, so this string must stay equal to the
  // organisation's "@id" above.
  site["publisher"] = base::Json{{"@id", *base + "/#organization"}};

  base::Json graph = base::Json::object();
  graph["@context"] = "https://schema.org";
  graph["@graph"] = base::Json::array({organisation, site});
  return jsonLdScript(base::writeCompactJson(graph));
}

}  // namespace tovik::web
