// Registers the advertising behaviours by the names scene files use.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerAdsTypes(TypeRegistry& registry);
}  // namespace playrooms
