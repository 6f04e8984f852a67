/*
 * Holds issues per origin and file and turns them into one list, ordered by severity, file and
 * line, without repeats across origins. Publishing goes through one store step that filters
 * suppressed issues, compares the rest with what is held and replaces it only when needed. Reading
 * is lazy and layered: a sorted order per store, a merged ordering over the stores, then the issue
 * objects. The ordering points into the stores and the per-store orders hold positions in them, so
 * code that replaces a store must drop both before the next read.
 */
#include "editor/core/diagnostics/diagnostics_hub.h"

#include <algorithm>
#include <compare>
#include <cstdint>
#include <string_view>
#include <unordered_map>

#include "analysis/diagnostics/diagnostic_code.h"
#include "analysis/diagnostics/diagnostic_suppressions.h"

namespace tovik::editor {

namespace {

// Earlier origins win when two report the same identity in a file. Building the ordering and
// forgetting store orders both walk this list, so an origin absent from it would be stored but
// never listed or counted.
constexpr analysis::IssueOrigin kHubPrecedence[] = {
    analysis::IssueOrigin::analyzer, analysis::IssueOrigin::runtime, analysis::IssueOrigin::screen,
    analysis::IssueOrigin::advisory, analysis::IssueOrigin::model};

// An issue's identity within its file (start line, code) in numbers: the code as itself (each
// code has its own wire text).
struct HubIdentity {
  std::uint32_t code = 0;
  std::int64_t line = 0;
  auto operator<=>(const HubIdentity&) const = default;
};

// A kept issue with what `all` sorts it by within its file, and its place in its store.
struct HubEntry {
  int severity = 0;
  std::int64_t line = 0;
  std::uint32_t position = 0;
  // An index into the files of one ordering, so it stays 0 in a kept order and is set only while
  // merging.
  std::uint32_t store = 0;
};

HubIdentity identityOf(const HubFileIssues& issues, std::uint32_t position) {
  const HubFileIssues::Facts issue = issues.facts(position);
  return {static_cast<std::uint32_t>(issue.code), issue.line};
}

// Entries with the same severity and line are ties, so the callers sort and merge stably to keep
// them in position and origin order.
bool hubEntryBefore(const HubEntry& a, const HubEntry& b) {
  if (a.severity != b.severity) return a.severity < b.severity;
  return a.line < b.line;
}

// Every stored key's rank in text order, so sorting and matching never compare key texts.
template <class ByOrigin>
std::unordered_map<std::string_view, std::uint32_t> hubKeyRanks(const ByOrigin& byOrigin) {
  // The views point at the keys inside `byOrigin`, so the ranks are valid only while it is
  // unchanged. Keys "b" and "a" under one origin and "b" under another give a = 0 and b = 1.
  std::vector<std::string_view> keys;
  for (const auto& [origin, files] : byOrigin)
    for (const auto& [key, issues] : files) keys.push_back(key);
  std::sort(keys.begin(), keys.end());
  keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
  std::unordered_map<std::string_view, std::uint32_t> ranks;
  ranks.reserve(keys.size());
  for (std::size_t rank = 0; rank < keys.size(); ++rank)
    ranks.emplace(keys[rank], static_cast<std::uint32_t>(rank));
  return ranks;
}

template <class Files>
auto hubFind(Files& files, const std::string& key) {
  return std::find_if(files.begin(), files.end(), [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

// The kept order of one origin's issues in one file. `entries` are in display order and
// `identities` are sorted on their own for binary search, so an index in one does not name the
// same issue in the other.
struct DiagnosticsHub::StoreOrder {
  std::vector<HubEntry> entries;
  std::vector<HubIdentity> identities;
};

std::string issueOriginName(analysis::IssueOrigin origin) {
  switch (origin) {
    case analysis::IssueOrigin::analyzer:
      return "analyzer";
    case analysis::IssueOrigin::runtime:
      return "runtime";
    case analysis::IssueOrigin::screen:
      return "screen";
    case analysis::IssueOrigin::advisory:
      return "advisory";
    case analysis::IssueOrigin::model:
      return "model";
  }
  return "analyzer";
}

std::string issueOriginText(analysis::IssueOrigin origin) { return "IssueOrigin." + issueOriginName(origin); }

DiagnosticsHub::DiagnosticsHub(SourceOf sourceOf) {
  // Wrapping an empty function would make `sourceOf_` look set, and suppressionsOf would then call
  // it instead of skipping suppressions.
  if (!sourceOf) return;
  sourceOf_ = [sourceOf = std::move(sourceOf)](const std::string& key) -> std::shared_ptr<const std::string> {
    std::optional<std::string> text = sourceOf(key);
    return text ? std::make_shared<const std::string>(std::move(*text)) : nullptr;
  };
}

DiagnosticsHub::DiagnosticsHub(SharedSourceOf sourceOf) : sourceOf_(std::move(sourceOf)) {}

// Parses a file's suppressions once per text and keeps the result. None means there is nothing to
// filter by: no source, no text, or a text without suppressions.
std::optional<analysis::DiagnosticSuppressions> DiagnosticsHub::suppressionsOf(const std::string& key) const {
  if (!sourceOf_) return std::nullopt;
  std::shared_ptr<const std::string> text = sourceOf_(key);
  if (!text) {
    suppressions_.erase(key);
    return std::nullopt;
  }
  ParsedSuppressions& parsed = suppressions_[key];
  // Comparing pointers first spares comparing long texts when the source hands out the same one
  // again. A new string with equal content still avoids a second parse.
  if (!parsed.text || (parsed.text != text && *parsed.text != *text)) {
    analysis::DiagnosticSuppressions suppressions = analysis::DiagnosticSuppressions::parse(*text);
    parsed.suppressions =
        suppressions.isEmpty() ? std::nullopt : std::optional<analysis::DiagnosticSuppressions>(std::move(suppressions));
  }
  // Stored even when the content was equal, so the next call can match by pointer and the older
  // string is not held.
  parsed.text = std::move(text);
  return parsed.suppressions;
}

void DiagnosticsHub::publish(analysis::IssueOrigin origin, const std::string& key,
                             std::vector<analysis::TovikIssue> issues) {
  // Kept until the file's next findings: a large document's list is not kept at twice its size.
  issues.shrink_to_fit();
  store(origin, key, HubFileIssues(std::move(issues)));
}

void DiagnosticsHub::publishAnalysis(const std::string& key, HubFileIssues::Findings findings) {
  store(analysis::IssueOrigin::analyzer, key, HubFileIssues(std::move(findings), analysis::FindingText(key)));
}

void DiagnosticsHub::store(analysis::IssueOrigin origin, const std::string& key, HubFileIssues issues) {
  // Stamped before anything is compared, so an analyzer publish moves the file's stamp even when
  // its issues turn out the same or empty.
  stampAnalyzerIssues(origin, key);
  // Filtering comes before the comparison below, because the held issues were filtered too.
  // Unfiltered ones would look like a change each time.
  if (!issues.empty())
    if (const auto suppressions = suppressionsOf(key)) issues.dropSuppressed(*suppressions);
  FileIssues& files = byOrigin_[origin];
  const auto it = hubFind(files, key);
  if (it == files.end()) {
    // clearOrigin removes files without forgetting their store orders, so an order from before the
    // clear may still be kept under this key. It would hold positions in the old store.
    forgetStoreOrder(key, origin);
    if (issues.empty()) {
      // The lookup by origin above may have just created this empty list. Empty lists and empty
      // stores are not kept, and listeners hear nothing as nothing changed.
      if (files.empty()) byOrigin_.erase(origin);
      return;
    }
    files.emplace_back(key, std::move(issues));
  } else {
    if (it->second.sameAs(issues)) {
      // No change to tell, but the issues are read from the later analysis: an older one is not
      // kept alive for them, and their columns and ends are its.
      if (it->second.readsFindings()) {
        it->second = std::move(issues);
        forgetStoreOrder(key, origin);
        // Moves the revision and drops the ordering, but does not notify listeners.
        forgetOrder();
      }
      return;
    }
    forgetStoreOrder(key, origin);
    if (issues.empty()) {
      files.erase(it);
      if (files.empty()) byOrigin_.erase(origin);
    } else {
      it->second = std::move(issues);
    }
  }
  changed();
}

// Swaps stores that read from an analysis for owned ones, across all origins of the file.
// Positions and pointers into the old store are dropped with it, and listeners are not notified.
void DiagnosticsHub::ownIssuesOf(const std::string& key) {
  for (auto& [origin, files] : byOrigin_) {
    const auto it = hubFind(files, key);
    if (it == files.end() || !it->second.readsFindings()) continue;
    it->second = it->second.owned();
    forgetStoreOrder(key, origin);
    forgetOrder();
  }
}

void DiagnosticsHub::clearOrigin(analysis::IssueOrigin origin, const std::set<std::string>& except) {
  // One number raises the stamp of every file at once, even those in `except`. With a file stamped
  // 3 and the clock at 5, the clear is 6 and analyzerStamp gives 6.
  if (origin == analysis::IssueOrigin::analyzer) analyzerCleared_ = ++stampClock_;
  const auto it = byOrigin_.find(origin);
  if (it == byOrigin_.end()) return;
  FileIssues kept;
  for (auto& entry : it->second) {
    if (except.count(entry.first) != 0) kept.push_back(std::move(entry));
  }
  // Moved-from entries still count in the old list, so equal sizes mean that nothing was dropped.
  // The entries must be moved back all the same, and the ordering forgotten because it points at
  // their old places.
  if (kept.size() == it->second.size()) {
    it->second = std::move(kept);
    forgetOrder();
    return;
  }
  if (kept.empty()) {
    byOrigin_.erase(it);
  } else {
    it->second = std::move(kept);
  }
  changed();
}

void DiagnosticsHub::lineInserted(const std::string& key, std::int64_t line) {
  bool touched = false;
  for (auto& [origin, files] : byOrigin_) {
    const auto it = hubFind(files, key);
    if (it == files.end()) continue;
    touched = true;
    stampAnalyzerIssues(origin, key);
    it->second.lineInserted(line);
    forgetStoreOrder(key, origin);
  }
  if (touched) changed();
  // Runs after the shift and over all files, not just this one. If it drops issues, listeners are
  // notified a second time.
  reapplySuppressions();
}

void DiagnosticsHub::reapplySuppressions() {
  bool dropped = false;
  for (auto originIt = byOrigin_.begin(); originIt != byOrigin_.end();) {
    FileIssues& files = originIt->second;
    for (auto fileIt = files.begin(); fileIt != files.end();) {
      const std::optional<analysis::DiagnosticSuppressions> suppressions = suppressionsOf(fileIt->first);
      if (!suppressions || !fileIt->second.dropSuppressed(*suppressions)) {
        ++fileIt;
        continue;
      }
      dropped = true;
      // The stamp and the order are handled before the erase below, since both read the key out of
      // the entry that may go.
      stampAnalyzerIssues(originIt->first, fileIt->first);
      forgetStoreOrder(fileIt->first, originIt->first);
      fileIt = fileIt->second.empty() ? files.erase(fileIt) : std::next(fileIt);
    }
    originIt = files.empty() ? byOrigin_.erase(originIt) : std::next(originIt);
  }
  if (dropped) changed();
}

void DiagnosticsHub::stampAnalyzerIssues(analysis::IssueOrigin origin, const std::string& key) {
  // Clears and stamps draw on the same clock, so the two can be compared and a later event has the
  // higher number.
  if (origin == analysis::IssueOrigin::analyzer) analyzerStamps_[key] = ++stampClock_;
}

std::uint64_t DiagnosticsHub::analyzerStamp(const std::string& key) const {
  const auto found = analyzerStamps_.find(key);
  return std::max(found == analyzerStamps_.end() ? std::uint64_t{0} : found->second, analyzerCleared_);
}

void DiagnosticsHub::changed() {
  // The caches go before listeners run, so a listener that reads the hub gets the new state.
  forgetOrder();
  notifyListeners();
}

void DiagnosticsHub::forgetOrder() {
  ++revision_;
  // These two go together, as the made pointers can lead into the stores the ordering names. The
  // per-store orders stay, which keeps the next ordering cheap.
  made_.reset();
  ordering_.reset();
}

const DiagnosticsHub::StoreOrder& DiagnosticsHub::storeOrder(analysis::IssueOrigin origin, const std::string& key,
                                                             const HubFileIssues& issues) const {
  // Creates an empty slot on first use and fills it below. The returned reference lives as long as
  // a shared pointer to the order does.
  std::shared_ptr<const StoreOrder>& kept = storeOrders_[{origin, key}];
  if (kept) return *kept;
  auto order = std::make_shared<StoreOrder>();
  for (std::uint32_t position = issues.first(); position < issues.end(); position = issues.next(position)) {
    const HubFileIssues::Facts issue = issues.facts(position);
    order->entries.push_back({static_cast<int>(issue.severity), issue.line, position, 0});
    order->identities.push_back(identityOf(issues, position));
  }
  std::stable_sort(order->entries.begin(), order->entries.end(), hubEntryBefore);
  std::sort(order->identities.begin(), order->identities.end());
  kept = std::move(order);
  return *kept;
}

void DiagnosticsHub::forgetStoreOrder(const std::string& key, std::optional<analysis::IssueOrigin> origin) {
  for (const analysis::IssueOrigin each : kHubPrecedence)
    if (!origin || *origin == each) storeOrders_.erase({each, key});
}

// Sorted by severity, then file (its key's rank), then line; an issue of a later origin with the
// identity of an earlier origin's issue of the same file is left out. Within a file this merges
// the stores' kept orders, so only a replaced store is sorted again.
const DiagnosticsHub::Ordering& DiagnosticsHub::ordering() const {
  if (ordering_) return *ordering_;
  Ordering ordering;
  const std::unordered_map<std::string_view, std::uint32_t> ranks = hubKeyRanks(byOrigin_);
  // Each file's stores in precedence order: the store's index in `ordering.files` and its order.
  std::vector<std::vector<std::pair<std::uint32_t, const StoreOrder*>>> byFile(ranks.size());
  std::map<std::pair<analysis::IssueOrigin, std::string>, std::shared_ptr<const StoreOrder>> used;
  for (analysis::IssueOrigin origin : kHubPrecedence) {
    const auto it = byOrigin_.find(origin);
    if (it == byOrigin_.end()) continue;
    for (const auto& [key, issues] : it->second) {
      const auto store = static_cast<std::uint32_t>(ordering.files.size());
      ordering.files.push_back(&issues);
      const StoreOrder& order = storeOrder(origin, key, issues);
      // Shares ownership of the order, so the raw pointers in `byFile` stay valid when the old map
      // is replaced after this loop.
      used.emplace(std::pair{origin, key}, storeOrders_.at({origin, key}));
      byFile[ranks.at(key)].emplace_back(store, &order);
    }
  }
  // Orders of stores no longer held go.
  storeOrders_ = std::move(used);
  std::vector<std::vector<HubEntry>> merged(byFile.size());
  std::vector<int> severities;
  std::vector<HubEntry> kept;
  for (std::size_t file = 0; file < byFile.size(); ++file) {
    std::vector<HubEntry>& into = merged[file];
    for (std::size_t s = 0; s < byFile[file].size(); ++s) {
      const auto& [store, order] = byFile[file][s];
      kept.clear();
      for (HubEntry entry : order->entries) {
        bool seen = false;
        const std::optional<HubIdentity> identity =
            s == 0 ? std::nullopt : std::optional<HubIdentity>(identityOf(*ordering.files[store], entry.position));
        for (std::size_t earlier = 0; earlier < s && !seen; ++earlier) {
          const std::vector<HubIdentity>& ids = byFile[file][earlier].second->identities;
          seen = std::binary_search(ids.begin(), ids.end(), *identity);
        }
        if (seen) continue;
        entry.store = store;
        kept.push_back(entry);
        if (std::find(severities.begin(), severities.end(), entry.severity) == severities.end())
          severities.push_back(entry.severity);
      }
      if (into.empty()) {
        into.swap(kept);
      } else {
        std::vector<HubEntry> both;
        both.reserve(into.size() + kept.size());
        // On ties the merge takes from the first range, so issues of an earlier origin stay ahead.
        std::merge(into.begin(), into.end(), kept.begin(), kept.end(), std::back_inserter(both), hubEntryBefore);
        into.swap(both);
      }
    }
  }
  std::sort(severities.begin(), severities.end());
  severities.erase(std::unique(severities.begin(), severities.end()), severities.end());
  std::size_t total = 0;
  for (const std::vector<HubEntry>& entries : merged) total += entries.size();
  ordering.issues.reserve(total);
  // One cursor per file. Each merged list is sorted by severity, so the entries of one severity
  // form a run, and taking the runs file by file needs no overall sort. With severities 0, 1 in
  // the first file and 0 in the second, the order is first, second, first.
  std::vector<std::size_t> next(merged.size(), 0);
  for (const int severity : severities) {
    for (std::size_t file = 0; file < merged.size(); ++file) {
      const std::vector<HubEntry>& entries = merged[file];
      std::size_t& at = next[file];
      for (; at < entries.size() && entries[at].severity == severity; ++at) {
        ordering.issues.push_back({entries[at].store, entries[at].position});
        if (severity == static_cast<int>(analysis::DiagnosticSeverity::error)) ++ordering.errors;
        if (severity == static_cast<int>(analysis::DiagnosticSeverity::warning)) ++ordering.warnings;
      }
    }
  }
  ordering_ = std::move(ordering);
  return *ordering_;
}

const std::vector<const analysis::TovikIssue*>& DiagnosticsHub::ordered() const {
  // The returned reference and its pointers hold only until the ordering is next forgotten, so a
  // caller must not keep them across a change to the hub.
  if (made_) return made_->pointers;
  const Ordering& order = ordering();
  MadeIssues made;
  std::size_t toMake = 0;
  // Issues that the store already holds are pointed at directly. Only the others are counted here
  // and made below.
  for (const Ordering::Place& place : order.issues)
    if (order.files[place.file]->stored(place.position) == nullptr) ++toMake;
  // Sized once, so the pointers into it stay put.
  made.made.reserve(toMake);
  made.pointers.reserve(order.issues.size());
  for (const Ordering::Place& place : order.issues) {
    const HubFileIssues& file = *order.files[place.file];
    const analysis::TovikIssue* issue = file.stored(place.position);
    if (issue == nullptr) issue = &made.made.emplace_back(file.issue(place.position));
    made.pointers.push_back(issue);
  }
  made_ = std::move(made);
  return made_->pointers;
}

std::vector<analysis::TovikIssue> DiagnosticsHub::all() const {
  std::vector<analysis::TovikIssue> issues;
  issues.reserve(issueCount());
  forEachOrdered([&](const analysis::TovikIssue& issue) { issues.push_back(issue); });
  return issues;
}

std::vector<analysis::TovikIssue> DiagnosticsHub::first(std::size_t count) const {
  std::vector<analysis::TovikIssue> issues;
  // Uses the full list when it exists. Otherwise it makes no more than `count` issues and leaves
  // the full list unmade, which keeps a short look at a large hub cheap.
  if (made_) {
    for (std::size_t i = 0; i < made_->pointers.size() && i < count; ++i)
      issues.push_back(*made_->pointers[i]);
    return issues;
  }
  const Ordering& order = ordering();
  for (std::size_t i = 0; i < order.issues.size() && i < count; ++i) {
    const Ordering::Place& place = order.issues[i];
    const HubFileIssues& file = *order.files[place.file];
    const analysis::TovikIssue* stored = file.stored(place.position);
    issues.push_back(stored ? *stored : file.issue(place.position));
  }
  return issues;
}

std::vector<analysis::TovikIssue> DiagnosticsHub::forFile(const std::string& key) const {
  std::vector<analysis::TovikIssue> issues;
  const Ordering& order = ordering();
  for (const Ordering::Place& place : order.issues) {
    const HubFileIssues& file = *order.files[place.file];
    // The key is checked on the facts, so a full issue is made only for a match. The result keeps
    // the hub's order and lacks the repeats dropped there.
    if (file.facts(place.position).key == key) issues.push_back(file.issue(place.position));
  }
  return issues;
}

std::vector<analysis::TovikIssue> DiagnosticsHub::forFile(const std::string& key,
                                                          analysis::IssueOrigin without) const {
  std::vector<analysis::TovikIssue> issues;
  const Ordering& order = ordering();
  // Every finding read from an analysis is the analyzer's: without that origin, such a store
  // (a large document's tens of thousands) is passed over unread.
  std::vector<bool> passedOver(order.files.size(), false);
  if (without == analysis::IssueOrigin::analyzer)
    for (std::size_t store = 0; store < order.files.size(); ++store)
      passedOver[store] = order.files[store]->readsFindings();
  for (const Ordering::Place& place : order.issues) {
    if (passedOver[place.file]) continue;
    const HubFileIssues& file = *order.files[place.file];
    const HubFileIssues::Facts facts = file.facts(place.position);
    // The origin is left out after repeats were dropped, so an issue hidden by an analyzer twin
    // stays hidden even when the analyzer is the origin left out.
    if (facts.origin != without && facts.key == key) issues.push_back(file.issue(place.position));
  }
  return issues;
}

// Counts come from the ordering, so repeats across origins count once, and the first call after a
// change pays for building it.
std::size_t DiagnosticsHub::issueCount() const { return ordering().issues.size(); }

int DiagnosticsHub::errorCount() const { return ordering().errors; }

int DiagnosticsHub::warningCount() const { return ordering().warnings; }

}  // namespace tovik::editor
