/*
 * Collects the running build's details into one value, read anew on each call.
 */
#include "editor/services/app_update/editor_build_info.h"

#include "app/content/app_content_source.h"
#include "app/content/app_update_source.h"
#include "app/content/dev_content_source.h"
#include "app/update/running_build.h"
#include "editor/services/app_update/app_update_wiring.h"

namespace tovik::editor {

EditorBuildInfo EditorBuildInfo::read() {
  EditorBuildInfo info;
  info.channel = AppUpdateWiring::updateChannel();
  if (const std::optional<std::int64_t> build = app::update::runningBuildNumber())
    info.build = std::to_string(*build);
  info.devCheckout = app::DevContentSource::enabled();
  if (!info.devCheckout) {
    // There may be no update source, in which case the revision stays empty. A development
    // checkout skips the question, so an installed revision is not reported for an interface read
    // from elsewhere.
    if (const std::shared_ptr<app::AppUpdateSource> source = app::AppContentSource::updateSource())
      info.revision = source->status().revision;
  }
  return info;
}

}  // namespace tovik::editor
