/*
 * Gives each project list state its text, with "localOnly" as the answer for a value outside the
 * enumerators.
 */
#include "platform/client/account_model/project_list_item.h"

namespace tovik::platform {

const char* projectListItemStateName(ProjectListItemState state) {
  switch (state) {
    case ProjectListItemState::localOnly:
      return "localOnly";
    case ProjectListItemState::cloudOnly:
      return "cloudOnly";
    case ProjectListItemState::downloaded:
      return "downloaded";
  }
  return "localOnly";
}

}  // namespace tovik::platform
