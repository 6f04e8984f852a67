/*
 * Names publication states and builds the file name for a downloaded package from its slug,
 * revision, package kind and target.
 */
#include "platform/client/account_model/publication_records.h"

namespace tovik::platform {

const char* publicationStateName(PublicationState state) {
  switch (state) {
    case PublicationState::published: return "published";
    case PublicationState::unpublishing: return "unpublishing";
    case PublicationState::unpublished: break;
  }
  return "unpublished";
}

std::string artifactFileName(std::optional<std::int64_t> revision, const std::string& projectSlug,
                             const std::string& target, const std::optional<std::string>& artifact) {
  // With slug "shop", revision 12, target "android" and artifact "aab" the result is
  // "shop.rev12.aab"; without the artifact it ends in ".apk".
  std::string name = projectSlug.empty() ? "artifact" : projectSlug;
  if (revision) name += ".rev" + std::to_string(*revision);
  std::string extension;
  // A recognised package kind wins over the target; other text here is ignored and the target
  // decides.
  if (artifact && (*artifact == "apk" || *artifact == "aab" || *artifact == "ipa")) {
    extension = *artifact;
  } else if (target == "ios") {
    extension = "ipa";
  } else if (target == "android") {
    extension = "apk";
  } else if (target == "aab") {
    extension = "aab";
  } else if (target == "macos" || target == "windows" || target == "linux") {
    extension = "zip";
  } else if (target == "tizen") {
    extension = "tpk";
  }
  // Unmatched targets leave the extension empty, and the name then ends without a dot.
  if (!extension.empty()) name += "." + extension;
  return name;
}

}  // namespace tovik::platform
