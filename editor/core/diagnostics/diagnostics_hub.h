#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "analysis/diagnostics/issue_origin.h"
#include "analysis/diagnostics/tovik_issue.h"
#include "editor/core/diagnostics/hub_file_issues.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::editor {

// "IssueOrigin.analyzer" and so on.
std::string issueOriginText(analysis::IssueOrigin origin);
// "analyzer" and so on.
std::string issueOriginName(analysis::IssueOrigin origin);

// The project-wide store of issues: each origin's issues per file, without those the file's
// ignore directives suppress, de-duplicated across origins and sorted. Notifies only on a
// real change. An analysis's findings are read in place rather than copied as issues.
class DiagnosticsHub : public quillon::ChangeNotifier {
 public:
  // The current text of a file key, or none.
  using SourceOf = std::function<std::optional<std::string>(const std::string& key)>;
  // The same, shared: a text handed out again unchanged is known by its pointer, and its
  // directives are not parsed again.
  using SharedSourceOf = std::function<std::shared_ptr<const std::string>(const std::string& key)>;

  explicit DiagnosticsHub(SourceOf sourceOf = nullptr);
  explicit DiagnosticsHub(SharedSourceOf sourceOf);

  void publish(analysis::IssueOrigin origin, const std::string& key,
               std::vector<analysis::TovikIssue> issues);
  // The analysis's findings of a file as its analyzer issues: those of catalogued codes, without
  // the model's. The list is shared, not copied: the hub keeps it alive until the file's next
  // issues, so the owner of a long-lived store releases it with `ownIssuesOf`.
  void publishAnalysis(const std::string& key, HubFileIssues::Findings findings);
  // The file's issues read from an analysis become the hub's own, so the hub no longer keeps
  // that analysis alive: for a document whose analysis its editor no longer holds.
  void ownIssuesOf(const std::string& key);
  void clearOrigin(analysis::IssueOrigin origin, const std::set<std::string>& except = {});
  void lineInserted(const std::string& key, std::int64_t line);
  void reapplySuppressions();

  std::vector<analysis::TovikIssue> all() const;
  // The first `count` issues of `all`, made without the rest.
  std::vector<analysis::TovikIssue> first(std::size_t count) const;
  // `all` without copies: the issues in its order, valid until the hub next changes or takes in
  // an analysis (`publishAnalysis`, `ownIssuesOf`). Issues read from an analysis are made for it
  // and kept until then, so a reader of every issue that keeps none prefers `forEachOrdered`.
  const std::vector<const analysis::TovikIssue*>& ordered() const;
  // Each issue of `all` in its order; one read from an analysis is made for the call only.
  template <class Visit>
  void forEachOrdered(Visit&& visit) const {
    if (made_) {
      for (const analysis::TovikIssue* issue : made_->pointers) visit(*issue);
      return;
    }
    const Ordering& order = ordering();
    for (const Ordering::Place& place : order.issues) {
      const HubFileIssues& file = *order.files[place.file];
      if (const analysis::TovikIssue* issue = file.stored(place.position)) {
        visit(*issue);
      } else {
        visit(file.issue(place.position));
      }
    }
  }
  std::vector<analysis::TovikIssue> forFile(const std::string& key) const;
  // `forFile` without the issues of one origin.
  std::vector<analysis::TovikIssue> forFile(const std::string& key, analysis::IssueOrigin without) const;
  // Moves on with every change of the issues or their order, so a reader keeps what it made of
  // them until then.
  std::uint64_t revision() const { return revision_; }
  // Moves on whenever the file's analyzer issues may have been written (published, moved by an
  // inserted line, thinned by its directives, cleared), whoever wrote them and even with equal
  // issues: who published them last knows by it whether they are still its own.
  std::uint64_t analyzerStamp(const std::string& key) const;
  // How many issues `all` holds.
  std::size_t issueCount() const;
  int errorCount() const;
  int warningCount() const;

 private:
  // Files in the order they were first stored.
  using FileIssues = std::vector<std::pair<std::string, HubFileIssues>>;

  std::optional<analysis::DiagnosticSuppressions> suppressionsOf(const std::string& key) const;
  void store(analysis::IssueOrigin origin, const std::string& key, HubFileIssues issues);
  void stampAnalyzerIssues(analysis::IssueOrigin origin, const std::string& key);
  // The order and counts are made on the first read after a change, not on every read: the
  // toolbar, status bar and editor each read them after one publish.
  struct Ordering {
    struct Place {
      std::uint32_t file = 0;
      std::uint32_t position = 0;
    };
    std::vector<const HubFileIssues*> files;
    std::vector<Place> issues;
    int errors = 0;
    int warnings = 0;
  };
  // What `ordered` hands out: the issues made from findings, and a pointer per issue.
  struct MadeIssues {
    std::vector<analysis::TovikIssue> made;
    std::vector<const analysis::TovikIssue*> pointers;
  };
  const Ordering& ordering() const;
  void changed();
  // The stored issues moved or were replaced by equal ones: what was made from them is stale.
  void forgetOrder();
  // One origin's issues of one file, sorted as `all` sorts them within the file, with their
  // identities: kept until that store changes, so a publish re-sorts only what it replaced.
  struct StoreOrder;
  const StoreOrder& storeOrder(analysis::IssueOrigin origin, const std::string& key,
                               const HubFileIssues& issues) const;
  // The origin's issues of the file were replaced (every origin's, without one).
  void forgetStoreOrder(const std::string& key, std::optional<analysis::IssueOrigin> origin = std::nullopt);

  // A file's directives as last parsed, with the text they were parsed from.
  struct ParsedSuppressions {
    std::shared_ptr<const std::string> text;
    std::optional<analysis::DiagnosticSuppressions> suppressions;
  };

  SharedSourceOf sourceOf_;
  mutable std::map<std::string, ParsedSuppressions> suppressions_;
  std::map<analysis::IssueOrigin, FileIssues> byOrigin_;
  mutable std::optional<Ordering> ordering_;
  mutable std::map<std::pair<analysis::IssueOrigin, std::string>, std::shared_ptr<const StoreOrder>> storeOrders_;
  mutable std::optional<MadeIssues> made_;
  std::uint64_t revision_ = 0;
  std::unordered_map<std::string, std::uint64_t> analyzerStamps_;
  std::uint64_t analyzerCleared_ = 0;
  std::uint64_t stampClock_ = 0;
};

}  // namespace tovik::editor
