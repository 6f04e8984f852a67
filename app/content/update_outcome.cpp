/*
 * Maps each update outcome to a fixed text spelled like its enumerator.
 */
#include "app/content/update_outcome.h"

namespace tovik::app {

const char* nameOf(UpdateOutcome outcome) {
  // With no default case, compilers can warn when an enumerator is left out.
  switch (outcome) {
    case UpdateOutcome::installed: return "installed";
    case UpdateOutcome::upToDate: return "upToDate";
    case UpdateOutcome::unavailable: return "unavailable";
    case UpdateOutcome::refused: return "refused";
    case UpdateOutcome::needsAppUpdate: return "needsAppUpdate";
    case UpdateOutcome::stillRunning: return "stillRunning";
  }
  return "unavailable";
}

}  // namespace tovik::app
