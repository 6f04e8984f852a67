/*
 * Serves the studio's method calls on one channel and passes command lines and deep links to it.
 * Until the studio asks for "pendingLaunchArgs", whatever arrives waits in two process-wide lists;
 * that call drains the lines and switches this plug-in to sending directly. "pendingDeepLinks"
 * drains the other list without switching.
 */
#include "native/deskbridge/tovik_editor_windows_plugin.h"

#include "native/deskbridge/clipboard_file.h"
#include "native/deskbridge/deep_link_arguments.h"
#include "native/deskbridge/folder_picker.h"

namespace tovik::deskbridge {

using quillon::EncodableValue;
using quillon::MethodResult;

// The list belongs to the process and not to a plug-in, so lines queued before one is registered
// are still there for it. Callers get a reference because they both fill and empty it.
std::vector<std::string>& pendingLaunchCommandLines() {
  static std::vector<std::string> pending;
  return pending;
}

std::vector<std::string>& pendingDeepLinks() {
  static std::vector<std::string> pending;
  return pending;
}

// Converts zero-terminated UTF-16 to UTF-8; a null pointer gives an empty string.
std::string deskbridgeUtf8(const char16_t* text) {
  std::string out;
  if (!text) return out;
  for (const char16_t* at = text; *at; ++at) {
    uint32_t point = *at;
    // Looking at at[1] stays inside the text, since after the last unit it is the terminating
    // zero, which is no low surrogate.
    if (point >= 0xD800 && point <= 0xDBFF && at[1] >= 0xDC00 && at[1] <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The extra step skips
      // the low half, which is already used.
      point = 0x10000 + ((point - 0xD800) << 10) + (uint32_t(at[1]) - 0xDC00);
      ++at;
    } else if (point >= 0xD800 && point <= 0xDFFF) {
      // Half a pair has no valid UTF-8 form and becomes the replacement character.
      point = 0xFFFD;
    }
    if (point < 0x80) {
      out.push_back(char(point));
    } else if (point < 0x800) {
      // The lead byte takes the high bits and each following byte six more: 0xE9 gives C3 A9.
      out.push_back(char(0xC0 | (point >> 6)));
      out.push_back(char(0x80 | (point & 0x3F)));
    } else if (point < 0x10000) {
      out.push_back(char(0xE0 | (point >> 12)));
      out.push_back(char(0x80 | ((point >> 6) & 0x3F)));
      out.push_back(char(0x80 | (point & 0x3F)));
    } else {
      out.push_back(char(0xF0 | (point >> 18)));
      out.push_back(char(0x80 | ((point >> 12) & 0x3F)));
      out.push_back(char(0x80 | ((point >> 6) & 0x3F)));
      out.push_back(char(0x80 | (point & 0x3F)));
    }
  }
  return out;
}

TovikEditorWindowsPlugin::TovikEditorWindowsPlugin(const TovikPluginHost& host)
    : host_(host), messenger_(host) {
  messenger_.setMethodCallHandler(
      kChannel, [this](const quillon::MethodCall& call, guesthost::PluginHostMessenger::Responder respond) {
        handle(call, respond);
      });
}

// The handler captured this, so it must be removed before the object goes.
TovikEditorWindowsPlugin::~TovikEditorWindowsPlugin() { messenger_.removeMethodCallHandler(kChannel); }

void TovikEditorWindowsPlugin::deliverCommandLine(std::string commandLine) {
  // The links are taken out first because the line itself is moved away on both paths below.
  std::vector<std::string> links = deepLinkArguments(commandLine);
  if (!studioListening_) {
    pendingLaunchCommandLines().push_back(std::move(commandLine));
    for (std::string& link : links) pendingDeepLinks().push_back(std::move(link));
    return;
  }
  // Links go out before the full line that contained them.
  for (std::string& link : links) messenger_.invokeMethod(kChannel, "deepLink", std::move(link));
  messenger_.invokeMethod(kChannel, "launchArgs", std::move(commandLine));
}

void TovikEditorWindowsPlugin::handle(const quillon::MethodCall& call,
                                      const guesthost::PluginHostMessenger::Responder& respond) {
  const std::string& method = call.method;
  if (method == "setTitle") {
    const EncodableValue* title = call.arguments.find("title");
    const std::string* text = title ? title->get<std::string>() : nullptr;
    // The arguments must be a map with a string under "title"; anything else is answered with an
    // error and leaves the window alone.
    if (!call.arguments.get<quillon::EncodableMap>() || !text) {
      respond(MethodResult::error("bad_args", "Expected {title: String}"));
      return;
    }
    // The host may leave its window callbacks null; the call is then skipped and still answered
    // with ok.
    if (host_.setWindowTitle) host_.setWindowTitle(host_.context, text->c_str());
    respond(MethodResult::ok({}));
  } else if (method == "pendingDeepLinks") {
    quillon::EncodableList links;
    for (std::string& link : pendingDeepLinks()) links.emplace_back(std::move(link));
    // The strings have been moved from, so the list must be emptied; a second call then gives an
    // empty list.
    pendingDeepLinks().clear();
    respond(MethodResult::ok(std::move(links)));
  } else if (method == "pendingLaunchArgs") {
    quillon::EncodableList lines;
    for (std::string& line : pendingLaunchCommandLines()) lines.emplace_back(std::move(line));
    pendingLaunchCommandLines().clear();
    // Set in the same call that drains the list, so each line is either in this answer or sent
    // directly later.
    studioListening_ = true;
    respond(MethodResult::ok(std::move(lines)));
  } else if (method == "pickDirectory") {
    // The answer is sent only after the dialog closes, and this thread waits until then.
    const std::optional<std::string> folder = pickDirectory();
    respond(MethodResult::ok(folder ? EncodableValue(*folder) : EncodableValue()));
  } else if (method == "pickFiles") {
    quillon::EncodableList paths;
    for (std::string& path : pickFiles()) paths.emplace_back(std::move(path));
    respond(MethodResult::ok(std::move(paths)));
  } else if (method == "pasteboardFile") {
    const std::optional<std::string> file = pasteboardFile();
    respond(MethodResult::ok(file ? EncodableValue(*file) : EncodableValue()));
  } else if (method == "closeWindow") {
    if (host_.closeWindow) host_.closeWindow(host_.context);
    respond(MethodResult::ok({}));
  } else if (method == "maximizeWindow") {
    if (host_.maximizeWindow) host_.maximizeWindow(host_.context);
    respond(MethodResult::ok({}));
  } else {
    // An unknown method is answered with no result at all, which differs from the ok with an empty
    // value used for a cancelled dialog.
    respond(std::nullopt);
  }
}

}  // namespace tovik::deskbridge
