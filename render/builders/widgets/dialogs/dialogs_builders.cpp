#include "render/builders/widgets/dialogs/dialogs_builders.h"

#include "render/builders/widgets/dialogs/tovik_cupertino_dialog_builders.h"
#include "render/builders/widgets/dialogs/tovik_dialog_builders.h"
#include "render/builders/widgets/dialogs/tovik_sheet_builders.h"
#include "render/register/tovik_register.h"

namespace tovik::render {

void addDialogBuilders(TovikRegister& tovikRegister) {
  tovikRegister.addAllBuilders({
      std::make_shared<TovikAlertDialogBuilder>(),
      std::make_shared<TovikSimpleDialogBuilder>(),
      std::make_shared<TovikDialogBuilder>(),
      std::make_shared<TovikBottomSheetBuilder>(),
      std::make_shared<TovikSnackBarBuilder>(),
      std::make_shared<TovikMaterialBannerBuilder>(),
      std::make_shared<TovikBannerBuilder>(),
      std::make_shared<TovikCupertinoAlertDialogBuilder>(),
      std::make_shared<TovikCupertinoActionSheetBuilder>(),
      std::make_shared<TovikCupertinoDialogActionBuilder>(),
      std::make_shared<TovikCupertinoActionSheetActionBuilder>(),
  });
}

}  // namespace tovik::render
