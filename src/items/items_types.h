// Registers the item behaviours for scene files, and their switches for the dump.
#pragma once

namespace playrooms {
class TypeRegistry;
void registerItemTypes(TypeRegistry& registry);

// Every Interactable field, operation and check, for the kinds of item built on it (characters,
// clothes); pass a builder over the kind's own entry.
class Interactable;
template <class T>
class TypeBuilder;
void addInteractableFields(TypeBuilder<Interactable>& t);
}  // namespace playrooms
