/*
 * Writes a small local page that forwards a browser to an address, and gives the file URL of that
 * page. The address is escaped separately for HTML attributes and for the script, since each has
 * its own special characters. The file lies in the object's temporary folder, so the object must
 * outlive the browser's reading of it.
 */
#include "editor/preview/web/web_preview_handoff.h"

#include <sys/stat.h>

#include "base/files/file_error.h"
#include "base/files/file_system.h"

namespace tovik::editor {

namespace {

constexpr const char* kPageName = "open-preview.html";

// A JavaScript string literal that no byte of the address can end early or leave the script by.
std::string scriptString(const std::string& text) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out = "\"";
  for (char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || c == '"' || c == '\\' || c == '<' || c == '>' || c == '&' || c == '\'' || byte >= 0x7F) {
      out += "\\u00";
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Percent-encodes what has no place in a file URL's path.
std::string fileUrlPath(const std::string& path) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out;
  for (char c : path) {
    const auto byte = static_cast<unsigned char>(c);
    // "%" is not plain, so a literal one in a folder name survives decoding: "/a b%" becomes
    // "/a%20b%25".
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/' ||
                       c == '-' || c == '_' || c == '.' || c == '~';
    if (plain) {
      out += c;
    } else {
      out += '%';
      out += kDigits[byte >> 4];
      out += kDigits[byte & 15];
    }
  }
  return out;
}

}  // namespace

std::string htmlEscaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      // Each character is looked at once, so the "&" of an inserted entity is not escaped again.
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

std::string webPreviewHandoffPage(const std::string& address) {
  const std::string attribute = htmlEscaped(address);
  // The script's replace leaves no history entry; the refresh and the link still lead on where
  // scripts do not run.
  return "<!doctype html>\n<html><head><meta charset=\"utf-8\"><meta name=\"referrer\" content=\"no-referrer\">\n"
         "<meta http-equiv=\"refresh\" content=\"0;url=" + attribute + "\">\n"
         "<script>location.replace(" + scriptString(address) + ");</script>\n"
         "</head>\n<body><a href=\"" + attribute + "\">" + attribute + "</a></body></html>\n";
}

WebPreviewHandoff::WebPreviewHandoff(const std::string& address) : folder_("tovik_preview") {
  const std::string path = folder_.file(kPageName);
  base::writeFileAtomically(path, webPreviewHandoffPage(address));
  // The mode is set explicitly so that it does not depend on the umask. If this throws, the folder
  // member is already built and is cleaned up by its own destructor.
  if (::chmod(path.c_str(), 0600) != 0) throw base::FileError("set the mode of", path, errno);
}

std::string WebPreviewHandoff::fileUrl() const { return "file://" + fileUrlPath(folder_.file(kPageName)); }

}  // namespace tovik::editor
