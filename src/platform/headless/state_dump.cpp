/*
 * Collects the state of a running world into one JSON tree and writes such a tree as text.
 * dumpState fills the tree section by section, calling dumpObject for each scene object and,
 * through it, component for each live component, then passes the whole through tidyNumbers.
 * formatDump is a separate step that only lays out text, so a tree taken straight from dumpObject
 * still holds untidied numbers. Keys come out sorted, since nlohmann::json keeps objects in an
 * ordered map, not in the order of the assignments here.
 */
#include "platform/headless/state_dump.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unordered_map>

#include "platform/core/camera.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/statics.h"
#include "platform/core/type_registry.h"
#include "platform/core/world.h"
#include "platform/device/service_calls.h"
#include "platform/motion/motion_pending.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui_system.h"

namespace playrooms {

namespace {

using json = nlohmann::json;

json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }
json rect(const ScreenRect& r) { return json::array({r.x, r.y, r.width, r.height}); }


// Floats widened to double print as 0.10000000149011612; seven significant digits is all a
// float holds, and -0 reads as 0.
void tidyNumbers(json& j) {
  if (j.is_number_float()) {
    double d = j.get<double>();
    if (!std::isfinite(d)) {
      j = nullptr;  // JSON has no NaN or infinity
      return;
    }
    char text[32];
    // Doubles are shortened as well: 1234.56789 prints as 1234.568 and is read back as that.
    // Integers never get here, so ids and counts keep all their digits.
    std::snprintf(text, sizeof text, "%.7g", d);
    d = std::strtod(text, nullptr);
    j = d == 0 ? 0.0 : d;
  } else if (j.is_structured()) {
    for (auto& child : j) tidyNumbers(child);
  }
}

// A layer without a name appears as its number, so a reader meets either a string or an integer.
json layerName(int layer) {
  std::string name = Layers::name(layer);
  return name.empty() ? json(layer) : json(name);
}

json component(const Component& c) {
  json out = json::object();
  out["type"] = c.typeName();
  out["enabled"] = c.enabled();
  // The designer's fields, then the play state the game keeps (a player's clip, a loop).
  for (const auto* list : {&c.type().fields, &c.type().state})
    for (const FieldInfo& field : *list) {
      // The key already holds the component's type name, which a field called "type" would
      // overwrite.
      if (field.name == "type") continue;
      // A field that throws a standard exception loses only its own value; the rest of the dump
      // goes on.
      try {
        out[field.name] = field.write(c);
      } catch (const std::exception& e) {
        out[field.name] = std::string("<unreadable: ") + e.what() + ">";
      }
    }
  return out;
}

json camera(World& world) {
  json out = json::object();
  Camera* cam = Camera::main();
  // Camera::main() takes no world, so with several worlds it may belong to another; its position
  // would be wrong here, and null is written instead.
  if (cam && &cam->object().world() == &world) {
    out["position"] = vec(cam->node().position());
    out["orthographicSize"] = cam->orthographicSize;
  } else {
    out["position"] = nullptr;
    out["orthographicSize"] = nullptr;
  }
  out["screen"] = json::array({world.screen().width, world.screen().height});
  // Where the view is drawn: the screen below a covered top strip, in pixels from the bottom left.
  out["viewport"] = rect(cam && &cam->object().world() == &world ? cam->viewport() : gameRect(world.screen()));
  return out;
}

json logLines() {
  json out = json::array();
  for (const LogLine& line : Log::lines())
    out.push_back({{"time", line.time}, {"level", toString(line.level)}, {"text", line.text}});
  return out;
}

// Indents one space per level. Arrays without nested arrays or objects stay on one line, so a
// position prints as [0, 1.5, -2], while the object list starts each element on a new line. Empty
// containers fall to the last branch and print as {} or [].
void format(const json& j, int depth, std::string& out) {
  auto newline = [&](int d) {
    out += '\n';
    out.append(static_cast<size_t>(d), ' ');
  };
  if (j.is_object() && !j.empty()) {
    out += '{';
    bool first = true;
    for (auto& [key, value] : j.items()) {
      if (!first) out += ',';
      first = false;
      newline(depth + 1);
      out += json(key).dump() + ": ";
      format(value, depth + 1, out);
    }
    newline(depth);
    out += '}';
  } else if (j.is_array() && !j.empty()) {
    bool flat = true;
    for (auto& e : j) flat = flat && !e.is_structured();
    if (flat) {
      out += '[';
      // The replace handler swaps invalid UTF-8 for a replacement character, where the default
      // would throw.
      for (size_t i = 0; i < j.size(); ++i) out += (i ? ", " : "") + j[i].dump(-1, ' ', false, json::error_handler_t::replace);
      out += ']';
      return;
    }
    out += '[';
    for (size_t i = 0; i < j.size(); ++i) {
      if (i > 0) out += ',';
      newline(depth + 1);
      format(j[i], depth + 1, out);
    }
    newline(depth);
    out += ']';
  } else {
    out += j.dump(-1, ' ', false, json::error_handler_t::replace);
  }
}

}  // namespace

std::string formatDump(const json& dump) {
  std::string out;
  format(dump, 0, out);
  out += '\n';
  return out;
}

json dumpObject(const SceneObject& o) {
  json out = json::object();
  const Node& n = o.node();
  // Ids stay with an object for its whole life, while paths change as it moves between parents.
  out["id"] = o.id();
  out["path"] = o.path();
  out["name"] = o.name;
  out["tag"] = o.tag;
  out["layer"] = layerName(o.layer);
  out["activeSelf"] = o.activeSelf();
  out["activeInHierarchy"] = o.activeInHierarchy();
  out["position"] = vec(n.position());
  out["localPosition"] = vec(n.localPosition());
  out["rotation"] = vec(n.eulerAngles());
  out["localScale"] = vec(n.localScale());
  SceneObject* parent = o.parentObject();
  out["parent"] = parent ? json(parent->path()) : json(nullptr);
  out["parentId"] = parent ? json(parent->id()) : json(nullptr);
  json components = json::array();
  for (const auto& c : o.components())
    if (!c->isDestroyed()) components.push_back(component(*c));
  out["components"] = std::move(components);
  return out;
}

json dumpState(World& world, const DumpSources& sources) {
  json out = json::object();
  out["frame"] = world.time().frameCount;
  out["time"] = world.time().time;
  out["realtime"] = world.time().realtime;
  out["scene"] = {{"buildIndex", world.activeSceneIndex}, {"name", world.activeSceneName}};
  out["camera"] = camera(world);
  // Every laid-out UI object's rectangle on screen, so that layout can be checked headless.
  std::unordered_map<const SceneObject*, ScreenRect> onScreen;
  // Without a UI system the map stays empty and no object gets a screenRect.
  if (const UiSystem* ui = world.findSystem<UiSystem>())
    for (const UiElement& e : ui->layout()) onScreen[e.object] = e.rect;
  json objects = json::array();
  for (SceneObject* o : world.allObjects()) {
    json j = dumpObject(*o);
    if (auto it = onScreen.find(o); it != onScreen.end()) j["screenRect"] = rect(it->second);
    objects.push_back(std::move(j));
  }
  out["objects"] = std::move(objects);
  out["statics"] = Statics::snapshot(world);
  MotionPending pending = pendingMotion(world);
  out["pending"] = {{"tweens", pending.tweens}, {"sequences", pending.sequences}, {"delayedActions", pending.delayedActions}};
  out["audio"] = sources.audio.is_null() ? json::array() : sources.audio;
  out["log"] = logLines();
  // Starts as an object because a default json is null; with no preferences the dump then shows
  // {}.
  json prefs = json::object();
  if (sources.prefs)
    for (const auto& [key, value] : sources.prefs->values()) prefs[key] = value;
  out["prefs"] = std::move(prefs);
  out["services"] = ServiceCalls::snapshot(world);
  // Has to come last: it covers only what is in the tree by now, field values and statics
  // included.
  tidyNumbers(out);
  return out;
}

}  // namespace playrooms
