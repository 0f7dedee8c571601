/*
 * Keeps the score displays in line with ScoreManager by reading its values again on each refresh
 * instead of storing them. Without a manager both scores count as 0. The best-score classes ignore
 * enables until Start has run, then refresh on each later one.
 */
#include "game_flow/score_counter.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/text.h"
#include "game_flow/score_manager.h"

namespace GameFramework::SimpleGame {

int CurrentBestScore() {
  const ScoreManager* manager = ScoreManager::Instance();
  return manager ? manager->BestScore() : 0;
}

void ScoreCounter::Awake() {
  // Held from Awake to OnDestroy, not per enable.
  scoreChange_ = engine::Subscription(ScoreManager::onScoreChange, [this] {
    if (updateOnScoreChange) Refresh();
  });
}

void ScoreCounter::OnEnable() { Refresh(); }

void ScoreCounter::OnDestroy() { scoreChange_.Reset(); }

void ScoreCounter::Refresh() {
  engine::ui::Text* text = textComponent.Get();
  if (!text) return;
  const ScoreManager* manager = ScoreManager::Instance();
  const int value = manager ? manager->Score() : 0;
  if (value <= 0 && hideZeroScore) {
    // Only the text is disabled, so the subscription lives on and a later positive score can show
    // it again.
    text->SetEnabled(false);
    return;
  }
  text->SetEnabled(true);
  text->text = std::to_string(value);
}

void BestScoreCounter::Start() {
  started = true;
  bestScoreChange_ = engine::Subscription(ScoreManager::onBestScoreChange, [this] { Refresh(); });
  Refresh();
}

void BestScoreCounter::OnEnable() {
  if (started) Refresh();
}

void BestScoreCounter::OnDestroy() { bestScoreChange_.Reset(); }

void BestScoreCounter::Refresh() {
  if (engine::ui::Text* text = textComponent.Get()) text->text = std::to_string(CurrentBestScore());
}

void ActivateOnlyWhenHaveABestScore::Start() {
  started = true;
  Refresh();
}

void ActivateOnlyWhenHaveABestScore::OnEnable() {
  if (started) Refresh();
}

// Runs at Start and on later enables only; a new best score does not trigger it by itself.
void ActivateOnlyWhenHaveABestScore::Refresh() {
  if (engine::GameObject* root = activationRoot.Get()) root->SetActive(CurrentBestScore() > 0);
}

}  // namespace GameFramework::SimpleGame
