/*
 * Runs a button's listeners on a click, picks its tint and reads and writes listeners as JSON. A
 * listener names a target object, a component type and an operation as text; reading checks those
 * names once the target path resolves, and invokeListener looks the component up again at each
 * click. Press state is not stored here but asked of UiSystem.
 */
#include "platform/ui/ui_button.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/ui/ui_image.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

namespace {

// Gives the first match in component order, so with two components of one type a listener reaches
// only the first that is not destroyed.
Component* findByTypeName(SceneObject& o, const std::string& typeName) {
  for (const auto& c : o.components())
    if (!c->isDestroyed() && c->typeName() == typeName) return c.get();
  return nullptr;
}

// The operations a listener may call on the target object itself.
bool isObjectOperation(const ButtonListener& l) { return l.component == "SceneObject" && l.operation == "SetActive"; }

OperationArg argFromJson(const json& j) {
  if (j.is_null()) return {};
  if (j.is_boolean()) return j.get<bool>() ? 1 : 0;
  // Tested before is_number, which is true for integers as well: 3 is kept as an int, 3.0 as a
  // float.
  if (j.is_number_integer()) return static_cast<int>(integerInRange(j, INT_MIN, INT_MAX, "an int argument"));
  if (j.is_number()) return finiteFloat(j, "a number");
  if (j.is_string()) return j.get<std::string>();
  throwFieldType("a number, bool, string or null", j);
}

// Booleans do not come back as they were written: argFromJson stores true as the int 1, so 1 is
// what gets saved.
json argToJson(const OperationArg& a) {
  if (auto* f = std::get_if<float>(&a)) return *f;
  if (auto* i = std::get_if<int>(&a)) return *i;
  if (auto* s = std::get_if<std::string>(&a)) return *s;
  return nullptr;
}

}  // namespace

void invokeListener(const ButtonListener& l) {
  SceneObject& target = l.target.checked();
  // Handled before the component lookup, since "SceneObject" names the target itself. An argument
  // of 0 switches it off, any other number on.
  if (isObjectOperation(l)) {
    target.setActive(argAsFloat(l.argument) != 0);
    return;
  }
  Component* c = findByTypeName(target, l.component);
  if (!c) throw SetupError("object " + target.path() + " has no " + l.component + " for the listener " + l.operation);
  callOperation(*c, l.operation, l.argument);
}

UiImage* UiButton::image() const {
  // An explicitly set image wins over one on the button's own object; the result is null when
  // there is neither.
  if (UiImage* i = targetImage.get()) return i;
  return object().getComponent<UiImage>();
}

bool UiButton::pressed() const {
  UiSystem* ui = object().world().findSystem<UiSystem>();
  // A finger that slides off the button while held makes this false, though UiSystem may still
  // name it as the pressed button.
  return ui && ui->pressedButton() == this && ui->pressedButtonUnderPointer();
}

Color UiButton::currentTint() const {
  // Disabled is tested first, so a button switched off in mid-press shows disabledTint.
  if (!interactable) return disabledTint;
  if (pressed()) return pressedTint;
  return {};
}

void UiButton::click() {
  World& world = object().world();
  // Copied: a listener may change the list (or destroy this button) while we walk it.
  std::vector<ButtonListener> listeners = clickListeners;
  for (const ButtonListener& l : listeners) {
    const std::string op = l.operation.empty() ? std::string("listener") : l.operation;
    // Each listener gets its own guarded call, labelled with its operation name.
    world.guarded(this, op.c_str(), [&] { invokeListener(l); });
  }
  onClick.raise();
}

void UiButton::awake() { object().world().system<UiSystem>(); }

void FieldCodec<ButtonListener>::read(ButtonListener& v, const json& j, FieldReadContext& ctx) {
  if (!j.is_object()) throwFieldType("a listener object", j);
  for (auto& [key, value] : j.items())
    if (key != "target" && key != "component" && key != "operation" && key != "argument")
      throw FieldError("unknown listener key \"" + key + "\"");
  auto text = [&](const char* key) {
    if (!j.contains(key) || !j[key].is_string()) throw FieldError(std::string("listener needs a string \"") + key + "\"");
    return j[key].get<std::string>();
  };
  // Cleared first, so an argument or target left out of the JSON does not keep its earlier value.
  v = ButtonListener{};
  v.component = text("component");
  v.operation = text("operation");
  v.argument = j.contains("argument") ? argFromJson(j["argument"]) : OperationArg{};
  const json& target = j.contains("target") ? j["target"] : json();
  if (target.is_null()) return;  // an empty slot: clicking logs a set-up error
  if (!target.is_string()) throwFieldType("an object path or null", target);
  // The callback below writes through this pointer after read has returned, so v must stay at the
  // same address until the path is resolved.
  ButtonListener* out = &v;
  ctx.resolveLater(target.get<std::string>(), [out](SceneObject& o) -> std::string {
    // An empty string returned from here means success; any other text is the problem to report.
    out->target = Ref<SceneObject>(o.shared_from_this());
    if (isObjectOperation(*out)) return {};
    // Checked here so the validator reports a listener that could never run.
    Component* c = findByTypeName(o, out->component);
    if (!c) return "object " + o.path() + " has no component " + out->component;
    if (!c->type().findOperation(out->operation))
      return out->component + " has no operation \"" + out->operation + "\"";
    return {};
  });
}

json FieldCodec<ButtonListener>::write(const ButtonListener& v) {
  json out = json::object();
  out["target"] = v.target ? json(v.target->path()) : json(nullptr);
  out["component"] = v.component;
  out["operation"] = v.operation;
  // An absent argument is left out rather than written as null; both read back as no argument.
  if (!std::holds_alternative<std::monostate>(v.argument)) out["argument"] = argToJson(v.argument);
  return out;
}

}  // namespace playrooms
