/*
 * Gives each self-update status a fixed lowercase word, and answers "idle" for a value that is
 * none of the enum's names.
 */
#include "app/update/app_update_status.h"

namespace tovik::app::update {

const char* nameOf(AppUpdateStatus status) {
  switch (status) {
    case AppUpdateStatus::idle:
      return "idle";
    case AppUpdateStatus::checking:
      return "checking";
    case AppUpdateStatus::downloading:
      return "downloading";
    case AppUpdateStatus::ready:
      return "ready";
    case AppUpdateStatus::failed:
      return "failed";
  }
  return "idle";
}

}  // namespace tovik::app::update
