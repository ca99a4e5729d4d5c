// ParentalGate: stands before everything that leaves the game or asks for a grown-up's opinion
// (the store page, the privacy policy page, the rating prompt). It asks a question only a reader
// can answer: a line of words names a few numbers ("For grown-ups: press five, two, eight and
// one") and the panel has a key for each of 1 to 9, in a new order every time. Pressing the
// named keys in order passes. A wrong key clears what was entered, draws a new question and rests
// the keys a moment (1 s, then twice as long at each wrong answer in a row, at most 16 s), so
// that a child's random presses cannot try their way through; the rest goes on when the gate is
// closed and asked again. Closing the panel (its close button or the back key) drops the request.
// The gate runs on real time, so it also works over the paused settings popup.
//
// Put the behaviour on an active UI object whose child `panel` starts hidden; the panel should
// hold a full-screen image so that nothing below takes touches while it asks. Each key is a
// button whose own object carries the UiText the gate writes its number in. The panel gets a
// ModalPanel (one is added when it has none) whose back key closes the gate.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ref.h"

namespace playrooms {

class UiButton;
class UiText;
class World;

class ParentalGate : public Behaviour {
 public:
  Ref<SceneObject> panel;                // shown while the gate asks
  Ref<UiText> question;                  // the words that name the numbers
  std::vector<Ref<UiButton>> keys;       // the number keys, 1 to 9 in a shuffled order
  std::vector<Ref<SceneObject>> entered; // optional: one mark shown per number pressed right
  int answerLength = 4;                  // how many numbers the question names
  float firstRest = 1;                   // seconds the keys rest after a wrong answer
  float longestRest = 16;                // the rest doubles with each wrong answer, up to this

  // Asks the scene's gate; `passed` runs once an adult has passed it. With no gate in the
  // scene nothing leaves the game (logged).
  static void ask(World& world, std::function<void()> passed);

  // Button actions: ask before opening this address; close the gate without passing.
  void AskToOpen(const std::string& url);
  void Cancel();

  bool asking() const { return asking_; }
  // The numbers the question names, in order (what a reader takes from the words).
  const std::vector<int>& answer() const { return answer_; }
  // The number on each key, in the order of `keys`.
  const std::vector<int>& keyNumbers() const { return keyNumbers_; }
  // The keys are resting after a wrong answer.
  bool resting() const;

  void start() override;
  void update() override;

 private:
  void open(std::function<void()> passed);
  void close();
  void newQuestion();
  void press(size_t key);
  void showEntered();
  void setKeysInteractable(bool on);

  std::function<void()> passed_;
  bool asking_ = false;
  std::vector<int> answer_;
  std::vector<int> keyNumbers_;
  size_t got_ = 0;          // numbers of the answer pressed so far
  int wrongInARow_ = 0;
  double restUntil_ = 0;    // real time
  bool keysOn_ = true;
};

}  // namespace playrooms
