/*
 * Produces what surrounds a page's node tree: base and root CSS, icon and scroll-lock CSS, helper
 * scripts and the font paths to preload. Its methods look through the tree for marker classes,
 * attributes and styles; fillRoot and chooseDocumentScroller also change it, while the others
 * leave it as it is. chooseDocumentScroller removes the overflow of the scroller it picks, so
 * searching for scrollers after it gives a different answer than before. Helper scripts are added
 * only when the tree or the page state calls for them.
 */
#include "web/shell/page_shell.h"

#include <algorithm>
#include <sstream>
#include <string_view>

#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "web/ambient.h"
#include "web/ambient/material_text_scale.h"
#include "web/css_value_parser.h"
#include "web/icon_web_names.h"
#include "web/web_warning_texts.h"

namespace tovik::web {

namespace {

constexpr std::string_view kIconClassPrefix = "tovik-icon-";
constexpr std::string_view kSystemFonts =
    "system-ui, -apple-system, 'Segoe UI', Roboto, Helvetica, Arial, sans-serif";

// Each declaration gets its own "; ", so callers pass them without one: "a" with "color: inherit"
// gives "a { color: inherit; }" and a line end.
std::string rule(std::string_view selector, std::initializer_list<std::string> declarations) {
  std::string out(selector);
  out += " { ";
  for (const auto& declaration : declarations) out += declaration + "; ";
  return out + "}\n";
}

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream stream(text);
  for (std::string word; stream >> word;) out.push_back(word);
  return out;
}

std::vector<std::string> classesOf(const WebNode& node) {
  const std::string* classes = node.attributes.find("class");
  return classes ? words(*classes) : std::vector<std::string>{};
}

// "tovik-icon-material" gives "material". The size test also refuses the bare prefix, which would
// name an empty set.
std::optional<std::string> iconSetOf(const std::string& className) {
  if (className.size() <= kIconClassPrefix.size() || !className.starts_with(kIconClassPrefix))
    return std::nullopt;
  return className.substr(kIconClassPrefix.size());
}

// Gathers the words of all three properties except "visible", so "hidden auto" gives two entries.
// An empty result means that the node neither clips nor scrolls.
std::vector<std::string> overflowValues(const WebNode& node) {
  std::vector<std::string> out;
  for (const char* property : {"overflow", "overflow-x", "overflow-y"}) {
    if (const std::string* value = node.styles.find(property)) {
      for (auto& word : words(*value)) {
        if (word != "visible") out.push_back(std::move(word));
      }
    }
  }
  return out;
}

// True for an empty list as well, so callers first test that there are overflow values.
bool allScroll(const std::vector<std::string>& values) {
  return std::all_of(values.begin(), values.end(),
                     [](const std::string& v) { return v == "auto" || v == "scroll"; });
}

// Follows the boxes that make up the page's main column and collects the first scroller on each
// path. A node with any overflow value ends its path, and "hidden" ends it without a result. The
// overflow test comes before the height test, so a scroller with its own height is still found.
void collectScrollers(WebNode& node, WebNode* parent, std::size_t limit, std::vector<ScrollerPair>& out) {
  if (out.size() >= limit) return;
  auto overflow = overflowValues(node);
  if (!overflow.empty()) {
    if (allScroll(overflow)) out.push_back({&node, parent});
    return;
  }
  // Inside a box with a bounded height a scroller moves only that box's content, so it can't stand
  // in for the document.
  if (node.styles.contains("height") || node.styles.contains("max-height") ||
      node.styles.contains("aspect-ratio"))
    return;
  const std::string* display = node.styles.find("display");
  // A "contents" node has no box of its own, so each child is tried as if it stood in the parent.
  // This is how more than one scroller can be found.
  if (display && *display == "contents") {
    for (auto& child : node.children) {
      if (child) collectScrollers(*child, &node, limit, out);
    }
    return;
  }
  WebNode* only = nullptr;
  int inFlowCount = 0;
  for (auto& child : node.children) {
    if (child && PageShell::inFlow(*child)) {
      only = child.get();
      ++inFlowCount;
    }
  }
  // Overlays don't count, but two in-flow children end the path: neither of them alone is the
  // page's content.
  if (inFlowCount == 1) collectScrollers(*only, &node, limit, out);
}

template <class Visit>
void walk(const WebNode& node, const Visit& visit) {
  visit(node);
  for (const auto& child : node.children) {
    if (child) walk(*child, visit);
  }
}

// Enter in a field marked "next" moves to the next visible, enabled and writable .rfield. The last
// field, and any other hint except "previous", drops the focus instead.
constexpr std::string_view kEnterKeyScript =
    "document.addEventListener('keydown',function(e){if(e.key!=='Enter')return;var t=e.target;"
    "if(!t||!t.getAttribute)return;var h=t.getAttribute('enterkeyhint');if(!h||h==='previous')return;"
    "if(h!=='next'){t.blur();return;}"
    "var l=Array.prototype.filter.call(document.querySelectorAll('input.rfield, textarea.rfield'),"
    "function(x){return !x.disabled&&!x.readOnly&&x.offsetParent!==null;});"
    "var i=l.indexOf(t);if(i<0||i===l.length-1){t.blur();return;}l[i+1].focus();});";

// The circle's diameter is twice the longer side, centred on the pointer: in a 100 by 40 box it is
// 200px wide, and a press at x = 30 puts its left edge at -70px. The span is removed when its
// animation ends, so presses don't pile up elements.
constexpr std::string_view kRippleScript =
    "document.addEventListener('pointerdown',function(e){"
    "var el=e.target&&e.target.closest?e.target.closest('.rink'):null;if(!el)return;"
    "var r=el.getBoundingClientRect();var s=Math.max(r.width,r.height)*2;"
    "var "
    "d=document.createElement('span');d.className='rink-ripple';d.style.width=s+'px';d.style.height=s+'px';"
    "d.style.left=(e.clientX-r.left-s/2)+'px';d.style.top=(e.clientY-r.top-s/2)+'px';el.appendChild(d);"
    "d.addEventListener('animationend',function(){d.remove();});});";

// Clicks with a modifier key, links to other paths and unknown ids are left to the browser. The
// temporary tabindex lets a heading or a plain block take the focus, and preventScroll keeps that
// focus from cutting the smooth scroll short. withHelperScripts looks for the function's name, so
// it must stay as it is.
constexpr std::string_view kAnchorScript = R"((function _anchor() {
  // In-page links scroll to their target and move the focus there.
  document.addEventListener('click', function (e) {
    if (e.defaultPrevented || e.button !== 0 || e.metaKey || e.ctrlKey || e.shiftKey || e.altKey) return;
    var a = e.target && e.target.closest ? e.target.closest('a[href]') : null;
    if (!a) return;
    var href = a.getAttribute('href');
    var hash = href.indexOf('#');
    if (hash < 0) return;
    var before = href.slice(0, hash);
    var id = href.slice(hash + 1);
    if ((before !== '' && before !== location.pathname) || !id) return;
    var target = document.getElementById(id);
    if (!target) return;
    e.preventDefault();
    var reduce = window.matchMedia && window.matchMedia('(prefers-reduced-motion: reduce)').matches;
    target.scrollIntoView({ block: 'start', behavior: reduce ? 'auto' : 'smooth' });
    if (history.pushState) history.pushState(null, '', '#' + id);
    if (!target.hasAttribute('tabindex')) {
      target.setAttribute('tabindex', '-1');
      target.addEventListener('blur', function () { target.removeAttribute('tabindex'); }, { once: true });
    }
    target.focus({ preventScroll: true });
  });
})();)";

// Sets two factors that even out the stretch: a 100 by 100 drawing shown at 200 by 100 has scales
// 2 and 1, so --rkx is 1 and --rky is 2, and both directions end at 2. It runs again on each
// resize where ResizeObserver exists. withHelperScripts relies on the function's name.
constexpr std::string_view kAspectScript = R"((function _aspect() {
  // Round dots keep their shape in a drawing that is stretched unevenly.
  document.querySelectorAll('[data-tovik-aspect]').forEach(function (el) {
    var size = (el.getAttribute('data-tovik-aspect') || '').split(' ');
    var w = parseFloat(size[0]), h = parseFloat(size[1]);
    function correct() {
      var box = el.getBoundingClientRect();
      if (!(box.width > 0 && box.height > 0 && w > 0 && h > 0)) return;
      var sx = box.width / w, sy = box.height / h, m = Math.max(sx, sy);
      el.style.setProperty('--rkx', String(m / sx));
      el.style.setProperty('--rky', String(m / sy));
    }
    correct();
    if (window.ResizeObserver) new ResizeObserver(correct).observe(el);
  });
})();)";

// Fits again once pictures have loaded and whenever the window changes size, since both move
// the boxes it measured.
constexpr std::string_view kFittedBoxScript =
    "(function(){function fit(){document.querySelectorAll('.fbox').forEach(function(b){"
    "var c=b.firstElementChild;if(!c)return;c.style.transform='none';var w=c.offsetWidth,h=c.offsetHeight;"
    "if(!w||!h)return;var sx=b.clientWidth/w,sy=b.clientHeight/h;switch(b.getAttribute('data-fit')){"
    "case 'fill':break;case 'cover':sx=sy=Math.max(sx,sy);break;case 'fitWidth':sy=sx;break;"
    "case 'fitHeight':sx=sy;break;case 'none':sx=sy=1;break;"
    "case 'scaleDown':sx=sy=Math.min(1,Math.min(sx,sy));break;default:sx=sy=Math.min(sx,sy);}"
    "c.style.transformOrigin=b.getAttribute('data-fit-origin')||'center';"
    "c.style.transform='scale('+sx+','+sy+')';});}"
    "fit();if(document.fonts&&document.fonts.ready)document.fonts.ready.then(fit);"
    "addEventListener('load',fit);addEventListener('resize',fit);})();";

void append(std::string& script, std::string_view helper) {
  if (!script.empty()) script += "\n";
  script += helper;
}

}  // namespace

std::string PageShell::baseStyleSheet(const TovikWebAmbient& ambient) {
  std::string family(kSystemFonts);
  // The page's own family goes in front, and the system fonts stay as the fallback while it is
  // missing or lacks a character.
  if (ambient.bodyFontFamily && !ambient.bodyFontFamily->empty())
    family = cssFamilyName(*ambient.bodyFontFamily) + ", " + family;
  std::string css;
  css += rule("*, *::before, *::after", {"box-sizing: border-box", "margin: 0", "padding: 0"});
  // A browser that doesn't know svh drops the second declaration and keeps the first, so the order
  // matters.
  css += rule(".rpage", {"min-height: 100vh", "min-height: 100svh"});
  css += rule("body", {"font-family: " + family, "font-size: " + m3TextVar("bodyMedium", "size"),
                       "letter-spacing: " + m3TextVar("bodyMedium", "spacing"),
                       "line-height: var(--text-bodyMedium-height, 1.45)"});
  css += rule("table", {"border-collapse: collapse", "border-spacing: 0"});
  css += rule("button, input, select, textarea", {"font: inherit"});
  css += rule("img", {"display: block", "max-width: 100%"});
  css += rule("h1, h2, h3, h4, h5, h6", {"font: inherit"});
  css += rule("a", {"color: inherit", "text-decoration: none"});
  css += rule("ul, ol, li", {"list-style: none"});
  // The hover layer and the ripple are placed absolutely inside .rink, so it has to be their
  // containing block and clip them.
  css += rule(".rink", {"position: relative", "overflow: hidden"});
  css += rule(".rink, button.rbtn, .rtap", {"cursor: pointer", "user-select: none"});
  css += rule("button.rbtn:disabled, .rtap:disabled", {"cursor: default"});
  css += rule("input[type=\"checkbox\"], input[type=\"radio\"], input[type=\"range\"], select",
              {"cursor: pointer"});
  css += rule("input:disabled, select:disabled", {"cursor: default"});
  css += rule("a[href]", {"cursor: pointer"});
  css += rule(".rink::after", {"content: \"\"", "position: absolute", "inset: 0", "border-radius: inherit",
                               "opacity: 0", "transition: opacity .15s", "pointer-events: none"});
  css += rule(".rink:hover::after", {"background: var(--rink-hover)", "opacity: var(--rink-hover-o, 0)"});
  // Has to come after the hover rule: both match while a pointer is pressed, and with equal
  // specificity the later one wins.
  css += rule(".rink:active::after", {"background: var(--rink-splash, rgba(0,0,0,.12))", "opacity: 1"});
  css += rule(".rink-ripple",
              {"position: absolute", "border-radius: 50%", "pointer-events: none", "transform: scale(0)",
               "background: var(--rink-splash, rgba(0,0,0,.25))", "animation: tovik-ripple .55s ease-out"});
  css += "@keyframes tovik-ripple { to { transform: scale(1); opacity: 0; } }\n";
  // Animations are cut to 0.01ms and not switched off, so animationend still fires and the ripple
  // script can remove its span.
  css +=
      "@media (prefers-reduced-motion: reduce) {\n"
      "  *, *::before, *::after { animation-duration: 0.01ms !important; animation-iteration-count: 1 "
      "!important; "
      "transition-duration: 0.01ms !important; }\n"
      "  html { scroll-behavior: auto !important; }\n"
      "  [data-tovik-wait] { animation-duration: revert !important; animation-iteration-count: revert "
      "!important; }\n"
      "}\n";
  return css;
}

void PageShell::fillRoot(WebNode& root, const TovikWebAmbient& ambient, std::string& sharedCss,
                         std::string& pageCss) {
  const bool sized = root.styles.contains("width") && root.styles.contains("height");
  // Percentage heights resolve only if html and body have a height themselves. A root with both
  // width and height then gives up its own size for 100%, which is why sized is worked out before
  // the styles change.
  if (root.fillsWidth || root.fillsHeight || sized)
    pageCss += "html, body { height: 100%; } body { display: grid; place-items: stretch; }\n";
  if (sized) {
    root.styles.set("width", "100%");
    root.styles.set("height", "100%");
  }
  if (!ambient.styleText.empty()) sharedCss += ambient.styleText;
  if (const std::string* background = root.styles.find("background")) {
    // Only a background without a gradient or an image is repeated on the body; the others stay on
    // the root alone.
    if (background->find("gradient") == std::string::npos && background->find("url(") == std::string::npos)
      pageCss += "body { background: " + *background + "; }\n";
  }
}

// Relative and sticky nodes count as in flow, since they keep their place in the layout.
bool PageShell::inFlow(const WebNode& node) {
  const std::string* position = node.styles.find("position");
  return !position || (*position != "absolute" && *position != "fixed");
}

std::vector<ScrollerPair> PageShell::documentScrollers(WebNode& node, WebNode* parent, std::size_t limit) {
  std::vector<ScrollerPair> out;
  collectScrollers(node, parent, limit, out);
  return out;
}

bool PageShell::hasScrollerBehindOverlay(const WebNode& node, OutOfFlow outOfFlow) {
  auto overflow = overflowValues(node);
  if (!overflow.empty()) return outOfFlow == OutOfFlow::yes && allScroll(overflow);
  return std::any_of(node.children.begin(), node.children.end(), [&](const WebNodePtr& child) {
    if (!child) return false;
    // Once a node is out of flow, everything below it counts as out of flow too. The search ends
    // at the first node with overflow values, so a scroller inside a clipped box is not reported.
    const OutOfFlow childFlow =
        outOfFlow == OutOfFlow::yes || !inFlow(*child) ? OutOfFlow::yes : OutOfFlow::no;
    return hasScrollerBehindOverlay(*child, childFlow);
  });
}

void PageShell::chooseDocumentScroller(WebNode& root, const ShellWarn& warn) {
  auto pairs = documentScrollers(root, nullptr);
  // With exactly one candidate its overflow is removed, so its content grows the page and the
  // document scrolls. Several candidates leave the tree unchanged without a warning.
  if (pairs.size() == 1) {
    WebNode& scroller = *pairs.front().node;
    for (const char* property : {"overflow", "overflow-y", "overflow-x"}) scroller.styles.erase(property);
    scroller.styles.set("justify-self", "stretch");
    if (!scroller.styles.contains("width")) scroller.styles.set("width", "100%");
    // Absolute siblings used to stay put while the scroller moved beneath them. Now they would
    // scroll away with the page, so they become fixed. The parent is null when the root itself is
    // the scroller.
    if (WebNode* parent = pairs.front().parent) {
      for (auto& child : parent->children) {
        if (!child || child.get() == &scroller) continue;
        const std::string* position = child->styles.find("position");
        if (position && *position == "absolute") child->styles.set("position", "fixed");
      }
    }
  } else if (pairs.empty() && hasScrollerBehindOverlay(root, OutOfFlow::no)) {
    warn("web_inner_page_scroller", warning_texts::innerPageScroller());
  }
}

// Compares whole class names, so "rink" is not found in "rink-ripple".
bool PageShell::subtreeHasClass(const WebNode& node, const std::string& className) {
  auto classes = classesOf(node);
  if (std::find(classes.begin(), classes.end(), className) != classes.end()) return true;
  return std::any_of(node.children.begin(), node.children.end(),
                     [&](const WebNodePtr& child) { return child && subtreeHasClass(*child, className); });
}

bool PageShell::subtreeHasAttribute(const WebNode& node, const std::string& attribute) {
  if (node.attributes.contains(attribute)) return true;
  return std::any_of(node.children.begin(), node.children.end(), [&](const WebNodePtr& child) {
    return child && subtreeHasAttribute(*child, attribute);
  });
}

// Drops lines whose first text is "//"; a comment behind code stays, as do blank lines. It works
// line by line without parsing, so the script must not hold a multi-line string with such a line.
// The result has no final line end.
std::string PageShell::lean(const std::string& script) {
  std::string out;
  std::istringstream stream(script);
  bool first = true;
  for (std::string line; std::getline(stream, line);) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start != std::string::npos && line.compare(start, 2, "//") == 0) continue;
    if (!first) out += "\n";
    out += line;
    first = false;
  }
  return out;
}

std::string PageShell::withHelperScripts(std::string script, const WebNode& root,
                                         const PageShellState& state) {
  if (subtreeHasAttribute(root, "enterkeyhint")) append(script, kEnterKeyScript);
  if (subtreeHasClass(root, "rink")) append(script, kRippleScript);
  // The name test keeps a script that already contains the helper from getting a second copy.
  if (state.usesAnchors && script.find("_anchor()") == std::string::npos)
    append(script, lean(std::string(kAnchorScript)));
  if (state.usesRoundDots && script.find("_aspect()") == std::string::npos)
    append(script, lean(std::string(kAspectScript)));
  if (subtreeHasClass(root, "fbox")) append(script, kFittedBoxScript);
  return script;
}

std::vector<std::string> PageShell::iconSetsIn(const WebNode& root) {
  std::vector<std::string> sets;
  walk(root, [&](const WebNode& node) {
    for (const auto& className : classesOf(node)) {
      auto key = iconSetOf(className);
      if (key && std::find(sets.begin(), sets.end(), *key) == sets.end()) sets.push_back(*key);
    }
  });
  return sets;
}

std::string PageShell::iconAndLockCss(const WebNode& root, const TovikWebAmbient& ambient,
                                      const PageShellState& state) {
  std::string css;
  auto used = iconSetsIn(root);
  std::set<std::string> keys(used.begin(), used.end());
  // A clipboard entry with both a message and an icon needs the "material" set even if no node in
  // the tree carries its class.
  for (const auto& clipboard : state.clipboards) {
    if (!clipboard.message.empty() && !clipboard.icon.empty()) keys.insert("material");
  }
  if (!keys.empty()) css += IconWebNames::iconCss(ambient.iconSets, keys);
  // A page that never scrolls is locked outright. With a lock expression the rule depends on the
  // rlock class on html, so the lock can be switched in the browser.
  if (state.scrollDisabled) {
    css += "html, body { overflow: hidden; }\n";
  } else if (state.scrollLockExpr) {
    css += "html.rlock, html.rlock body { overflow: hidden; }\n";
  }
  return css;
}

IconNames PageShell::iconNamesIn(const WebNode& root) {
  IconNames names;
  walk(root, [&](const WebNode& node) {
    const std::string* icon = node.attributes.find("data-icon");
    if (!icon) return;
    for (const auto& className : classesOf(node)) {
      auto key = iconSetOf(className);
      if (!key) continue;
      // The list is created only once, because setting it again would lose the names already
      // collected.
      if (!names.contains(*key)) names.set(*key, {});
      auto& list = *names.find(*key);
      if (std::find(list.begin(), list.end(), *icon) == list.end()) list.push_back(*icon);
    }
  });
  for (auto& [key, list] : names) {
    // Sorted by UTF-16 units, which differs from byte order beyond U+FFFF: U+1F600 starts with
    // D83D and so comes before U+FF01. The list therefore doesn't depend on where the icons stand
    // in the tree.
    std::sort(list.begin(), list.end(),
              [](const std::string& a, const std::string& b) { return base::toUtf16(a) < base::toUtf16(b); });
  }
  return names;
}

// "'Open Sans', serif" gives "Open Sans". The second trim removes blanks that stood inside the
// quotes.
std::string PageShell::firstFamily(const std::string& families) {
  std::string first(base::trim(families.substr(0, families.find(','))));
  first.erase(std::remove_if(first.begin(), first.end(), [](char c) { return c == '\'' || c == '"'; }),
              first.end());
  return std::string(base::trim(first));
}

std::vector<std::string> PageShell::preloadFonts(const WebNode& root, const TovikWebAmbient& ambient) {
  std::vector<std::string> out;
  if (ambient.fonts.empty()) return out;
  // Only the first family of each list counts as used, so a font named just as a fallback is not
  // preloaded.
  std::set<std::string> used;
  walk(root, [&](const WebNode& node) {
    if (const std::string* family = node.styles.find("font-family")) used.insert(firstFamily(*family));
  });
  if (ambient.bodyFontFamily && !ambient.bodyFontFamily->empty())
    used.insert(firstFamily(*ambient.bodyFontFamily));
  for (const auto& [family, path] : ambient.fonts) {
    // Paths with and without a leading slash come out alike: "fonts/a.woff2" and "/fonts/a.woff2"
    // both give "/fonts/a.woff2".
    if (used.count(family)) out.push_back("/" + (path.starts_with("/") ? path.substr(1) : path));
  }
  return out;
}

}  // namespace tovik::web
