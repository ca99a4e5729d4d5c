#include "platform/core/type_registry.h"

#include <cxxabi.h>

#include <cstdlib>

#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace playrooms {

const FieldInfo* TypeInfo::findField(const std::string& fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::findOperation(const std::string& operationName) const {
  for (const auto& o : operations)
    if (o.name == operationName) return &o;
  return nullptr;
}

bool callOperation(Component& component, const std::string& name, const OperationArg& arg) {
  const OperationInfo* op = component.type().findOperation(name);
  if (!op) {
    Log::warning("No operation \"" + name + "\" on " + component.typeName() + " at " + component.object().path());
    return false;
  }
  op->call(component, arg);
  return true;
}

TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  TypeInfo& ref = *info;
  byType_[ref.cppType] = &ref;
  // Registering a name again replaces it; the old description is kept alive because live
  // components still point at it.
  auto& slot = byName_[ref.name];
  if (slot) retired_.push_back(std::move(slot));
  slot = std::move(info);
  return ref;
}

const TypeInfo* TypeRegistry::find(const std::string& name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* TypeRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

namespace {
std::string demangle(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && out ? out : name;
  std::free(out);
  auto colon = result.rfind("::");
  return colon == std::string::npos ? result : result.substr(colon + 2);
}
}  // namespace

const TypeInfo& TypeRegistry::infoFor(std::type_index type, std::function<std::shared_ptr<Component>()> create) {
  if (const TypeInfo* known = find(type)) return *known;
  // Unregistered types live outside the by-name table so scene files cannot name them.
  static std::map<std::type_index, std::unique_ptr<TypeInfo>> unregistered;
  auto& slot = unregistered[type];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->name = demangle(type.name());
    slot->cppType = type;
    slot->create = std::move(create);
  }
  return *slot;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  return out;
}

void throwFieldType(const char* expected, const json& got) {
  throw FieldError(std::string("expected ") + expected + ", got " + std::string(got.type_name()) + " " +
                   got.dump().substr(0, 40));
}

namespace {
void readFloats(float* out, size_t count, const json& j, const char* what) {
  if (!j.is_array() || j.size() < count) throwFieldType(what, j);
  for (size_t i = 0; i < count; ++i) {
    if (!j[i].is_number()) throwFieldType(what, j);
    out[i] = j[i].get<float>();
  }
}
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}
}  // namespace

void FieldCodec<Vec2>::read(Vec2& v, const json& j, FieldReadContext&) {
  float f[2];
  readFloats(f, 2, j, "[x, y]");
  v = {f[0], f[1]};
}

void FieldCodec<Vec3>::read(Vec3& v, const json& j, FieldReadContext&) {
  // [x, y] is accepted too: z is 0 for nearly everything in a 2D room.
  if (j.is_array() && j.size() == 2) {
    float f[2];
    readFloats(f, 2, j, "[x, y, z]");
    v = {f[0], f[1], 0};
    return;
  }
  float f[3];
  readFloats(f, 3, j, "[x, y, z]");
  v = {f[0], f[1], f[2]};
}

void FieldCodec<Color>::read(Color& v, const json& j, FieldReadContext&) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if ((s.size() == 7 || s.size() == 9) && s[0] == '#') {
      float c[4] = {1, 1, 1, 1};
      bool ok = true;
      for (size_t i = 0; i + 1 < s.size(); i += 2) {
        int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
        if (hi < 0 || lo < 0) ok = false;
        else c[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) {
        v = {c[0], c[1], c[2], c[3]};
        return;
      }
    }
    throwFieldType("a colour \"#rrggbb\" or [r, g, b, a]", j);
  }
  if (j.is_array() && j.size() == 3) {
    float f[3];
    readFloats(f, 3, j, "[r, g, b, a]");
    v = {f[0], f[1], f[2], 1};
    return;
  }
  float f[4];
  readFloats(f, 4, j, "[r, g, b, a]");
  v = {f[0], f[1], f[2], f[3]};
}

std::string describeMissing(const std::type_info& type) {
  return "missing reference (" + demangle(type.name()) + " is empty or destroyed)";
}

void reportHandlerError(const Component* owner, const std::exception& error) {
  if (World* w = World::tryCurrent()) w->reportError(owner, "event handler", error);
}

}  // namespace playrooms
