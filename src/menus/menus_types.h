// Registers the menus' behaviours (main menu, consent, settings, loading, scene flow, the
// parental gate) with their fields, operations and set-up checks.
#pragma once

namespace playrooms {

class TypeRegistry;
void registerMenuTypes(TypeRegistry& r);

}  // namespace playrooms
