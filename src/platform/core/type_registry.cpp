/*
 * Keeps one description per component type and uses it to find types, fields and operations by
 * name, to read and write field values as JSON, and to check loaded components. Registration must
 * come first: the builder in the header adds fields, then the constraint functions here look those
 * fields up, set their constraint text and, for required and range rules, append a check to the
 * type. Those checks run later, on a component, and read its value back through the field's own
 * writer. Mistakes in registration code throw std::logic_error, while bad values in a file throw
 * FieldError.
 */
#include "platform/core/type_registry.h"

#include <cxxabi.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/core/event.h"
#include "platform/core/log.h"
#include "platform/core/number_text.h"
#include "platform/core/world.h"

namespace playrooms {

// The result points into the `fields` vector, so registering another field may leave it dangling.
// Use it at once instead of storing it.
const FieldInfo* TypeInfo::findField(const std::string& fieldName) const {
  for (const auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

FieldInfo* TypeInfo::findField(const std::string& fieldName) {
  for (auto& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const OperationInfo* TypeInfo::findOperation(const std::string& operationName) const {
  for (const auto& o : operations)
    if (o.name == operationName) return &o;
  return nullptr;
}

// The stored call converts `arg` to the parameter type of the method, so the argument kind is not
// checked here. True means only that the operation was found and returned without throwing.
bool callOperation(Component& component, const std::string& name, const OperationArg& arg) {
  const OperationInfo* op = component.type().findOperation(name);
  if (!op) {
    Log::warning("No operation \"" + name + "\" on " + component.typeName() + " at " + component.object().path());
    return false;
  }
  op->call(component, arg);
  return true;
}

// Built on the first call, so registration does not depend on the order in which static objects of
// different source files are initialised.
TypeRegistry& TypeRegistry::global() {
  static TypeRegistry registry;
  return registry;
}

// `byName_` owns the description and `byType_` only points at it. The reference is taken before
// `info` is moved from, and stays valid because moving a unique_ptr does not move the object it
// owns.
TypeInfo& TypeRegistry::insert(std::unique_ptr<TypeInfo> info) {
  TypeInfo& ref = *info;
  byType_[ref.cppType] = &ref;
  // Registering a name again replaces it; the old description is kept alive because live
  // components still point at it.
  auto& slot = byName_[ref.name];
  // This must come before the assignment below, which would otherwise destroy the old description.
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
// __cxa_demangle allocates its result with malloc, so it is copied into a string and then freed.
// If demangling fails the raw name is used; free accepts the null pointer. Only what follows the
// last "::" is kept: "playrooms::SpriteView" becomes "SpriteView".
std::string demangle(const char* name) {
  int status = 0;
  char* out = abi::__cxa_demangle(name, nullptr, nullptr, &status);
  std::string result = status == 0 && out ? out : name;
  std::free(out);
  auto colon = result.rfind("::");
  return colon == std::string::npos ? result : result.substr(colon + 2);
}
}  // namespace

// A registered description wins, even if the type was asked for here before it was registered.
// Otherwise the first call makes the entry and later calls get the same one, ignoring their
// `create` and `moments`. Entries are not erased, so the reference stays good.
const TypeInfo& TypeRegistry::infoFor(std::type_index type, std::function<std::shared_ptr<Component>()> create,
                                      ClassMoments moments) {
  if (const TypeInfo* known = find(type)) return *known;
  // Unregistered types live outside the by-name table so scene files cannot name them.
  static std::map<std::type_index, std::unique_ptr<TypeInfo>> unregistered;
  auto& slot = unregistered[type];
  if (!slot) {
    slot = std::make_unique<TypeInfo>();
    slot->name = demangle(type.name());
    slot->cppType = type;
    slot->create = std::move(create);
    slot->moments = moments;
  }
  return *slot;
}

std::vector<const TypeInfo*> TypeRegistry::all() const {
  std::vector<const TypeInfo*> out;
  for (const auto& [name, info] : byName_) out.push_back(info.get());
  // `byName_` is hashed and has no useful order of its own; sorting keeps the list the same from
  // run to run.
  std::sort(out.begin(), out.end(), [](const TypeInfo* a, const TypeInfo* b) { return a->name < b->name; });
  return out;
}

std::string valueText(const json& j) {
  if (j.is_null()) return "none";
  // Float fields are written from floats.
  if (j.is_number_float()) return shortestText(static_cast<float>(j.get<double>()));
  if (j.is_array()) {
    std::string out = "[";
    for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + valueText(j[i]);
    return out + "]";
  }
  if (j.is_object()) {
    std::string out = "{";
    bool first = true;
    // Keys go through dump() so that they come out quoted and escaped.
    for (auto it = j.begin(); it != j.end(); ++it, first = false)
      out += (first ? "" : ", ") + json(it.key()).dump() + ": " + valueText(it.value());
    return out + "}";
  }
  return j.dump();
}

// The values come from a newly made component that has not been added to an object here, so a
// field's writer must work on a detached component.
json defaultsOf(const TypeInfo& type) {
  json out = json::object();
  if (!type.create) return out;
  std::shared_ptr<Component> fresh = type.create();
  for (const auto& f : type.fields) out[f.name] = f.write(*fresh);
  return out;
}

// ---- field constraints ---------------------------------------------------------------------

namespace {

FieldInfo& constrainedField(TypeInfo& info, const std::string& fieldName, const char* constraint) {
  FieldInfo* f = info.findField(fieldName);
  if (!f)
    throw std::logic_error(info.name + ": " + constraint + " names \"" + fieldName +
                           "\", which is not a field registered before it");
  return *f;
}

// Stream formatting drops trailing zeros, so 0.5 reads "0.5" where std::to_string would give
// "0.500000".
std::string number(double d) {
  std::ostringstream s;
  s << d;
  return s.str();
}

// Numbers and booleans do not count as empty, not even 0 and false.
bool isEmptyValue(const json& j) {
  if (j.is_string()) return j.get_ref<const std::string&>().empty();
  return j.is_null() || ((j.is_array() || j.is_object()) && j.empty());
}

}  // namespace

void addRequiredCheck(TypeInfo& info, const std::string& fieldName, const std::string& condition,
                      std::function<bool(const Component&)> when, const std::string& why) {
  FieldInfo& f = constrainedField(info, fieldName, "required");
  const std::string& t = f.typeName;
  // Types whose empty value is null, "" or []: references, strings, arrays and asset files.
  bool emptiable = t == "reference" || t == "string" || t.rfind("array of ", 0) == 0 || t == "sprite" ||
                   t == "audio clip" || t == "clip" || t == "states";
  if (!emptiable)
    throw std::logic_error(info.name + "." + fieldName + ": required applies to a reference, array, string or asset, not " + t);
  f.constraint = condition.empty() ? "required" : "required " + condition;
  // The check captures copies of the name and writer, not `f`: the next field registered may move
  // the vector's elements.
  info.checks.push_back([name = f.name, write = f.write, type = t, condition, when = std::move(when), why](
                            const Component& c, std::vector<CheckProblem>& out) {
    if (when && !when(c)) return;
    // Emptiness is judged on the written JSON. An array with one element passes, whatever that
    // element holds.
    if (!isEmptyValue(write(c))) return;
    std::string what = type == "reference"                 ? "an object path"
                       : type.rfind("array of ", 0) == 0 || type == "states" ? "at least one element"
                       : type == "string"                  ? "a value"
                                                           : "a file";
    CheckProblem p{name, "is required" + (condition.empty() ? "" : " " + condition) + " and empty: give it " + what +
                             (why.empty() ? "" : ": " + why)};
    p.emptyRequired = true;
    out.push_back(std::move(p));
  });
}

// Only labels the field for the reference; no check is added. The label replaces an earlier
// constraint text.
void addEmptyRule(TypeInfo& info, const std::string& fieldName, const std::string& rule) {
  FieldInfo& f = constrainedField(info, fieldName, rule.c_str());
  if (f.typeName != "reference" && f.typeName.rfind("array of ", 0) != 0 && f.typeName != "sprite" &&
      f.typeName != "audio clip" && f.typeName != "clip" && f.typeName != "string")
    throw std::logic_error(info.name + "." + fieldName + ": " + rule + " applies to a reference, array, string or asset");
  f.constraint = rule;
}

// A bound of kind None makes its number irrelevant: `positive` passes 0 as `high` with None, which
// gives the rule "> 0". `within` 0 and 1 gives "0 to 1".
void addRangeCheck(TypeInfo& info, const std::string& fieldName, double low, RangeBound lowBound, double high,
                   RangeBound highBound) {
  FieldInfo& f = constrainedField(info, fieldName, "a range");
  const std::string& t = f.typeName;
  if (t != "int" && t != "float" && t != "vec2" && t != "vec3")
    throw std::logic_error(info.name + "." + fieldName + ": a range applies to a number or vector, not " + t);
  std::string rule;
  if (lowBound != RangeBound::None && highBound != RangeBound::None) rule = number(low) + " to " + number(high);
  else if (lowBound == RangeBound::Open) rule = "> " + number(low);
  else if (lowBound == RangeBound::Closed) rule = ">= " + number(low);
  else if (highBound == RangeBound::Open) rule = "< " + number(high);
  else rule = "<= " + number(high);
  f.constraint = rule;
  auto inRange = [=](double d) {
    // The comparisons are negated so that a NaN, for which each of them is false, fails any bound
    // that is set.
    if (lowBound == RangeBound::Open && !(d > low)) return false;
    if (lowBound == RangeBound::Closed && !(d >= low)) return false;
    if (highBound == RangeBound::Open && !(d < high)) return false;
    if (highBound == RangeBound::Closed && !(d <= high)) return false;
    return true;
  };
  info.checks.push_back([name = f.name, write = f.write, rule, inRange](const Component& c, std::vector<CheckProblem>& out) {
    json v = write(c);
    bool ok = true;
    // A vector fails if one coordinate does: [1, -1] under `positive` reports the whole vector.
    // Values that are not numbers pass.
    if (v.is_number()) ok = inRange(v.get<double>());
    else if (v.is_array())
      for (const json& e : v) ok = ok && (!e.is_number() || inRange(e.get<double>()));
    if (!ok) out.push_back({name, "must be " + rule + ", got " + valueText(v)});
  });
}

// ---- codecs --------------------------------------------------------------------------------

long long integerInRange(const json& j, long long low, long long high, const char* what) {
  // Unsigned values are compared as unsigned, because 18446744073709551615 read as a long long
  // would wrap to -1 and could pass. A `low` of 0 or less is skipped there, since casting a
  // negative one would give a huge minimum. `high` must not be negative.
  bool inRange = j.is_number_unsigned()
                     ? j.get<unsigned long long>() <= static_cast<unsigned long long>(high) &&
                           (low <= 0 || j.get<unsigned long long>() >= static_cast<unsigned long long>(low))
                     : j.get<long long>() >= low && j.get<long long>() <= high;
  if (!inRange)
    throw FieldError(j.dump() + " is out of range for " + what + " (" + std::to_string(low) + " to " +
                     std::to_string(high) + ")");
  return j.get<long long>();
}

float finiteFloat(const json& j, const char* what) {
  if (!j.is_number()) throwFieldType(what, j);
  double d = j.get<double>();
  // Tested as a double, before narrowing: 1e39 is finite as a double but does not fit a float, and
  // that cast would be undefined.
  if (!std::isfinite(d) || std::fabs(d) > FLT_MAX)
    throw FieldError(j.dump() + " is beyond the range of a float (about -3.4e38 to 3.4e38)");
  return static_cast<float>(d);
}

std::string enumChoices(const char* const* names, size_t count) {
  std::string out;
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) out += i + 1 == count ? " or " : ", ";
    out += std::string("\"") + names[i] + "\"";
  }
  return out;
}

void throwFieldType(const char* expected, const json& got) {
  // The value is cut to 40 characters so that a large array or object does not flood the message.
  throw FieldError(std::string("expected ") + expected + ", got " + std::string(got.type_name()) + " " +
                   got.dump().substr(0, 40));
}

namespace {
// Takes the first `count` elements and ignores further ones. A throw may leave `out` half filled,
// so the codecs read into a local array and assign only on success, leaving the field as it was.
void readFloats(float* out, size_t count, const json& j, const char* what) {
  if (!j.is_array() || j.size() < count) throwFieldType(what, j);
  for (size_t i = 0; i < count; ++i) {
    // Tested here, ahead of finiteFloat, so that the message shows the whole array and not just
    // the bad element.
    if (!j[i].is_number()) throwFieldType(what, j);
    out[i] = finiteFloat(j[i], what);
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
      // Alpha starts at 1 and keeps that value for "#rrggbb".
      float c[4] = {1, 1, 1, 1};
      bool ok = true;
      // Each step reads the two digits after position `i`. For "#ff8000", `i` is 0, 2 and 4,
      // giving 255, 128 and 0, so about 1, 0.502 and 0; nine characters add a step at 6 for alpha.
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
  // Three numbers need their own case, since reading four would reject them; the colour is then
  // opaque.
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
  // With no current world there is nowhere to report to, and the call does nothing.
  if (World* w = World::tryCurrent()) w->reportError(owner, "event handler", error);
}

}  // namespace playrooms
