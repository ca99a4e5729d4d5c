// AniamtorStop: the café cup's drink marker. The end of the cup's filling clip calls `StopAnim`:
// the drinks machine under it (`off`, a switcher) switches off, the cup is marked full and can
// be carried away. `setdrinkon` empties it again; a reset of the cup does the same.
#pragma once

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class AniamtorStop : public Behaviour {
 public:
  Ref<SceneObject> off;  // the drinks machine; it carries the switcher
  bool drink = false;    // the cup is full; the machine's switcher reads it

  void StopAnim();
  void setdrinkon();

  bool wantsFrameCalls() const override { return false; }
};

}  // namespace playrooms
