#include "native/guesthost/bridge/bridge_port_argument.h"

namespace tovik::guesthost {

std::optional<uint16_t> bridgePortFromCommandLine(std::u16string_view commandLine) {
  static constexpr std::u16string_view kFlag = u"--bridge-port=";
  const size_t at = commandLine.find(kFlag);
  if (at == std::u16string_view::npos) return std::nullopt;
  size_t i = at + kFlag.size();
  while (i < commandLine.size() && (commandLine[i] == u' ' || (commandLine[i] >= u'\t' && commandLine[i] <= u'\r'))) {
    ++i;
  }
  uint32_t value = 0;
  for (; i < commandLine.size() && commandLine[i] >= u'0' && commandLine[i] <= u'9'; ++i) {
    value = value * 10 + uint32_t(commandLine[i] - u'0');
    if (value > 65535) return std::nullopt;
  }
  if (value < 1) return std::nullopt;
  return uint16_t(value);
}

}  // namespace tovik::guesthost
