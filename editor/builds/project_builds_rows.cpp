/*
 * Turns the state of a builds session into the 32 values that the builds document shows. It works
 * in two steps: projectBuildsFactsOf copies what the session, its controller and the optional sync
 * callbacks report into one ProjectBuildsFacts, and projectBuildsValues builds the values from
 * that snapshot without going back to the session. The helpers in between make the row maps, whose
 * action strings carry a task id, revision or name behind a "builds:" prefix. The configuration
 * filter narrows the selected builds and each configuration's artifact, while the revision list
 * and the building state look at the unfiltered builds.
 */
#include "editor/builds/project_builds_rows.h"

#include <algorithm>
#include <ctime>

#include "editor/services/project_builds_session.h"
#include "fmt/format.h"
#include "platform/client/account_model/builds_controller.h"
#include "project/domains/project_domain.h"

namespace tovik::editor {
namespace {

using language::TovikList;
using language::TovikMap;
using language::TovikValue;
using platform::ProjectBuild;
using platform::ProjectBuildStatus;

bool unfinished(const ProjectBuild& build) {
  return build.status == ProjectBuildStatus::queued || build.status == ProjectBuildStatus::running;
}

// A build without a revision gives the empty string, which then serves as its group key in itemsOf
// and as the text compared with the selected revision.
std::string revisionTextOf(const ProjectBuild& build) {
  return build.revision ? std::to_string(*build.revision) : std::string();
}

std::vector<ProjectBuild> visibleOf(const ProjectBuildsFacts& facts) {
  std::vector<ProjectBuild> shown;
  // The order of facts.builds is kept, and configurationRowsOf relies on it when it takes the
  // first matching build.
  for (const ProjectBuild& build : facts.builds)
    if (!facts.filter || build.configurationName == *facts.filter) shown.push_back(build);
  return shown;
}

const BuildDownloadFacts* downloadOf(const ProjectBuildsFacts& facts, const std::string& taskId) {
  // The pointer aims into facts.downloads, so it holds only while the facts live and the map is
  // not changed.
  const auto found = facts.downloads.find(taskId);
  return found == facts.downloads.end() ? nullptr : &found->second;
}

std::string errorTextOf(const ProjectBuild& build) {
  // A superseded takedown shows no error text, even when a message is present; addTaskKeys reports
  // that case through supersededTakedown instead.
  if (build.errorCode == "unpublish_superseded") return "";
  std::string text;
  // Missing and empty parts are skipped, so the dash stands only between two real parts: code "E1"
  // with message "no disk" gives "E1 — no disk", the message alone gives "no disk".
  for (const std::optional<std::string>& part : {build.errorCode, build.errorMessage}) {
    if (!part || part->empty()) continue;
    if (!text.empty()) text += " — ";
    text += *part;
  }
  return text;
}

std::string resultKindOf(const ProjectBuild& build) {
  // The artifact is tested before the status, so a build that has one is "artifact" whatever its
  // status. Only a succeeded build without one counts as published.
  if (build.hasArtifact()) return "artifact";
  if (build.status != ProjectBuildStatus::succeeded) return "none";
  return build.target == "app_content" ? "contentPublished" : "published";
}

std::string timeTextOf(const std::optional<platform::WallTime>& time) {
  return time ? buildLocalTimeText(*time) : std::string();
}

void addTaskKeys(TovikMap& row, const ProjectBuild& build, const ProjectBuildsFacts& facts,
                 const std::map<std::string, std::string>& kinds) {
  const BuildDownloadFacts* download = downloadOf(facts, build.taskId);
  const auto kind = kinds.find(build.configurationName);
  row.set("taskId", build.taskId);
  row.set("statusName", platform::projectBuildStatusName(build.status));
  row.set("isContent", build.target == "app_content");
  row.set("configurationName", build.configurationName);
  row.set("target", build.target);
  row.set("artifact", kind == kinds.end() ? std::string() : kind->second);
  row.set("revision", revisionTextOf(build));
  row.set("finishedAt", timeTextOf(build.finishedAt));
  row.set("startedAt", timeTextOf(build.startedAt));
  // An unfinished build is measured up to facts.now, so its duration grows with each new snapshot.
  // Without a start time the text is empty.
  row.set("duration", buildSpanText(build.startedAt, build.finishedAt ? build.finishedAt : facts.now));
  row.set("queued", buildSpanText(build.createdAt, build.startedAt));
  row.set("isRunning", build.status == ProjectBuildStatus::running);
  row.set("error", errorTextOf(build));
  row.set("supersededTakedown", build.errorCode == "unpublish_superseded");
  row.set("resultKind", resultKindOf(build));
  row.set("downloadAction", build.hasArtifact() ? "builds:download:" + build.taskId : std::string());
  // Here -1 means that there is no percentage: no download, a failed one, or one without a
  // percent. A download that has just begun gives 0, so the two cases stay apart.
  row.set("downloadPercent", download && !download->failed && download->percent ? *download->percent : -1);
  row.set("downloadFailed", download && download->failed);
  row.set("revealAction", download && download->savedPath ? "builds:reveal:" + build.taskId : std::string());
}

std::shared_ptr<TovikMap> taskRecord(const ProjectBuild& build, const ProjectBuildsFacts& facts,
                                     const std::map<std::string, std::string>& kinds, bool withIsTask) {
  auto row = std::make_shared<TovikMap>();
  // Only the rows that itemsOf mixes with revision headers need this key to be told apart; the
  // selected list holds nothing but tasks and goes without it.
  if (withIsTask) row->set("isTask", true);
  addTaskKeys(*row, build, facts, kinds);
  return row;
}

const char* worstStatusOf(const std::vector<const ProjectBuild*>& group) {
  const auto any = [&](ProjectBuildStatus status) {
    return std::any_of(group.begin(), group.end(),
                       [&](const ProjectBuild* build) { return build->status == status; });
  };
  // The order of these tests is the ranking: a group with a succeeded, a queued and a running
  // build gives "running", and one failed build outweighs them all.
  if (any(ProjectBuildStatus::failed)) return "failed";
  if (any(ProjectBuildStatus::running)) return "running";
  if (any(ProjectBuildStatus::queued)) return "queued";
  return "succeeded";
}

std::shared_ptr<TovikList> itemsOf(const ProjectBuildsFacts& facts,
                                   const std::map<std::string, std::string>& kinds) {
  // A vector of pairs keeps the groups in the order in which their revisions first appear. A map
  // keyed by the text would sort them, with "10" before "9".
  std::vector<std::pair<std::string, std::vector<const ProjectBuild*>>> groups;
  for (const ProjectBuild& build : facts.builds) {
    const std::string revision = revisionTextOf(build);
    auto group =
        std::find_if(groups.begin(), groups.end(), [&](const auto& each) { return each.first == revision; });
    // Inserting may move the vector's storage, so the iterator to go on with is the one insert
    // returns.
    if (group == groups.end()) group = groups.insert(groups.end(), {revision, {}});
    group->second.push_back(&build);
  }
  auto items = std::make_shared<TovikList>();
  for (const auto& [revision, members] : groups) {
    // An empty optional equals no string, so without a selection no group is open, not even the
    // one whose revision text is empty.
    const bool expanded = facts.selectedRevision == revision;
    auto row = std::make_shared<TovikMap>();
    row->set("isTask", false);
    row->set("revision", revision);
    row->set("count", static_cast<std::int64_t>(members.size()));
    row->set("statusName", worstStatusOf(members));
    row->set("isExpanded", expanded);
    row->set("toggleAction", "builds:revision:" + revision);
    items->items.emplace_back(row);
    // The tasks of the open group follow its header directly. With two builds of revision 7 and
    // three of revision 6, selecting 7 gives four items: header 7, its two tasks, header 6. The
    // published item count is this total, not the number of groups.
    if (expanded)
      for (const ProjectBuild* build : members)
        items->items.emplace_back(taskRecord(*build, facts, kinds, true));
  }
  return items;
}

std::string readinessNameOf(const std::optional<platform::ProjectBuildReadiness>& readiness) {
  return ProjectBuildsSession::stateNameOf(readiness);
}

bool isBuilding(const ProjectBuildsFacts& facts, const std::string& configuration) {
  // This reads facts.builds rather than the filtered builds, so a filter on one configuration does
  // not hide that another is building.
  return std::any_of(facts.builds.begin(), facts.builds.end(), [&](const ProjectBuild& build) {
    return build.configurationName == configuration && unfinished(build);
  });
}

std::shared_ptr<TovikList> configurationRowsOf(const ProjectBuildsFacts& facts,
                                               const std::vector<ProjectBuild>& visible) {
  auto rows = std::make_shared<TovikList>();
  for (const project::BuildConfiguration& configuration : facts.configurations) {
    const std::string& name = configuration.name;
    const ProjectBuild* latest = nullptr;
    // The first match in list order wins, among the builds that the filter lets through. With a
    // filter on one configuration, the others find no artifact here and their task and download
    // fields stay empty.
    for (const ProjectBuild& build : visible)
      if (build.configurationName == name && build.hasArtifact()) {
        latest = &build;
        break;
      }
    // A download is looked up only when there is a latest build, so the reveal action below may
    // use latest once it has tested download.
    const BuildDownloadFacts* download = latest ? downloadOf(facts, latest->taskId) : nullptr;
    const auto readiness = facts.readiness.find(name);
    auto row = std::make_shared<TovikMap>();
    row->set("name", name);
    row->set("target", configuration.target);
    row->set("artifact", buildArtifactKindOf(configuration));
    row->set("isCurrent", std::find(facts.chosen.begin(), facts.chosen.end(), name) != facts.chosen.end());
    row->set("selectAction", "builds:configuration:" + name);
    // A queued or running build takes precedence over the recorded readiness. A configuration
    // without a readiness entry hands an empty optional to stateNameOf, which chooses the name.
    row->set("stateName", isBuilding(facts, name) ? std::string("building")
                                                  : readinessNameOf(readiness == facts.readiness.end()
                                                                        ? std::nullopt
                                                                        : std::optional(readiness->second)));
    row->set("taskId", latest ? latest->taskId : std::string());
    row->set("artifactRevision", latest ? revisionTextOf(*latest) : std::string());
    row->set("downloadAction", latest ? "builds:download:" + latest->taskId : std::string());
    row->set("downloadPercent", download && !download->failed && download->percent ? *download->percent : -1);
    row->set("downloadFailed", download && download->failed);
    row->set("revealAction",
             download && download->savedPath ? "builds:reveal:" + latest->taskId : std::string());
    row->set("isFilter", facts.filter == name);
    row->set("filterAction", "builds:filter:" + name);
    rows->items.emplace_back(row);
  }
  return rows;
}

std::shared_ptr<TovikList> checkRowsOf(const ProjectBuildsFacts& facts) {
  auto rows = std::make_shared<TovikList>();
  for (const PrePublishCheck& check : facts.checklist.checks()) {
    auto row = std::make_shared<TovikMap>();
    row->set("id", check.id);
    row->set("title", check.title);
    row->set("detail", check.detail);
    row->set("isWarning", true);
    row->set("needsConsent", check.needsConsent);
    row->set("consented", facts.checklist.isConsented(check));
    row->set("toggleAction", "builds:consent:" + check.id);
    rows->items.emplace_back(row);
  }
  return rows;
}

std::shared_ptr<TovikList> dnsRowsOf(const ProjectBuildsFacts& facts) {
  auto rows = std::make_shared<TovikList>();
  // An empty owner id is treated like a missing one. The records are made with the owner id, so
  // without it the list stays empty.
  const std::optional<std::string> owner =
      facts.ownerUserId && !facts.ownerUserId->empty() ? facts.ownerUserId : std::nullopt;
  if (!owner) return rows;
  for (const std::string& domain : facts.domains) {
    // Only the first record of a domain carries the domain, verified and checking values. A domain
    // with three records gives three rows and shows its name once.
    bool first = true;
    for (const project::DomainRecord& record : project::domainSetupFor(domain, owner)) {
      // A missing set and an empty set differ: without a set each domain is "unknown", while with
      // an empty one each is "no".
      const char* verified = !facts.servedDomains                 ? "unknown"
                             : facts.servedDomains->count(domain) ? "yes"
                                                                  : "no";
      auto row = std::make_shared<TovikMap>();
      row->set("domain", first ? domain : std::string());
      row->set("verified", first ? verified : "");
      row->set("checking", first && facts.checking);
      row->set("type", record.type);
      row->set("name", record.name);
      row->set("shortName", record.shortName.value_or(""));
      row->set("value", record.value);
      rows->items.emplace_back(row);
      first = false;
    }
  }
  return rows;
}

std::string joined(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

}  // namespace

std::string buildArtifactKindOf(const project::BuildConfiguration& configuration) {
  if (configuration.artifact) return *configuration.artifact;
  const std::string& target = configuration.target;
  if (target == "android") return "apk";
  if (target == "ios") return "ipa";
  if (target == "macos") return "dmg";
  if (target == "web") return "site";
  // A target outside the list above is its own kind: "linux" without an artifact setting gives
  // "linux".
  return target;
}

std::string buildSpanText(const std::optional<platform::WallTime>& from,
                          const std::optional<platform::WallTime>& to) {
  if (!from || !to || *to < *from) return "";
  // Fractions of a second are dropped. 3599 seconds are 59 minutes and give "59:59"; 3725 seconds
  // are 62 minutes, so the hour form gives "1:02:05".
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(*to - *from).count();
  const auto minutes = seconds / 60;
  if (minutes < 60) return fmt::format("{}:{:02}", minutes, seconds % 60);
  return fmt::format("{}:{:02}:{:02}", minutes / 60, minutes % 60, seconds % 60);
}

std::string buildLocalTimeText(platform::WallTime time) {
  const std::time_t seconds = platform::WallClock::to_time_t(time);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The tm structure counts years from 1900 and months from 0, hence the two additions.
  return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}", local.tm_year + 1900, local.tm_mon + 1,
                     local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
}

std::string buildListStateOf(const ProjectBuildsFacts& facts) {
  // The first condition that holds wins. A reload with builds at hand is not "loading", so the
  // list can stay in view, but a failure outranks the builds: failed with three builds still gives
  // "failed".
  if (!facts.linked) return "needsLink";
  if (facts.loading && facts.builds.empty()) return "loading";
  if (facts.failed) return "failed";
  if (facts.unavailable) return "unavailable";
  return facts.builds.empty() ? "empty" : "ready";
}

ProjectBuildsFacts projectBuildsFactsOf(const ProjectBuildsSession& session, platform::WallTime now) {
  const platform::BuildsController& controller = session.controller();
  const PlatformProjectBuildsSync& sync = session.sync();
  ProjectBuildsFacts facts;
  facts.access = controller.access();
  facts.publicationLimit = controller.publicationLimit();
  facts.publicationsUsed = controller.publicationsUsed();
  facts.linked = session.isLinked();
  facts.maximized = session.maximized();
  facts.loading = controller.loading();
  facts.busy = controller.busy();
  facts.failed = controller.error() != nullptr;
  facts.unavailable = controller.historyUnavailable();
  facts.checking = session.checking();
  facts.canPublishContent = controller.canPublishContent();
  // The callbacks in sync may be unset, so each is tested before it is called; an unset one leaves
  // the default of its fact in place.
  facts.canAddStoreConfiguration = sync.canAddStoreConfiguration && sync.canAddStoreConfiguration();
  facts.builds = controller.builds();
  // Without a manifest the configurations and domains stay empty, and the document then gets
  // neither configuration rows nor DNS rows.
  if (const std::optional<project::ProjectManifest> manifest =
          sync.manifest ? sync.manifest() : std::nullopt) {
    facts.configurations = manifest->configurations;
    facts.domains = manifest->domains;
  }
  facts.chosen = session.chosen();
  facts.filter = session.filter();
  facts.selectedRevision = session.selectedRevision();
  facts.storeConfigurationAdded = session.storeConfigurationAdded();
  facts.actionError = session.actionError();
  facts.readiness = session.readinessByName();
  facts.overall = session.readiness();
  facts.checklist = session.checklist();
  if (sync.servedDomains) facts.servedDomains = sync.servedDomains();
  if (sync.ownerUserId) facts.ownerUserId = sync.ownerUserId();
  // Each build gets an entry, even one that was never downloaded. Finding an entry therefore says
  // nothing by itself, and readers must look at its percent, failed and savedPath.
  for (const ProjectBuild& build : facts.builds)
    facts.downloads[build.taskId] = {session.percentFor(build.taskId),
                                     session.downloadFailedFor(build.taskId),
                                     session.savedPathOf(build.taskId)};
  facts.now = now;
  return facts;
}

ProjectBuildsValues projectBuildsValues(const ProjectBuildsFacts& facts) {
  std::map<std::string, std::string> kinds;
  // When two configurations share a name, emplace keeps the kind of the first.
  for (const project::BuildConfiguration& configuration : facts.configurations)
    kinds.emplace(configuration.name, buildArtifactKindOf(configuration));
  const std::vector<ProjectBuild> visible = visibleOf(facts);
  const bool paying = facts.access == platform::BuildsAccess::subscriptionRequired ||
                      facts.access == platform::BuildsAccess::publicationLimitReached;
  auto window = std::make_shared<TovikMap>();
  window->set("maximized", facts.maximized);
  window->set("toggleAction", "builds:window");
  window->set("closeAction", "builds:close");
  std::shared_ptr<TovikList> items = itemsOf(facts, kinds);
  auto selected = std::make_shared<TovikList>();
  // Unlike itemsOf, this goes through the filtered builds, so with a filter set the selected list
  // can be shorter than the open group, or empty.
  if (facts.selectedRevision)
    for (const ProjectBuild& build : visible)
      if (revisionTextOf(build) == *facts.selectedRevision)
        selected->items.emplace_back(taskRecord(build, facts, kinds, false));
  // One unfinished build among the chosen configurations is enough to publish "building" in place
  // of the overall readiness.
  const bool building = std::any_of(facts.chosen.begin(), facts.chosen.end(),
                                    [&](const std::string& name) { return isBuilding(facts, name); });
  const std::optional<ProjectBuild> readinessBuild = facts.overall ? facts.overall->build : std::nullopt;
  std::shared_ptr<TovikList> checks = checkRowsOf(facts);
  std::shared_ptr<TovikList> dns = dnsRowsOf(facts);
  // Position alone ties a value to its output, so an insertion, removal or swap here must be
  // matched in ProjectBuildsDataBuilder::kOutputs and, if the count changes, in the array size.
  return {TovikValue(platform::buildsAccessName(facts.access)),
          TovikValue(facts.publicationLimit),
          TovikValue(facts.publicationsUsed),
          TovikValue(paying ? "builds:pay" : ""),
          TovikValue(facts.linked),
          TovikValue(window),
          TovikValue(facts.loading),
          TovikValue(facts.busy),
          TovikValue(buildListStateOf(facts)),
          TovikValue(items),
          TovikValue(static_cast<std::int64_t>(items->items.size())),
          TovikValue(facts.selectedRevision.value_or("")),
          TovikValue(static_cast<std::int64_t>(selected->items.size())),
          TovikValue(selected),
          TovikValue(configurationRowsOf(facts, visible)),
          TovikValue(static_cast<std::int64_t>(facts.configurations.size())),
          TovikValue(joined(facts.chosen)),
          TovikValue(facts.filter.has_value()),
          TovikValue(building ? std::string("building") : readinessNameOf(facts.overall)),
          TovikValue(facts.overall ? facts.overall->revisionLabel.value_or("") : std::string()),
          TovikValue(facts.overall ? facts.overall->attempts : 0),
          TovikValue(readinessBuild ? readinessBuild->taskId : std::string()),
          TovikValue(readinessBuild && readinessBuild->hasArtifact()),
          TovikValue(checks),
          TovikValue(static_cast<std::int64_t>(checks->items.size())),
          TovikValue(dns),
          TovikValue(static_cast<std::int64_t>(dns->items.size())),
          TovikValue(facts.checklist.canPublish()),
          TovikValue(facts.canPublishContent),
          TovikValue(facts.canAddStoreConfiguration),
          TovikValue(facts.storeConfigurationAdded.value_or("")),
          TovikValue(facts.actionError.value_or(""))};
}

}  // namespace tovik::editor
