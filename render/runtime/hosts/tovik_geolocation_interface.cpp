/*
 * Turns a geolocation status into its text; unavailable leaves the switch by break, so the last
 * return also answers a value outside the four enumerators.
 */
#include "render/runtime/hosts/tovik_geolocation_interface.h"

namespace tovik::render {

std::string toString(TovikGeoStatus status) {
  switch (status) {
    case TovikGeoStatus::granted:
      return "TovikGeoStatus.granted";
    case TovikGeoStatus::denied:
      return "TovikGeoStatus.denied";
    case TovikGeoStatus::deniedForever:
      return "TovikGeoStatus.deniedForever";
    case TovikGeoStatus::unavailable:
      break;
  }
  return "TovikGeoStatus.unavailable";
}

}  // namespace tovik::render
