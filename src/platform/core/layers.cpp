#include "platform/core/layers.h"

#include <array>

namespace playrooms {

namespace {
std::array<std::string, 32>& table() {
  static std::array<std::string, 32> t = [] {
    std::array<std::string, 32> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    a[8] = "InteractableObject";
    return a;
  }();
  return t;
}
}  // namespace

int Layers::find(const std::string& name) {
  auto& t = table();
  for (int i = 0; i < 32; ++i)
    if (t[i] == name) return i;
  return -1;
}

int Layers::index(const std::string& name) {
  if (int i = find(name); i >= 0) return i;
  auto& t = table();
  for (int i = 8; i < 32; ++i)
    if (t[i].empty()) {
      t[i] = name;
      return i;
    }
  return -1;
}

std::string Layers::name(int index) { return index >= 0 && index < 32 ? table()[index] : std::string(); }

LayerMask Layers::mask(std::initializer_list<const char*> names) {
  LayerMask m = 0;
  for (const char* n : names)
    if (int i = index(n); i >= 0) m |= 1u << i;
  return m;
}

}  // namespace playrooms
