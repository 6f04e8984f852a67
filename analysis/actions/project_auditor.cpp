/*
 * Parses each document of a project, then looks across all of them for collections without data,
 * pages without a scroller and routes that do not match the screens. Some checks walk the element
 * trees, others search the raw text, so a document that fails to parse still takes part in the
 * latter. `AuditRun` carries the state of one audit: the documents are loaded first, and each
 * check fills the lookup state its helpers read before calling them. Advisories collect in one
 * list in the order the checks run.
 */
#include "analysis/actions/project_auditor.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "analysis/actions/project_auditor_messages.h"
#include "base/regex/js_regex.h"
#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "language/values/tovik_value.h"

namespace tovik::analysis {

namespace {

using language::TovikElement;
using language::TovikElementPtr;
using language::TovikRootElementPtr;

struct AuditedDocument {
  std::string path;
  // Points into the audit input, which must therefore outlive this record.
  const std::string* text = nullptr;
  TovikRootElementPtr root;  // null when the parse threw
};

// Depth-first in document order; stops when `visit` returns true.
const TovikElement* auditFindElement(const TovikElement& element,
                                     const std::function<bool(const TovikElement&)>& visit) {
  if (visit(element)) return &element;
  const TovikElement* found = nullptr;
  // The callback cannot stop the child visit, so the `found` test makes the remaining siblings do
  // nothing and the first match stands.
  element.visitChildElements([&](const TovikElementPtr& child) {
    if (!found) found = auditFindElement(*child, visit);
  });
  return found;
}

std::vector<TovikElementPtr> auditTopLevel(const AuditedDocument& document) {
  std::vector<TovikElementPtr> top;
  if (document.root) document.root->visitChildElements([&](const TovikElementPtr& child) { top.push_back(child); });
  return top;
}

// Both guards come before the index: a name may be absent or empty, and neither starts with the
// sign.
bool auditNameStarts(const TovikElement& element, char sign) {
  return element.name && !element.name->empty() && (*element.name)[0] == sign;
}

bool auditDeclaresMacros(const AuditedDocument& document) {
  const auto top = auditTopLevel(document);
  return std::any_of(top.begin(), top.end(), [](const TovikElementPtr& e) { return auditNameStarts(*e, '@'); });
}

// Needs at least one top-level element that is neither a macro definition nor an import. An
// element without a name counts as content.
bool auditIsRenderable(const AuditedDocument& document) {
  if (!document.root) return false;
  const auto top = auditTopLevel(document);
  return std::any_of(top.begin(), top.end(), [](const TovikElementPtr& e) {
    return !auditNameStarts(*e, '@') && e->name != "import";
  });
}

std::string auditFolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Drops empty and ":" segments: "/user/:id/edit" becomes "/user/edit", and "/:id" becomes "/".
// Screen files and navigation targets are compared in this form.
std::string auditViewPath(const std::string& route) {
  std::string out;
  std::size_t start = 0;
  while (start <= route.size()) {
    std::size_t slash = route.find('/', start);
    if (slash == std::string::npos) slash = route.size();
    const std::string segment = route.substr(start, slash - start);
    if (!segment.empty() && segment[0] != ':') out += "/" + segment;
    start = slash + 1;
  }
  return out.empty() ? "/" : out;
}

std::string auditFirstPositionalText(const TovikElement& element) {
  if (element.positional.empty()) return "";
  return language::tovikTextForm(element.positional.front());
}

// Good for one `run`, which moves the collected records out.
class AuditRun {
 public:
  explicit AuditRun(const ProjectAuditInput& input) : input_(input) {
    for (const auto& [path, text] : input.documents) {
      // Tested before each parse. Stopping here leaves `documents_` incomplete, which is why `run`
      // tests the flag again before any check uses the list.
      if (abandoned()) return;
      AuditedDocument document{path, &text, nullptr};
      try {
        document.root = language::TovikElementParser::fromString(text);
      } catch (const std::exception&) {
        // Left out of every check that needs its tree; it still exists as a file.
      }
      documents_.push_back(std::move(document));
    }
  }

  std::vector<AdvisoryRecord> run() {
    if (abandoned()) return {};
    auditCollections();
    // With no viewport names `hasViewport` would find nothing and every content page would be
    // reported, so the check is skipped.
    if (input_.kind == AuditedProjectKind::website && !input_.viewportNames.empty()) auditPageScrollers();
    auditRoutes();
    // A member is not moved implicitly on return; without `std::move` the list would be copied.
    return std::move(out_);
  }

 private:
  // Relaxed order is enough because the flag publishes no other data; a late reading only costs
  // some extra work.
  bool abandoned() const { return input_.abandoned && input_.abandoned->load(std::memory_order_relaxed); }

  void add(AdvisoryCode code, std::optional<std::string> file, std::optional<std::string> route,
           AdvisoryTexts texts) {
    out_.push_back({advisorySeverity(code), code, std::move(texts.message), std::move(file), std::move(route),
                    std::move(texts.suggestion), std::move(texts.russian)});
  }

  // ----- Collections -----

  std::vector<std::string> schemaFields(const std::string& collection) const {
    // A schema that is absent, empty or unparsable yields no fields, and the advisory then goes
    // out without the field hint.
    if (!input_.recordsSchema || input_.recordsSchema->empty()) return {};
    TovikRootElementPtr schema;
    try {
      schema = language::TovikElementParser::fromString(*input_.recordsSchema);
    } catch (const std::exception&) {
      return {};
    }
    std::vector<std::string> fields;
    // Used as a plain walk: the visitor returns false throughout, so the whole tree is covered and
    // fields from repeated declarations of the collection are joined in one list.
    auditFindElement(*schema, [&](const TovikElement& element) {
      if (element.name == "Collection" && auditFirstPositionalText(element) == collection) {
        element.visitChildElements([&](const TovikElementPtr& child) {
          if (child->name != "Field") return;
          const std::string field = auditFirstPositionalText(*child);
          if (!field.empty()) fields.push_back(field);
        });
      }
      return false;
    });
    return fields;
  }

  void auditCollections() {
    std::unordered_set<std::string> withData;
    constexpr std::string_view kFixture = ".fixture.json";
    for (const std::string& path : input_.fixturePaths) {
      if (path.size() < kFixture.size() || path.compare(path.size() - kFixture.size(), kFixture.size(), kFixture) != 0) {
        continue;
      }
      // Keeps the part after the last "/": "data/records/notes.fixture.json" becomes
      // "notes.fixture.json", and the loop below leaves "notes". That name must equal the
      // collection name captured from the documents.
      std::string name = path.substr(path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1);
      for (std::size_t at = name.find(kFixture); at != std::string::npos; at = name.find(kFixture)) {
        name.erase(at, kFixture.size());
      }
      withData.insert(name);
    }
    // Matches "Records" followed on the same line by "collection:" and a quoted name, which is
    // group 1. The gap is greedy, so of two "collection:" entries after one "Records" the last is
    // taken.
    static const base::JsRegex shows =
        base::JsRegex::compile(R"(\bRecords\b[^\n]*\bcollection:\s*["']([^"']+)["'])", "g");
    std::vector<const AuditedDocument*> sorted;
    for (const AuditedDocument& document : documents_) sorted.push_back(&document);
    // Sorting by path makes the document named in an advisory, the first to show the collection,
    // independent of the caller's order.
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->path < b->path; });
    std::vector<std::pair<std::string, std::string>> shown;  // collection, first document
    std::unordered_set<std::string> seen;
    for (const AuditedDocument* document : sorted) {
      // A cheap substring test that spares most texts the regex; the pattern cannot match without
      // this word.
      if (document->text->find("Records") == std::string::npos) continue;
      for (const base::JsMatch& match : shows.matchAll(*document->text)) {
        const std::string collection = match.group(1).value_or("");
        if (seen.insert(collection).second) shown.emplace_back(collection, document->path);
      }
    }
    for (const auto& [collection, document] : shown) {
      if (withData.count(collection)) continue;
      const std::vector<std::string> fields = schemaFields(collection);
      std::string joined;
      for (const std::string& field : fields) joined += (joined.empty() ? "" : ", ") + field;
      add(AdvisoryCode::collectionNoFixture, document, std::nullopt,
          collectionNoFixtureTexts(document, collection,
                                   fields.empty() ? std::nullopt : std::optional<std::string>(joined)));
    }
  }

  // ----- Page scrollers -----

  bool hasViewport(const AuditedDocument& document) {
    if (auto it = viewport_.find(document.path); it != viewport_.end()) return it->second;
    viewport_[document.path] = false;  // a file met again during its own search has none
    bool found = false;
    for (const TovikElementPtr& top : auditTopLevel(document)) {
      if (found) break;
      // Searches the whole tree for a viewport, following macro uses: "$Card" leads to the
      // document that defines "@Card", and a viewport anywhere in that document counts.
      found = auditFindElement(*top, [&](const TovikElement& element) {
                if (!element.name) return false;
                if (input_.viewportNames.count(*element.name)) return true;
                if (auditNameStarts(element, '$')) {
                  const auto home = macroHomes_.find(element.name->substr(1));
                  if (home != macroHomes_.end()) return hasViewport(*home->second);
                }
                return false;
              }) != nullptr;
    }
    // Looked up afresh by path, because the recursive calls may have added entries and invalidated
    // an earlier iterator.
    viewport_[document.path] = found;
    return found;
  }

  void auditPageScrollers() {
    for (const AuditedDocument& document : documents_) {
      if (!document.root) continue;
      for (const TovikElementPtr& top : auditTopLevel(document)) {
        // `try_emplace` keeps the first definition in the caller's order. This loop must finish
        // before the first `hasViewport` call, which resolves "$" names through the map.
        if (auditNameStarts(*top, '@')) macroHomes_.try_emplace(top->name->substr(1), &document);
      }
    }
    std::vector<const AuditedDocument*> sorted;
    for (const AuditedDocument& document : documents_) {
      if (document.root) sorted.push_back(&document);
    }
    std::sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) { return a->path < b->path; });
    for (const AuditedDocument* document : sorted) {
      // Macro documents and those without content are not pages; the viewport search, the costly
      // test, comes last.
      if (auditDeclaresMacros(*document) || !auditIsRenderable(*document) || hasViewport(*document)) continue;
      const std::string& path = document->path;
      add(AdvisoryCode::pageWithoutScroller, path, std::nullopt, pageWithoutScrollerTexts(path));
    }
  }

  // ----- Routes -----

  std::string screenFileOf(const std::string& route) const {
    // With main folder "app", "/user/:id" has the view path "/user" and so the file
    // "app/user.tovik".
    std::string file = auditViewPath(route).substr(1) + ".tovik";
    return mainFolder_.empty() ? file : mainFolder_ + "/" + file;
  }

  // Reverses `screenFileOf` as far as the file name allows: "app/user.tovik" becomes "/user".
  // Parameters such as ":id" cannot be recovered.
  std::string routeOfScreen(std::string file) const {
    if (!mainFolder_.empty() && file.rfind(mainFolder_ + "/", 0) == 0) file = file.substr(mainFolder_.size() + 1);
    if (file.size() >= 6 && file.compare(file.size() - 6, 6, ".tovik") == 0) file.resize(file.size() - 6);
    return "/" + file;
  }

  std::unordered_set<std::string> navigationTargets() const {
    // The three patterns take a whole quoted path, the path after "navigate:", and the fixed start
    // of a $"..." text. The first refuses "$" and "{", so $"/user/{id}" is caught only by the
    // last, as "/user/".
    static const base::JsRegex quoted = base::JsRegex::compile(R"(["'](/[^"'$\{]*)["'])", "g");
    static const base::JsRegex action = base::JsRegex::compile(R"(navigate:(/[^\s"']*))", "g");
    static const base::JsRegex templated = base::JsRegex::compile(R"(\$"(/[^"$\{]*))", "g");
    std::unordered_set<std::string> targets;
    for (const AuditedDocument& document : documents_) {
      if (document.text->find('/') == std::string::npos) continue;
      for (const base::JsRegex* pattern : {&quoted, &action, &templated}) {
        for (const base::JsMatch& match : pattern->matchAll(*document.text)) targets.insert(match.group(1).value_or(""));
      }
    }
    return targets;
  }

  void auditRoutes() {
    // The first document in the caller's order with an AppMainBuilder at any depth is the main
    // one; without it no route check runs. `app` points into that document's tree, which
    // `documents_` keeps alive.
    const TovikElement* app = nullptr;
    const AuditedDocument* main = nullptr;
    for (const AuditedDocument& document : documents_) {
      if (!document.root) continue;
      app = auditFindElement(*document.root, [](const TovikElement& e) { return e.name == "AppMainBuilder"; });
      if (app) {
        main = &document;
        break;
      }
    }
    if (!main) return;
    const std::string& mainPath = main->path;
    // Must be set before `screenFileOf`, `routeOfScreen` and `isDirectlyInMainFolder`, which read
    // it.
    mainFolder_ = auditFolderOf(mainPath);

    std::vector<std::string> routes;
    app->visitChildElements([&](const TovikElementPtr& child) {
      if (child->name != "AppRoute") return;
      const std::string route = auditFirstPositionalText(*child);
      if (!route.empty()) routes.push_back(route);
    });
    // A vector keeps declaration order for the advisories. "/user" and then "/user/:id" share one
    // screen file, so the entry stays in place but carries the later route.
    std::vector<std::pair<std::string, std::string>> routed;  // screen file, route
    for (const std::string& route : routes) {
      const std::string file = screenFileOf(route);
      auto it = std::find_if(routed.begin(), routed.end(), [&](const auto& entry) { return entry.first == file; });
      if (it == routed.end()) {
        routed.emplace_back(file, route);
      } else {
        it->second = route;
      }
    }
    std::optional<std::string> initial;
    // A non-empty text parameter wins; otherwise the first declared route is the start. It is
    // reduced to a view path for the comparison further down.
    if (const language::TovikValue* value = app->params.find("initialRoute");
        value && value->isText() && !value->asText().empty()) {
      initial = auditViewPath(value->asText());
    } else if (!routes.empty()) {
      initial = auditViewPath(routes.front());
    }

    // Taken from all documents, parsed or not, so a screen with a syntax error is not reported as
    // nonexistent.
    std::unordered_set<std::string> existing;
    for (const AuditedDocument& document : documents_) existing.insert(document.path);

    for (const auto& [file, route] : routed) {
      if (existing.count(file)) continue;
      add(AdvisoryCode::routeNoScreen, file, route, routeNoScreenTexts(route, mainPath, file));
    }

    for (const AuditedDocument& document : documents_) {
      const std::string& path = document.path;
      // Comparing addresses works because `main` points into this same vector. Files in subfolders
      // of the main folder are not candidates, though a route may still lead to them.
      if (&document == main || !isDirectlyInMainFolder(path) || auditDeclaresMacros(document) ||
          !auditIsRenderable(document)) {
        continue;
      }
      if (std::any_of(routed.begin(), routed.end(), [&](const auto& entry) { return entry.first == path; })) continue;
      const std::string route = routeOfScreen(path);
      add(AdvisoryCode::orphanScreen, path, std::nullopt, orphanScreenTexts(path, mainPath, route));
    }

    // One element with a listed name, anywhere in the project, ends the audit before the search
    // for literal targets.
    if (navigationSourcePresent()) return;
    const std::unordered_set<std::string> targets = navigationTargets();
    for (const std::string& route : routes) {
      const std::string file = screenFileOf(route);
      const std::string view = auditViewPath(route);
      // Walks `routes`, not `routed`, so two routes sharing a screen are judged separately. Routes
      // without a file were reported above, and the initial one needs no navigation.
      if (!existing.count(file) || view == initial || isReferenced(route, view, targets)) continue;
      add(AdvisoryCode::unreachableRoute, file, route, unreachableRouteTexts(route, file, view));
    }
  }

  bool isDirectlyInMainFolder(const std::string& path) const {
    if (mainFolder_.empty()) return path.find('/') == std::string::npos;
    if (path.rfind(mainFolder_ + "/", 0) != 0) return false;
    // The search starts behind "folder/": "app/user.tovik" passes, "app/admin/user.tovik" does
    // not.
    return path.find('/', mainFolder_.size() + 1) == std::string::npos;
  }

  bool navigationSourcePresent() const {
    if (input_.navigationSourceNames.empty()) return false;
    for (const AuditedDocument& document : documents_) {
      if (!document.root) continue;
      if (auditFindElement(*document.root, [&](const TovikElement& e) {
            return e.name && input_.navigationSourceNames.count(*e.name) > 0;
          })) {
        return true;
      }
    }
    return false;
  }

  static bool isReferenced(const std::string& route, const std::string& view,
                           const std::unordered_set<std::string>& targets) {
    // Each target is copied because its trailing slash may be cut: "/user/" becomes "/user". The
    // size test keeps a lone "/" whole.
    for (std::string target : targets) {
      if (target.size() > 1 && target.back() == '/') target.pop_back();
      if (target == view) return true;
      // Only a route that differs from its view path, such as "/user/:id", accepts longer targets:
      // "/user/42" reaches it but not a plain "/user".
      if (route != view && target.rfind(view + "/", 0) == 0) return true;
    }
    return false;
  }

  const ProjectAuditInput& input_;
  // Must not change after the constructor: `macroHomes_` and the local lists in the checks hold
  // pointers to its elements.
  std::vector<AuditedDocument> documents_;
  std::vector<AdvisoryRecord> out_;
  std::string mainFolder_;
  std::unordered_map<std::string, const AuditedDocument*> macroHomes_;
  std::unordered_map<std::string, bool> viewport_;
};

}  // namespace

// Each call builds its own `AuditRun`, so nothing carries over between audits; the records are
// moved out before the temporary ends.
std::vector<AdvisoryRecord> ProjectAuditor::audit(const ProjectAuditInput& input) const { return AuditRun(input).run(); }

}  // namespace tovik::analysis
