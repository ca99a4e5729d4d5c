// GameManager: the one global record of the game's modes. A plain object created on first use;
// it outlives every scene change and is never stored.
#pragma once

namespace playrooms {

class GameManager {
 public:
  static GameManager& Instance();

  bool CamerMovement = false;  // declared with the others; nothing uses it
  bool Tapped = false;         // declared with the others; nothing uses it
  bool ForUI = false;          // a full-screen UI covers the play scene
  bool HandlingInstrumentSounds = false;
  bool ForMiniGame = false;  // nothing sets it; read together with ForUI
  bool ForLift = false;
  bool ForPause = false;
  bool ForEscape = false;
  bool ForTutorial = false;
  bool Forsound = false;
  int SelectedLevel = 0;
  int ads = 0;      // loading screens completed since the app started
  int loading = 0;  // build index the loading screen opens next

  // Scene touch handlers do nothing while this holds.
  static bool sceneCovered() {
    const GameManager& g = Instance();
    return g.ForUI || g.ForMiniGame;
  }

  // Tests and the headless runner start each run from a fresh record.
  static void resetForTests();

 private:
  GameManager() = default;
};

}  // namespace playrooms
