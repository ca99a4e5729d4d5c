// The description of every component type: its name as scene files write it, a factory, and
// its designer fields. One description serves scene loading, validation and the state dump.
//
//   void registerItemTypes(TypeRegistry& r) {
//     r.add<Interactable>("Interactable")
//         .describe("An item a child can pick up, carry and drop onto areas or the ground.")
//         .field("isAllowToDrag", &Interactable::isAllowToDrag, "Whether a touch may pick it up.")
//         .field("arrayOfAreasToCollideWith", &Interactable::arrayOfAreasToCollideWith,
//                "The placing areas it may be dropped onto.")
//         .required("arrayOfAreasToCollideWith")
//         .check([](const Interactable& c, std::vector<CheckProblem>& out) { ... });
//   }
//
// Each field carries a one-line meaning; its default is what a new component of the type holds,
// so it lives in the class's member initialisers (`defaultsOf` reads them back). Checks are run
// by the validator on every component of the type once its file is loaded, to catch set-ups
// that would break play. Field constraints (`required`, `positive`, `atLeast`, `within`) are
// checks too; they also name the constraint in the designer's reference (`--describe`).
// Field types are encoded by FieldCodec<T>; a module adds a specialisation for its own types.
#pragma once

#include <algorithm>
#include <climits>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <variant>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace playrooms {

using json = nlohmann::json;
class SceneObject;

// A field value of the wrong shape; the loader reports it with file, object and field.
class FieldError : public std::runtime_error {
 public:
  explicit FieldError(const std::string& what) : std::runtime_error(what) {}
};

// What a codec may ask of the loader while it reads a field.
class FieldReadContext {
 public:
  virtual ~FieldReadContext() = default;
  // Called back with the object at `path` once every object of the file exists; the binder
  // returns an error text (empty when fine). An unresolved path is reported by the loader.
  virtual void resolveLater(const std::string& path, std::function<std::string(SceneObject&)> bind) = 0;
  // Asset paths (sprites, clips, sounds) are resolved against the content root.
  virtual std::string assetPath(const std::string& path) const { return path; }
  // True while content is checked (the validator): a codec then reports an asset that loads but
  // would not work (a bad sound recipe) as a FieldError, where the game only logs it.
  virtual bool checksAssets() const { return false; }
};

template <class T, class Enable = void>
struct FieldCodec;  // static const char* typeName(); read(T&, const json&, ctx); json write(const T&)

struct FieldInfo {
  std::string name;
  std::string typeName;
  std::string meaning;  // one line, for the designer's reference
  // What a value must be ("required", "> 0", "0 to 1"), when a constraint was registered.
  std::string constraint;
  // The names an enum field takes, in the order of their numbers; empty for other fields.
  std::vector<std::string> choices;
  std::function<void(Component&, const json&, FieldReadContext&)> read;
  std::function<json(const Component&)> write;
  // Reference fields only (a reference or an array of them): the objects referred to, in order,
  // nullptr for an empty one. Cheaper than write(), which spells each object's path.
  std::function<void(const Component&, std::vector<const SceneObject*>&)> targets;
  // A single reference (targets gives exactly one entry), not an array of them.
  bool singleTarget = false;
  // Play state drawn at random as the scene starts (TypeBuilder::randomState): a remembered room
  // keeps it whatever it is, since the next visit draws again.
  bool keptAlways = false;
};

// The argument of an operation called by name (animation events, UI buttons, delayed actions).
using OperationArg = std::variant<std::monostate, float, int, std::string, bool>;

struct OperationInfo {
  std::string name;
  // "none", "float", "int", "bool" or "string": what the operation takes.
  std::string argType;
  std::function<void(Component&, const OperationArg&)> call;
  std::string meaning;  // one line, for the designer's reference
};

// A problem a type's check finds in a loaded component: the field it concerns (empty when it is
// about the whole component) and what is wrong, in words a scene designer understands.
struct CheckProblem {
  std::string field;
  std::string message;
  // A required value left empty. A template checked on its own may leave it to the scene that
  // places it, so the validator reports these only for scenes.
  bool emptyRequired = false;
  // Printed, but the file stays clean: the set-up plays, yet likely not as the designer meant.
  bool warning = false;
  // About the scene the component is in (its floor, its bar), which a template on its own
  // cannot know: reported only for scenes.
  bool sceneWide = false;
  // About another object than the component's (a floor without a collider): reported at that
  // object's path, with `field` as the whole label.
  std::string objectPath = {};
};
using TypeCheck = std::function<void(const Component&, std::vector<CheckProblem>&)>;

struct TypeInfo {
  std::string name;
  std::string meaning;  // one line: what the type does in a scene
  std::type_index cppType = typeid(void);
  std::function<std::shared_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OperationInfo> operations;
  // Types added along with this one when it is added to an object and missing there.
  std::vector<std::type_index> companions;
  // Run by the validator on each loaded component of this type.
  std::vector<TypeCheck> checks;
  // Play state that no scene file sets (the clip a player is on, whether a channel sounds): in
  // the state dump and in a remembered room, never read from a scene file or listed for
  // designers. Registered with TypeBuilder::state.
  std::vector<FieldInfo> state;
  // Changes its own object by itself, without end (a twinkle, a spinning card): that object's
  // look is its own, not part of a remembered room.
  bool ambient = false;
  // Its object and everything below it are kept apart from a remembered room and start as
  // designed at every visit: the screen's overlay (a canvas, a UI rectangle) and the ways out
  // (an exit door, which must not come back used).
  bool keptApart = false;
  // The moments its class has code for (every one, for a type described by hand).
  ClassMoments moments;
  FieldInfo* findField(const std::string& fieldName);
  const FieldInfo* findField(const std::string& fieldName) const;
  const OperationInfo* findOperation(const std::string& operationName) const;
};

// Calls a public operation of `component` by the name its type registered. An int argument is
// accepted where a float is taken and the other way round. Returns false (and logs) when the
// type has no such operation; set-up errors inside the operation propagate to the caller's
// moment boundary.
bool callOperation(Component& component, const std::string& name, const OperationArg& arg = {});

inline float argAsFloat(const OperationArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return static_cast<float>(*i);
  if (auto* b = std::get_if<bool>(&a)) return *b ? 1.0f : 0.0f;
  return 0;
}

// A bool argument: true, a non-zero number, or the text "true".
inline bool argAsBool(const OperationArg& a) {
  if (auto* s = std::get_if<std::string>(&a)) return *s == "true";
  return argAsFloat(a) != 0;
}

// A float argument is rounded toward zero and held to the int range, never cast past it.
inline int argAsInt(const OperationArg& a) {
  if (auto* i = std::get_if<int>(&a)) return *i;
  float f = argAsFloat(a);
  if (!(f == f)) return 0;
  if (f >= 2147483647.0f) return INT_MAX;
  if (f <= -2147483648.0f) return INT_MIN;
  return static_cast<int>(f);
}

// The field constraints behind TypeBuilder::required, requiredWhen, optional, setByGame, positive,
// atLeast and within. The field must
// be registered already and be of a fitting type (a reference, array or string for required; a
// number or vector for the others): anything else is a mistake in the registration code and
// throws std::logic_error when the type is registered.
void addRequiredCheck(TypeInfo& info, const std::string& fieldName, const std::string& condition = {},
                      std::function<bool(const Component&)> when = nullptr, const std::string& why = {});
// What an empty value of the field means, when it breaks nothing: "optional" (its meaning says
// what empty does) or "set by the game" (the game fills it; a value in the file is replaced).
void addEmptyRule(TypeInfo& info, const std::string& fieldName, const std::string& rule);
enum class RangeBound { None, Open, Closed };
void addRangeCheck(TypeInfo& info, const std::string& fieldName, double low, RangeBound lowBound, double high,
                   RangeBound highBound);

template <class E>
struct EnumNames;

template <class F>
std::vector<std::string> enumChoicesOf() {
  if constexpr (std::is_enum_v<F>) return {std::begin(EnumNames<F>::names), std::end(EnumNames<F>::names)};
  else return {};
}

// The objects a reference field points at (FieldInfo::targets); other field types have none.
template <class F>
struct RefTargets {
  static constexpr bool isReference = false;
};
template <class T>
struct RefTargets<Ref<T>> {
  static constexpr bool isReference = true;
  static constexpr bool single = true;
  static void add(const Ref<T>& ref, std::vector<const SceneObject*>& out);
};
template <class T>
struct RefTargets<std::vector<Ref<T>>> {
  static constexpr bool isReference = true;
  static constexpr bool single = false;
  static void add(const std::vector<Ref<T>>& refs, std::vector<const SceneObject*>& out) {
    for (const auto& r : refs) RefTargets<Ref<T>>::add(r, out);
  }
};

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}
  TypeBuilder& describe(const std::string& meaning) {
    info_.meaning = meaning;
    return *this;
  }
  template <class F>
  TypeBuilder& field(const std::string& name, F T::*member, const std::string& meaning = {}) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldCodec<F>::typeName();
    f.meaning = meaning;
    f.choices = enumChoicesOf<F>();
    f.read = [member](Component& c, const json& j, FieldReadContext& ctx) {
      FieldCodec<F>::read(static_cast<T&>(c).*member, j, ctx);
    };
    f.write = [member](const Component& c) { return FieldCodec<F>::write(static_cast<const T&>(c).*member); };
    if constexpr (RefTargets<F>::isReference) {
      f.targets = [member](const Component& c, std::vector<const SceneObject*>& out) {
        RefTargets<F>::add(static_cast<const T&>(c).*member, out);
      };
      f.singleTarget = RefTargets<F>::single;
    }
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // Play state kept by the game (see TypeInfo::state), through accessors: the getter's value is
  // what the dump shows and a remembered room keeps; the setter puts it back.
  template <class F>
  TypeBuilder& state(const std::string& name, F (T::*getter)() const, void (T::*setter)(F),
                     const std::string& meaning = {}) {
    addState(name, meaning, FieldCodec<F>::typeName(),
             [setter](Component& c, const json& j, FieldReadContext& ctx) {
               F value{};
               FieldCodec<F>::read(value, j, ctx);
               (static_cast<T&>(c).*setter)(value);
             },
             [getter](const Component& c) { return FieldCodec<F>::write((static_cast<const T&>(c).*getter)()); });
    return *this;
  }
  // Play state that the type's start draws at random (a sheet's picture): the same, and kept in
  // every remembered room, whether play changed it or not.
  template <class F>
  TypeBuilder& randomState(const std::string& name, F (T::*getter)() const, void (T::*setter)(F),
                           const std::string& meaning = {}) {
    state(name, getter, setter, meaning);
    info_.state.back().keptAlways = true;
    return *this;
  }
  // See TypeInfo::ambient and TypeInfo::keptApart.
  TypeBuilder& ambient() {
    info_.ambient = true;
    return *this;
  }
  TypeBuilder& keptApart() {
    info_.keptApart = true;
    return *this;
  }
  // A field read and written through accessors (for state kept elsewhere, like a collider's size).
  template <class F>
  TypeBuilder& property(const std::string& name, F (T::*getter)() const, void (T::*setter)(F),
                        const std::string& meaning = {}) {
    FieldInfo f;
    f.name = name;
    f.typeName = FieldCodec<F>::typeName();
    f.meaning = meaning;
    f.choices = enumChoicesOf<F>();
    f.read = [setter](Component& c, const json& j, FieldReadContext& ctx) {
      F value{};
      FieldCodec<F>::read(value, j, ctx);
      (static_cast<T&>(c).*setter)(value);
    };
    f.write = [getter](const Component& c) { return FieldCodec<F>::write((static_cast<const T&>(c).*getter)()); };
    info_.fields.push_back(std::move(f));
    return *this;
  }
  // Public operations callable by name, with a one-line meaning for the designer's reference.
  TypeBuilder& operation(const std::string& name, void (T::*method)(), const std::string& meaning = {}) {
    info_.operations.push_back({name, "none",
                                [method](Component& c, const OperationArg&) { (static_cast<T&>(c).*method)(); },
                                meaning});
    return *this;
  }
  TypeBuilder& operation(const std::string& name, void (T::*method)(float), const std::string& meaning = {}) {
    info_.operations.push_back({name, "float",
                                [method](Component& c, const OperationArg& a) {
                                  (static_cast<T&>(c).*method)(argAsFloat(a));
                                },
                                meaning});
    return *this;
  }
  TypeBuilder& operation(const std::string& name, void (T::*method)(int), const std::string& meaning = {}) {
    info_.operations.push_back({name, "int",
                                [method](Component& c, const OperationArg& a) {
                                  (static_cast<T&>(c).*method)(argAsInt(a));
                                },
                                meaning});
    return *this;
  }
  TypeBuilder& operation(const std::string& name, void (T::*method)(bool), const std::string& meaning = {}) {
    info_.operations.push_back({name, "bool",
                                [method](Component& c, const OperationArg& a) {
                                  (static_cast<T&>(c).*method)(argAsBool(a));
                                },
                                meaning});
    return *this;
  }
  TypeBuilder& operation(const std::string& name, void (T::*method)(const std::string&),
                         const std::string& meaning = {}) {
    info_.operations.push_back({name, "string",
                                [method](Component& c, const OperationArg& a) {
                                  const std::string* s = std::get_if<std::string>(&a);
                                  (static_cast<T&>(c).*method)(s ? *s : std::string());
                                },
                                meaning});
    return *this;
  }
  // A set-up check of this type (see TypeCheck); the component is passed as its own class.
  TypeBuilder& check(std::function<void(const T&, std::vector<CheckProblem>&)> f) {
    info_.checks.push_back([f = std::move(f)](const Component& c, std::vector<CheckProblem>& out) {
      f(static_cast<const T&>(c), out);
    });
    return *this;
  }
  // Checks that the field is not left empty: a reference that is set, an array with elements, a
  // string with characters. The validator names the field when it is empty.
  // `why`, when given, ends the validator's message with what the field is for.
  TypeBuilder& required(const std::string& fieldName, const std::string& why = {}) {
    addRequiredCheck(info_, fieldName, {}, nullptr, why);
    return *this;
  }
  // Required only while `when` holds; `condition` says when, as the designer reads it ("with
  // UseAnimattorOfParent", "where a button calls settingPanelOpen"); `why`, when given, ends the
  // validator's message with what goes wrong without it.
  TypeBuilder& requiredWhen(const std::string& fieldName, const std::string& condition,
                            std::function<bool(const T&)> when, const std::string& why = {}) {
    addRequiredCheck(
        info_, fieldName, condition, [when = std::move(when)](const Component& c) { return when(static_cast<const T&>(c)); },
        why);
    return *this;
  }
  // The field may stay empty: its meaning says what empty does. Every reference field is
  // required (always or when), optional, or set by the game, so the reference tells which.
  TypeBuilder& optional(const std::string& fieldName) {
    addEmptyRule(info_, fieldName, "optional");
    return *this;
  }
  template <class... Names>
  TypeBuilder& optional(const std::string& first, const Names&... rest) {
    optional(first);
    (optional(rest), ...);
    return *this;
  }
  // The game fills the field as the scene starts or plays; what a file gives is replaced.
  TypeBuilder& setByGame(const std::string& fieldName) {
    addEmptyRule(info_, fieldName, "set by the game");
    return *this;
  }
  template <class... Names>
  TypeBuilder& setByGame(const std::string& first, const Names&... rest) {
    setByGame(first);
    (setByGame(rest), ...);
    return *this;
  }
  // Every number of the field (a number, or each coordinate of a vector) is above 0.
  TypeBuilder& positive(const std::string& fieldName) {
    addRangeCheck(info_, fieldName, 0, RangeBound::Open, 0, RangeBound::None);
    return *this;
  }
  // Every number of the field is at least `low`.
  TypeBuilder& atLeast(const std::string& fieldName, double low) {
    addRangeCheck(info_, fieldName, low, RangeBound::Closed, 0, RangeBound::None);
    return *this;
  }
  // Every number of the field lies in [low, high].
  TypeBuilder& within(const std::string& fieldName, double low, double high) {
    addRangeCheck(info_, fieldName, low, RangeBound::Closed, high, RangeBound::Closed);
    return *this;
  }
  template <class C>
  TypeBuilder& companion() {
    info_.companions.emplace_back(typeid(C));
    return *this;
  }

 private:
  void addState(const std::string& name, const std::string& meaning, const char* typeName,
                std::function<void(Component&, const json&, FieldReadContext&)> read,
                std::function<json(const Component&)> write) {
    // The dump writes fields and state side by side, so one name must not be both.
    if (info_.findField(name)) throw std::logic_error(info_.name + "." + name + " is a field already");
    FieldInfo f;
    f.name = name;
    f.typeName = typeName;
    f.meaning = meaning;
    f.read = std::move(read);
    f.write = std::move(write);
    info_.state.push_back(std::move(f));
  }
  TypeInfo& info_;
};

class TypeRegistry {
 public:
  static TypeRegistry& global();

  template <class T>
  TypeBuilder<T> add(const std::string& name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = name;
    info->cppType = typeid(T);
    info->create = [] { return std::static_pointer_cast<Component>(std::make_shared<T>()); };
    info->moments = momentsOf<T>();
    TypeInfo& ref = insert(std::move(info));
    return TypeBuilder<T>(ref);
  }

  // Declares, from the companion's own module, that `Companion` is added along with `Host`
  // (registered earlier), so that the host's module need not know the companion's.
  template <class Host, class Companion>
  void addCompanion() {
    auto it = byType_.find(typeid(Host));
    if (it == byType_.end()) throw std::logic_error("a companion's host type must be registered first");
    auto& list = it->second->companions;
    if (std::find(list.begin(), list.end(), std::type_index(typeid(Companion))) == list.end())
      list.emplace_back(typeid(Companion));
  }

  const TypeInfo* find(const std::string& name) const;
  const TypeInfo* find(std::type_index type) const;
  // Registered or not: code may add unregistered helper components; they get a made-up entry.
  const TypeInfo& infoFor(std::type_index type, std::function<std::shared_ptr<Component>()> create,
                          ClassMoments moments);
  // By name.
  std::vector<const TypeInfo*> all() const;

 private:
  TypeInfo& insert(std::unique_ptr<TypeInfo> info);
  // Hashed: scene loads look a type up by name for every component they build.
  std::unordered_map<std::string, std::unique_ptr<TypeInfo>> byName_;
  std::map<std::type_index, TypeInfo*> byType_;
  std::vector<std::unique_ptr<TypeInfo>> retired_;
};

// Every field's value in a new component of the type, by field name: the defaults its class's
// member initialisers give. A type that cannot be made gives an empty object.
json defaultsOf(const TypeInfo& type);
// A field value as a designer writes it: floats at their shortest ("0.1", not
// "0.10000000149011612"), lists as "[1, 2]", an empty reference as "none".
std::string valueText(const json& value);

// ---- Codecs for the basic field types -------------------------------------------------------

[[noreturn]] void throwFieldType(const char* expected, const json& got);
// An integer of the JSON value within [low, high]; a number out of that range is a FieldError
// naming the range (a wrapped value would load as something else without a word).
long long integerInRange(const json& j, long long low, long long high, const char* what);
// A finite number a float can hold; beyond that range it is a FieldError, never an infinity.
float finiteFloat(const json& j, const char* what);
// "\"Simple\", \"Sliced\" or \"Tiled\"": the names an enum field takes.
std::string enumChoices(const char* const* names, size_t count);

template <>
struct FieldCodec<bool> {
  static const char* typeName() { return "bool"; }
  static void read(bool& v, const json& j, FieldReadContext&) {
    if (!j.is_boolean()) throwFieldType("a bool", j);
    v = j.get<bool>();
  }
  static json write(bool v) { return v; }
};

template <>
struct FieldCodec<int> {
  static const char* typeName() { return "int"; }
  static void read(int& v, const json& j, FieldReadContext&) {
    if (!j.is_number_integer()) throwFieldType("an integer", j);
    v = static_cast<int>(integerInRange(j, INT_MIN, INT_MAX, "an int"));
  }
  static json write(int v) { return v; }
};

template <>
struct FieldCodec<float> {
  static const char* typeName() { return "float"; }
  static void read(float& v, const json& j, FieldReadContext&) {
    v = finiteFloat(j, "a number");
  }
  static json write(float v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static const char* typeName() { return "string"; }
  static void read(std::string& v, const json& j, FieldReadContext&) {
    if (!j.is_string()) throwFieldType("a string", j);
    v = j.get<std::string>();
  }
  static json write(const std::string& v) { return v; }
};

template <>
struct FieldCodec<Vec2> {
  static const char* typeName() { return "vec2"; }
  static void read(Vec2& v, const json& j, FieldReadContext&);
  static json write(Vec2 v) { return json::array({v.x, v.y}); }
};

template <>
struct FieldCodec<Vec3> {
  static const char* typeName() { return "vec3"; }
  static void read(Vec3& v, const json& j, FieldReadContext&);
  static json write(Vec3 v) { return json::array({v.x, v.y, v.z}); }
};

template <>
struct FieldCodec<Color> {
  static const char* typeName() { return "color"; }
  // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
  static void read(Color& v, const json& j, FieldReadContext&);
  static json write(Color v) { return json::array({v.r, v.g, v.b, v.a}); }
};

std::string pathOfObject(const SceneObject& o);
std::string bindRefTarget(SceneObject& o, std::type_index type, std::weak_ptr<void>* out);

// References by object path. A Ref<SceneObject> takes the object, a Ref<Node> its node and a
// Ref<Component type> the first component of that type on it.
template <class T>
struct FieldCodec<Ref<T>> {
  static const char* typeName() { return "reference"; }
  static void read(Ref<T>& v, const json& j, FieldReadContext& ctx) {
    if (j.is_null()) {
      v.reset();
      return;
    }
    if (!j.is_string()) throwFieldType("an object path or null", j);
    Ref<T>* target = &v;
    ctx.resolveLater(j.get<std::string>(), [target](SceneObject& o) { return bind(*target, o); });
  }
  static json write(const Ref<T>& v);
  static std::string bind(Ref<T>& v, SceneObject& o);
};

template <class E>
struct FieldCodec<std::vector<E>> {
  static std::string& name() {
    static std::string n = std::string("array of ") + FieldCodec<E>::typeName();
    return n;
  }
  static const char* typeName() { return name().c_str(); }
  static void read(std::vector<E>& v, const json& j, FieldReadContext& ctx) {
    if (!j.is_array()) throwFieldType("an array", j);
    // Reserve first: deferred reference binders keep the element's address.
    v.clear();
    v.resize(j.size());
    for (size_t i = 0; i < j.size(); ++i) {
      try {
        FieldCodec<E>::read(v[i], j[i], ctx);
      } catch (const FieldError& e) {
        throw FieldError("[" + std::to_string(i) + "]: " + e.what());
      }
    }
  }
  static json write(const std::vector<E>& v) {
    json out = json::array();
    for (const auto& e : v) out.push_back(FieldCodec<E>::write(e));
    return out;
  }
};

// Enums are written by name; a module lists them in a specialisation of EnumNames:
//   template <> struct EnumNames<SpriteDrawMode> {
//     static constexpr const char* typeName = "drawMode";
//     static constexpr const char* names[] = {"Simple", "Sliced", "Tiled"};  // numbers 0, 1, 2
//   };

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static const char* typeName() { return EnumNames<E>::typeName; }
  static void read(E& v, const json& j, FieldReadContext&) {
    const auto& names = EnumNames<E>::names;
    const size_t count = std::size(names);
    if (j.is_number_integer()) {
      // Only the numbers of listed names: any other would cast to a value no code handles.
      bool listed = j.is_number_unsigned() ? j.get<unsigned long long>() < count
                                           : j.get<long long>() >= 0 && j.get<long long>() < static_cast<long long>(count);
      if (!listed)
        throw FieldError(j.dump() + " is not a " + EnumNames<E>::typeName + " (0 to " + std::to_string(count - 1) +
                         "); use " + enumChoices(names, count));
      v = static_cast<E>(j.get<long long>());
      return;
    }
    if (!j.is_string()) throwFieldType("an enum name or number", j);
    for (size_t i = 0; i < count; ++i)
      if (j.get<std::string>() == names[i]) {
        v = static_cast<E>(i);
        return;
      }
    throw FieldError("unknown value \"" + j.get<std::string>() + "\" for " + EnumNames<E>::typeName + "; use " +
                     enumChoices(names, count));
  }
  static json write(E v) {
    auto i = static_cast<size_t>(v);
    const auto& names = EnumNames<E>::names;
    return i < std::size(names) ? json(names[i]) : json(static_cast<int>(v));
  }
};

}  // namespace playrooms

#include "platform/core/type_registry_impl.h"
