// BackButtonScript: the back key (Escape on the desktop) opens the scene named goToSceneName,
// once. Before it goes it does what every scene change does (time scale 1, ForPause, ForUI and
// ForEscape cleared), so that the next scene never starts paused or covered.
#pragma once

#include <string>

#include "platform/core/component.h"

namespace playrooms {

class BackButtonScript : public Behaviour {
 public:
  std::string goToSceneName;

  bool used() const { return stop; }
  void update() override;

 private:
  bool stop = false;
};

}  // namespace playrooms
