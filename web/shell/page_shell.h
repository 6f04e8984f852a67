#pragma once

// What every page gets around its compiled tree: the base style sheet, the rules that let the
// root fill the window, the box that scrolls the document, the small helper scripts a page
// needs, icon font and scroll lock rules, and the scans for preloaded fonts and icon names.

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "web/compile/render_plan.h"
#include "web/web_node.h"

namespace tovik::web {

struct TovikWebAmbient;

struct ShellClipboard {
  std::string message;
  std::string icon;
  bool operator==(const ShellClipboard&) const = default;
};

// What the compile learnt of the page that the shell depends on.
struct PageShellState {
  bool usesAnchors = false;
  bool usesRoundDots = false;
  std::vector<ShellClipboard> clipboards;
  bool scrollDisabled = false;
  std::optional<std::string> scrollLockExpr;
};

enum class OutOfFlow { no, yes };

struct ScrollerPair {
  WebNode* node = nullptr;
  WebNode* parent = nullptr;
  bool operator==(const ScrollerPair&) const = default;
};

using ShellWarn = std::function<void(const std::string& code, const std::string& message)>;

class PageShell {
 public:
  static std::string baseStyleSheet(const TovikWebAmbient& ambient);
  // Fills the window with the root where it asks to, appends the theme to the shared sheet and
  // moves a plain root background onto the body.
  static void fillRoot(WebNode& root, const TovikWebAmbient& ambient, std::string& sharedCss,
                       std::string& pageCss);

  // The boxes that scroll the document, at most `limit` of them, in tree order.
  static std::vector<ScrollerPair> documentScrollers(WebNode& node, WebNode* parent, std::size_t limit = 2);
  static bool hasScrollerBehindOverlay(const WebNode& node, OutOfFlow outOfFlow);
  static bool inFlow(const WebNode& node);
  // Hands the document's scrolling to the window when exactly one box would scroll it.
  static void chooseDocumentScroller(WebNode& root, const ShellWarn& warn);

  static bool subtreeHasClass(const WebNode& node, const std::string& className);
  static bool subtreeHasAttribute(const WebNode& node, const std::string& attribute);
  // The script without its comment lines.
  static std::string lean(const std::string& script);
  static std::string withHelperScripts(std::string script, const WebNode& root, const PageShellState& state);

  // Icon font rules for the sets the page shows, then the scroll lock rules.
  static std::string iconAndLockCss(const WebNode& root, const TovikWebAmbient& ambient,
                                    const PageShellState& state);
  static std::vector<std::string> iconSetsIn(const WebNode& root);
  static IconNames iconNamesIn(const WebNode& root);
  static std::vector<std::string> preloadFonts(const WebNode& root, const TovikWebAmbient& ambient);
  static std::string firstFamily(const std::string& families);
};

}  // namespace tovik::web
