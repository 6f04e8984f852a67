/*
 * Writes the status as one line of text, with "-" for most absent values and "seed" for an absent
 * revision; the rejected set appears only as its size.
 */
#include "app/content/content_status.h"

namespace tovik::app {

std::string ContentStatus::toString() const {
  std::string text = "ContentStatus(project: " + project.value_or("-") + ", revision: " + revision.value_or("seed");
  if (revisionNumber) text += " (v" + std::to_string(*revisionNumber) + ")";
  text += ", previous: " + previous.value_or("-");
  text += ", rejected: " + std::to_string(rejected.size());
  text += ", failedStarts: " + std::to_string(failedStarts);
  text += ", lastCheck: " + lastCheck.value_or("-") + ")";
  return text;
}

}  // namespace tovik::app
