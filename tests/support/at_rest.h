// Whether every item of a room dump is at rest somewhere a child would call a place: on a point
// of an area (a shelf's spot, a hand, the character bar), on an area without points, on the
// floor (its body touching a strip tagged "Ground"), or at home (under its first parent at its first
// place). An item in none of these hangs in the air. Hidden items (in a generator's pool) are
// at rest wherever they are.
#pragma once

#include <cmath>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace playrooms::testing_support {

namespace at_rest_detail {

using json = nlohmann::json;

inline const json* componentOf(const json& object, const std::string& type) {
  for (const auto& c : object["components"])
    if (c["type"] == type) return &c;
  return nullptr;
}

// Every kind of item carries the item's fields.
inline const json* itemOf(const json& object) {
  for (const char* kind : {"Interactable", "CharacterManager", "ClothAttacherObjects", "ClothAttacherObjects2", "AttacherObjects"})
    if (const json* c = componentOf(object, kind)) return c;
  return nullptr;
}

inline bool near(const json& a, const json& b, float eps) {
  for (int i = 0; i < 2; ++i)
    if (std::fabs(a[i].get<float>() - b[i].get<float>()) > eps) return false;
  return true;
}

struct Strip {
  float left, right, bottom, top;
};

// The floor strips' boxes in the world (their colliders' size and offset times the scale).
inline std::vector<Strip> floorStrips(const json& dump) {
  std::vector<Strip> out;
  for (const auto& o : dump["objects"]) {
    if (o["tag"] != "Ground" || o["activeInHierarchy"] != true) continue;
    const json* box = componentOf(o, "BoxCollider");
    if (!box || !box->contains("size")) continue;
    const float sx = std::fabs(o["localScale"][0].get<float>()), sy = std::fabs(o["localScale"][1].get<float>());
    const float w = (*box)["size"][0].get<float>() * sx, h = (*box)["size"][1].get<float>() * sy;
    float ox = 0, oy = 0;
    if (box->contains("offset")) {
      ox = (*box)["offset"][0].get<float>() * sx;
      oy = (*box)["offset"][1].get<float>() * sy;
    }
    const float x = o["position"][0].get<float>() + ox, y = o["position"][1].get<float>() + oy;
    out.push_back({x - w / 2, x + w / 2, y - h / 2, y + h / 2});
  }
  return out;
}

}  // namespace at_rest_detail

// The items of the dump that rest on nothing, each with where it is.
inline std::vector<std::string> itemsInTheAir(const nlohmann::json& dump) {
  using namespace at_rest_detail;
  // How near counts as touching: the drop's own circle around the item (0.1), a shape's skin
  // and rounding.
  constexpr float kSlack = 0.12f;
  std::map<std::string, const json*> byPath;
  for (const auto& o : dump["objects"]) byPath[o["path"]] = &o;
  const std::vector<Strip> strips = floorStrips(dump);

  auto isPointOf = [&](const json& parent) {
    if (!parent["parent"].is_string()) return false;
    auto grand = byPath.find(parent["parent"].get<std::string>());
    if (grand == byPath.end()) return false;
    for (const char* owner : {"PlacingObjectData", "CharacterBarController"}) {
      const json* c = componentOf(*grand->second, owner);
      if (!c) continue;
      const char* list = std::string(owner) == "PlacingObjectData" ? "arrayOfPoints" : "arrayOfStandingPoints";
      if (!c->contains(list)) continue;
      for (const auto& p : (*c)[list])
        if (p == parent["path"]) return true;
    }
    return false;
  };

  std::vector<std::string> out;
  for (const auto& o : dump["objects"]) {
    const json* item = itemOf(o);
    if (!item || o["activeInHierarchy"] != true) continue;
    const std::string parentPath = o["parent"].is_string() ? o["parent"].get<std::string>() : "";
    const json* parent = byPath.count(parentPath) ? byPath[parentPath] : nullptr;
    if (parent && (componentOf(*parent, "PlacingObjectData") || isPointOf(*parent))) continue;  // on an area
    if (item->contains("initParent") && (*item)["initParent"] == o["parent"] && item->contains("originalPosition") &&
        near((*item)["originalPosition"], o["localPosition"], kSlack))
      continue;  // at home
    // On the floor: its body (its own box, else its position) overlaps a floor strip.
    const float x = o["position"][0].get<float>(), y = o["position"][1].get<float>();
    float halfW = 0, halfH = 0, cx = x, cy = y;
    if (const json* box = componentOf(o, "BoxCollider"); box && box->contains("size")) {
      const float sx = std::fabs(o["localScale"][0].get<float>()), sy = std::fabs(o["localScale"][1].get<float>());
      halfW = (*box)["size"][0].get<float>() * sx / 2;
      halfH = (*box)["size"][1].get<float>() * sy / 2;
      if (box->contains("offset")) {
        cx += (*box)["offset"][0].get<float>() * sx;
        cy += (*box)["offset"][1].get<float>() * sy;
      }
    }
    bool onFloor = false;
    for (const Strip& s : strips)
      onFloor = onFloor || (cx + halfW >= s.left - kSlack && cx - halfW <= s.right + kSlack &&
                            cy + halfH >= s.bottom - kSlack && cy - halfH <= s.top + kSlack);
    if (onFloor) continue;
    out.push_back(o["path"].get<std::string>() + " at (" + std::to_string(x) + ", " + std::to_string(y) + ")");
  }
  return out;
}

}  // namespace playrooms::testing_support
