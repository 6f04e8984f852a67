/*
 * Sorts a written reference into a network address, inline data, a project path or an invalid one
 * with its reason. parse() trims the text, settles the empty and "//" forms first and then
 * branches on the scheme; text without a scheme is checked as a project path. An invalid result
 * keeps the text as given, untrimmed, while an accepted one stores the trimmed text, completed or
 * shortened where its kind needs it. The other methods only read what parse() stored.
 */
#include "project/assets/tovik_asset_ref.h"

#include "project/assets/asset_ref_texts.h"
#include "project/assets/tovik_asset_media.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tovik::project {

namespace {

std::string_view trim(std::string_view text) {
  const char* spaces = " \t\r\n\f\v";
  std::size_t begin = text.find_first_not_of(spaces);
  // Past this test a non-space character is known to exist, so find_last_not_of below cannot
  // return npos.
  if (begin == std::string_view::npos) return {};
  return text.substr(begin, text.find_last_not_of(spaces) + 1 - begin);
}

std::string lower(std::string_view text) {
  std::string result(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values other than
  // EOF, which a plain char may hold.
  std::transform(result.begin(), result.end(), result.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return result;
}

bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isAsciiDigit(unsigned char c) { return c >= '0' && c <= '9'; }

// The scheme before ":" when the text starts with one (a letter, then letters, digits, "+", "-", ".").
std::optional<std::string> schemeOf(std::string_view text) {
  // The first colon decides: "img/a:b.png" has a slash before it and so no scheme, while
  // "logo:dark.png" yields the scheme "logo".
  std::size_t colon = text.find(':');
  if (colon == std::string_view::npos || colon == 0) return std::nullopt;
  if (!isAsciiLetter(static_cast<unsigned char>(text[0]))) return std::nullopt;
  for (std::size_t i = 1; i < colon; ++i) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
  }
  return lower(text.substr(0, colon));
}

bool hasControlOrSpace(std::string_view text) {
  // Compared as unsigned char, so UTF-8 bytes above 0x7F pass; as negative chars they would fall
  // under the space and be refused.
  return std::any_of(text.begin(), text.end(), [](unsigned char c) { return c <= ' ' || c == 0x7F; });
}

// A web address needs a host after "//"; no white space or control characters anywhere.
bool isWebAddress(std::string_view text, std::size_t schemeLength) {
  std::string_view rest = text.substr(schemeLength + 1);
  if (rest.substr(0, 2) != "//") return false;
  std::string_view authority = rest.substr(2);
  authority = authority.substr(0, authority.find_first_of("/?#"));
  std::size_t at = authority.rfind('@');
  std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  // A bracketed IPv6 host has colons of its own, so it is not cut at the first one.
  if (!host.empty() && host.front() != '[') host = host.substr(0, host.find(':'));
  return !host.empty() && !hasControlOrSpace(text);
}

// "data:" [media type] [";base64"] "," data
bool isDataAddress(std::string_view text) {
  // The data is not decoded here; a comma and the absence of line breaks decide, so "data:,"
  // passes with nothing after the comma.
  return text.find(',') != std::string_view::npos && text.find_first_of("\r\n") == std::string_view::npos;
}

TovikAssetRef invalid(std::string_view text, std::string reason) {
  return {TovikAssetRef::Kind::invalid, std::string(text), std::move(reason)};
}

// On success the address is stored, on refusal the original, so a refused "//" reference is
// reported as it was written, without the added "https:".
TovikAssetRef network(std::string_view original, const std::string& address, std::size_t schemeLength) {
  if (!isWebAddress(address, schemeLength)) return invalid(original, asset_ref_texts::kNotAnAddress);
  return {TovikAssetRef::Kind::network, address, {}};
}

TovikAssetRef projectPath(std::string_view original, std::string_view text) {
  // Has to come before the split, which knows only "/": "a\..\b" would otherwise pass as one
  // ordinary segment.
  if (text.find('\\') != std::string_view::npos) {
    return invalid(original, asset_ref_texts::kBackslash);
  }
  std::string_view path = text;
  // Drops one leading slash, so "/img/a.png" is stored as "img/a.png" and url() can put the slash
  // back. A lone "/" leaves nothing and gets the reason for an empty reference.
  if (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return invalid(original, std::string(asset_ref_texts::kEmpty));
  std::size_t start = 0;
  // The bound is inclusive so that a trailing slash is noticed: in "img/" start moves to 4, the
  // size of the path, and the empty last segment is refused. After an accepted last segment start
  // is size + 1, which ends the loop.
  while (start <= path.size()) {
    std::size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    const std::string_view segment = path.substr(start, end - start);
    if (segment.empty()) return invalid(original, asset_ref_texts::kEmptySegment);
    // Must precede the dot test below, which would match these two as well and give the other
    // reason. A ".." is refused even where the path would stay inside the project, as in
    // "a/../b.png".
    if (segment == "." || segment == "..") {
      return invalid(original, asset_ref_texts::kOutsideRoot);
    }
    if (segment.front() == '.') {
      return invalid(original, asset_ref_texts::dotSegment(std::string(segment)));
    }
    start = end + 1;
  }
  return {TovikAssetRef::Kind::project, std::string(path), {}};
}

}  // namespace

TovikAssetRef TovikAssetRef::parse(const std::optional<std::string>& given) {
  std::string_view original = given ? std::string_view(*given) : std::string_view();
  std::string_view text = trim(original);
  if (text.empty()) return invalid(original, std::string(asset_ref_texts::kEmpty));
  if (text.substr(0, 2) == "//") return network(original, "https:" + std::string(text), 5);
  const std::optional<std::string> scheme = schemeOf(text);
  if (!scheme) return projectPath(original, text);
  if (*scheme == "http" || *scheme == "https") return network(original, std::string(text), scheme->size());
  if (*scheme == "data") {
    if (!isDataAddress(text)) return invalid(original, asset_ref_texts::kBadInlineData);
    return {Kind::inlineData, std::string(text), {}};
  }
  // Takes every remaining scheme, including a drive letter: "C:/a.png" reads as the scheme "c".
  return invalid(original, asset_ref_texts::localScheme(*scheme));
}

std::string TovikAssetRef::extension() const { return kind == Kind::project ? tovikAssetExtension(text) : std::string(); }

std::string TovikAssetRef::url() const { return kind == Kind::project ? "/" + text : std::string(); }

std::string TovikAssetRef::toString() const {
  switch (kind) {
    case Kind::project:
      return "TovikProjectAsset(" + text + ")";
    case Kind::network:
      return "TovikNetworkAsset(" + text + ")";
    case Kind::inlineData:
      return "TovikInlineAsset(data)";
    case Kind::invalid:
      break;
  }
  return "TovikInvalidAsset(\"" + text + "\": " + reason + ")";
}

}  // namespace tovik::project
