#pragma once

#include <memory>

#include "quillon/services/texture_registrar.h"
#include "quillon/services/binary_messenger.h"

namespace quillon {

// What a native plug-in is given: the plug-in end of the messenger and the texture registrar.
class PluginRegistrar {
 public:
  PluginRegistrar(std::shared_ptr<BinaryMessenger> messenger, TextureRegistrar& textures)
      : messenger_(std::move(messenger)), textures_(textures) {}
  const std::shared_ptr<BinaryMessenger>& messenger() const { return messenger_; }
  TextureRegistrar& textureRegistrar() const { return textures_; }

 private:
  std::shared_ptr<BinaryMessenger> messenger_;
  TextureRegistrar& textures_;
};

}  // namespace quillon
