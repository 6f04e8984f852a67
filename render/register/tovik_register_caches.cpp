/*
 * Defines the constructor and destructor where TovikRegister is a complete type, as destroying the
 * unique_ptr that owns it requires.
 */
#include "render/register/tovik_register_caches.h"

#include "render/components/records/tovik_records_controller.h"
#include "render/components/storage/tovik_storage_controller.h"
#include "render/register/tovik_register.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::render {

TovikRegisterCaches::TovikRegisterCaches() = default;

TovikRegisterCaches::~TovikRegisterCaches() = default;

}  // namespace tovik::render
