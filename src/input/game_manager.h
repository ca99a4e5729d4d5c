// GameManager: the one record of the game's modes for a run. It lives in the world's game state:
// created with every flag false and every counter 0 on first use, kept across scene changes,
// never stored, and a new world starts with a fresh one.
#pragma once

namespace playrooms {

class World;

class GameManager {
 public:
  // The run's record, created on first use.
  static GameManager& Instance(World& world);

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

  // The stored preference of the tap-to-carry setting (1: a tap lifts an item, a second tap
  // sends it; the settings popup's toggle writes it, the item mover reads it).
  static constexpr const char* kTapToCarryKey = "TapToCarry";

  // Scene touch handlers do nothing while this holds.
  static bool sceneCovered(World& world) {
    const GameManager& g = Instance(world);
    return g.ForUI || g.ForMiniGame;
  }
};

}  // namespace playrooms
