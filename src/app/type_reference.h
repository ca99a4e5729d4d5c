// The designer's reference of the registered component types, printed by `playrooms --describe`
// and, as Markdown, checked in as docs/behaviours.md. Everything comes from the type registry:
// each type's and field's one-line meaning, each field's type and constraint, its default (what a
// new component holds) and the operations callable by name.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace playrooms {

class TypeRegistry;

// One line per type: its name and meaning.
void printTypeList(const TypeRegistry& registry, std::ostream& out);
// One type with its fields and operations. False when no type has that name; `err` then names
// the close matches.
bool printType(const TypeRegistry& registry, const std::string& name, std::ostream& out, std::ostream& err);
// Every type, as the page docs/behaviours.md.
void printMarkdown(const TypeRegistry& registry, std::ostream& out);
// Registered names close to `name` (case, a missing or extra letter, a part of the name), best first.
std::vector<std::string> closeTypeNames(const TypeRegistry& registry, const std::string& name);

}  // namespace playrooms
