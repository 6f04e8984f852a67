/*
 * Turns each setting's enum member into the string used as its table key and in error messages.
 */
#include "app/build_settings/table_keys.h"

namespace tovik::app {

std::string nameOf(TableKeys key) {
  switch (key) {
    case TableKeys::platformApiUrl:
      return "platformApiUrl";
    case TableKeys::buildPrivateKey:
      return "buildPrivateKey";
    case TableKeys::contentBaseUrl:
      return "contentBaseUrl";
    case TableKeys::version:
      return "version";
    case TableKeys::serverUrl:
      return "serverUrl";
    case TableKeys::buildNumber:
      return "buildNumber";
    case TableKeys::storeManifestsBaseUrl:
      return "storeManifestsBaseUrl";
    case TableKeys::aiProxyUrl:
      return "aiProxyUrl";
    case TableKeys::deepSeekApiUrl:
      return "deepSeekApiUrl";
    case TableKeys::deepSeekDocsUrl:
      // Breaks out to the final return, so the function ends in a value without a default label; a
      // new member needs its own case.
      break;
  }
  return "deepSeekDocsUrl";
}

}  // namespace tovik::app
