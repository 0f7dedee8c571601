#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace GameFramework::SimpleGame {

/// Shows the score of the current play in decimal; with `hideZeroScore`
/// the text is switched off while the score is 0 or less (which in the
/// race is always).
class ScoreCounter : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textComponent;
  bool hideZeroScore = false;
  bool updateOnScoreChange = true;

  void Refresh();

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Subscription scoreChange_;
};

/// Shows the stored best score of the current mode in decimal, from its
/// first frame on and at every best-score change.
class BestScoreCounter : public engine::Behaviour {
 public:
  engine::Ref<engine::ui::Text> textComponent;
  bool started = false;

  void Refresh();

  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Subscription bestScoreChange_;
};

/// Switches its root on exactly when the current mode has a best score
/// above 0, so a new player sees no empty record.
class ActivateOnlyWhenHaveABestScore : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> activationRoot;
  bool started = false;

  void Refresh();

  void Start() override;
  void OnEnable() override;
};

/// The stored best of the current mode (0 without a score manager).
int CurrentBestScore();

}  // namespace GameFramework::SimpleGame
