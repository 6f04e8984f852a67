/*
 * Builds the list of warnings shown before publishing and tracks which of them the user accepted.
 * Inspections are functions that look at a PrePublishContext and return a check or nothing; from()
 * runs them in order. A checklist is changed by making a new one: withConsent records an answer,
 * and replacing carries answers over to a fresh set of checks by id. Publishing is possible once
 * awaiting() is empty.
 */
#include "editor/services/pre_publish_checklist.h"

#include <algorithm>

#include "editor_ui/l10n/editor_localizations.h"

namespace tovik::editor {
namespace {

constexpr std::size_t kServedDomainCap = 5;

std::string joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}

}  // namespace

// The result starts without consents. To keep earlier answers, pass its checks() to replacing() on
// the old checklist.
PrePublishChecklist PrePublishChecklist::from(const PrePublishContext& context,
                                              const std::vector<PrePublishInspection>& inspections) {
  PrePublishChecklist checklist;
  for (const PrePublishInspection& inspect : inspections)
    if (std::optional<PrePublishCheck> check = inspect(context))
      checklist.checks_.push_back(std::move(*check));
  return checklist;
}

// A consent whose id is missing from the new checks is dropped, so a warning that goes away and
// later returns has to be accepted again.
PrePublishChecklist PrePublishChecklist::replacing(std::vector<PrePublishCheck> checks) const {
  PrePublishChecklist next;
  next.checks_ = std::move(checks);
  for (const PrePublishCheck& check : next.checks_)
    if (consents_.count(check.id)) next.consents_.insert(check.id);
  return next;
}

// The id is not compared with the current checks; an id that matches none has no effect on
// awaiting().
PrePublishChecklist PrePublishChecklist::withConsent(const std::string& id, bool consented) const {
  PrePublishChecklist next = *this;
  if (consented)
    next.consents_.insert(id);
  else
    next.consents_.erase(id);
  return next;
}

std::vector<PrePublishCheck> PrePublishChecklist::awaiting() const {
  std::vector<PrePublishCheck> waiting;
  for (const PrePublishCheck& check : checks_)
    if (!isConsented(check)) waiting.push_back(check);
  return waiting;
}

PrePublishInspection runtimeRiseInspection(
    std::function<std::string(std::int64_t version)> title,
    std::function<std::string(std::int64_t version, const std::string& causes)> detail) {
  return [title, detail](const PrePublishContext& context) -> std::optional<PrePublishCheck> {
    // The dereference below relies on a stamp that rose having a minRuntime.
    if (!context.stamp || !context.stamp->rose()) return std::nullopt;
    const std::int64_t version = *context.stamp->requirement.minRuntime;
    std::vector<std::string> causes;
    for (const analysis::RuntimeCause& cause : context.stamp->requirement.decisive())
      causes.push_back(cause.what + " (" + std::string(analysis::runtimeCauseKindName(cause.kind)) + ")");
    // The id holds the version but not the causes. A consent to "runtime-rise:7" therefore
    // survives a change of causes and ends when the version becomes 8.
    return PrePublishCheck{"runtime-rise:" + std::to_string(version), title(version),
                           detail(version, joined(causes))};
  };
}

PrePublishInspection domainsInspection(
    std::function<std::string()> withoutSiteTitle,
    std::function<std::string(const std::string& domains)> withoutSiteDetail,
    std::function<std::string(std::int64_t count, std::int64_t cap)> overCapTitle,
    std::function<std::string(const std::string& ignored)> overCapDetail) {
  // Captures by value, since the returned inspection runs after this function and its parameters
  // are gone.
  return [=](const PrePublishContext& context) -> std::optional<PrePublishCheck> {
    if (!context.manifest || context.manifest->domains.empty()) return std::nullopt;
    const std::vector<std::string>& domains = context.manifest->domains;
    const bool buildsASite = std::any_of(
        context.manifest->configurations.begin(), context.manifest->configurations.end(),
        [](const project::BuildConfiguration& configuration) { return configuration.kind == "website"; });
    if (!buildsASite) {
      const std::string listed = joined(domains);
      // The id lists the domains in manifest order, so adding, removing or reordering one asks for
      // consent again.
      return PrePublishCheck{"domains-without-a-site:" + listed, withoutSiteTitle(),
                             withoutSiteDetail(listed)};
    }
    if (domains.size() <= kServedDomainCap) return std::nullopt;
    // The size check above keeps this iterator in range. With seven domains, the sixth and seventh
    // are listed as ignored and also form the id, while the title receives 7 and 5.
    const std::string ignored =
        joined(std::vector<std::string>(domains.begin() + kServedDomainCap, domains.end()));
    return PrePublishCheck{"domains-over-cap:" + ignored,
                           overCapTitle(static_cast<std::int64_t>(domains.size()), kServedDomainCap),
                           overCapDetail(ignored)};
  };
}

std::vector<PrePublishInspection> prePublishInspections(
    std::shared_ptr<const editor_ui::EditorLocalizations> localizations) {
  // The lambdas below each hold a share of the texts, which keeps them alive as long as the
  // inspections.
  const std::shared_ptr<const editor_ui::EditorLocalizations> texts = std::move(localizations);
  return {
      runtimeRiseInspection(
          [texts](std::int64_t) { return texts->prePublishRuntimeRiseTitle(); },
          [texts](std::int64_t version, const std::string& causes) {
            return texts->prePublishRuntimeRiseDetail(std::to_string(version), causes);
          }),
      domainsInspection(
          [texts] { return texts->prePublishDomainsWithoutSiteTitle(); },
          [texts](const std::string& domains) { return texts->prePublishDomainsWithoutSiteDetail(domains); },
          [texts](std::int64_t count, std::int64_t cap) {
            return texts->prePublishDomainsOverCapTitle(count, cap);
          },
          [texts](const std::string& ignored) { return texts->prePublishDomainsOverCapDetail(ignored); }),
  };
}

}  // namespace tovik::editor
