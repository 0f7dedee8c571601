#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/event.h"
#include "engine/core/object.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace service_clients {

/// What the mediation stand-in draws over the game, as a phone shows a
/// network's ads: a banner strip along the bottom of the safe area, a
/// full-screen interstitial (an "Advertisement" card, a countdown, then a
/// close button) and a full-screen rewarded video (a countdown bar, then
/// "Reward granted" and a close button). Every part is clearly marked as an
/// ad. On its own canvas above every game screen, kept across scene loads.
///
/// Named elements, for scripted taps: "AdBanner", "AdInterstitial",
/// "AdRewarded", "AdClose", "AdCountdown", "AdRewardGranted".
class MediationPresenter : public engine::Behaviour {
 public:
  static constexpr const char* kObjectName = "MediationAds";
  /// Above every canvas of the game.
  static constexpr int kSortingOrder = 30000;
  /// Height of the banner strip, in units of the 1080 x 1920 reference screen.
  static constexpr float kBannerHeight = 150;

  /// The presenter, made on first use.
  static MediationPresenter* Ensure();
  /// The presenter, or null.
  static MediationPresenter* Instance();

  /// Engine-clock seconds at which the close button shows and the ad closes itself.
  void ShowInterstitial(double closableAt, double closesAt);
  /// Engine-clock seconds of the video's start and end.
  void ShowRewarded(double startsAt, double endsAt);
  void ShowRewardGranted();
  void HideFullScreen();
  void SetBanner(bool visible);

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  enum class Kind { None, Interstitial, Rewarded };

  void Build();
  void Layout();
  /// Writes every worded label again in the current language.
  void Reword();

  Kind kind_ = Kind::None;
  double closableAt_ = 0;
  double closesAt_ = 0;
  double startsAt_ = 0;
  bool rewardGranted_ = false;
  engine::GameObject* safeArea_ = nullptr;
  engine::GameObject* banner_ = nullptr;
  engine::GameObject* interstitial_ = nullptr;
  engine::GameObject* rewarded_ = nullptr;
  engine::GameObject* close_ = nullptr;
  engine::GameObject* countdownBadge_ = nullptr;
  engine::ui::Text* countdown_ = nullptr;
  engine::ui::Text* rewardedCountdown_ = nullptr;
  engine::ui::Image* rewardedBar_ = nullptr;
  engine::GameObject* grantedBadge_ = nullptr;
  int lastSecondsShown_ = -1;
  /// The labels that show a text of the string tables, with its identifier
  /// (the presenter's own children, which live as long as it).
  std::vector<std::pair<engine::ui::Text*, std::string>> wording_;
  engine::Subscription languageChange_;
};

}  // namespace service_clients
