/*
 * Brings the SDK up from one root object and keeps that root unique. The first root to wake takes
 * the slot, prepares the shared services and creates the managers beneath itself; a later one
 * destroys itself. The templates are filled in by the constructor, so they can be replaced until
 * Awake uses them.
 */
#include "publisher_sdk/brisk_sdk_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "publisher_sdk/brisk_ab_test_manager.h"
#include "publisher_sdk/brisk_ads_manager.h"
#include "publisher_sdk/brisk_analytics_manager.h"
#include "publisher_sdk/brisk_privacy_manager.h"
#include "publisher_sdk/brisk_rating_manager.h"
#include "publisher_sdk/brisk_sdk.h"
#include "publisher_sdk/brisk_utility.h"
#include "publisher_sdk/privacy_pop_up_template.h"
#include "publisher_sdk/vela_thread.h"
#include "service_clients/app_events.h"

namespace BriskInternal {
namespace {

engine::Ref<BriskSDKManager>& Slot() {
  static engine::Ref<BriskSDKManager> slot;
  return slot;
}

// The type name becomes the object's name, and the manager is added only when the template is
// built.
template <class T>
engine::Template ShippedTemplate() {
  return engine::Template{T::kTypeName, [](engine::GameObject& root) { root.AddComponent<T>(); }};
}

}  // namespace

BriskSDKManager::BriskSDKManager()
    : privacyManager(PrivacyManagerTemplate()),
      analyticsManager(ShippedTemplate<BriskAnalyticsManager>()),
      adsManager(ShippedTemplate<BriskAdsManager>()),
      abTestManager(ShippedTemplate<BriskABTestManager>()),
      ratingManager(ShippedTemplate<BriskRatingManager>()) {}

BriskSDKManager* BriskSDKManager::instance() { return Slot().Get(); }

void BriskSDKManager::Awake() {
  if (BriskSDKManager* existing = instance()) {
    // A repeated Awake of the live root does nothing, while a duplicate goes with its whole object
    // and creates no managers.
    if (existing != this) engine::Destroy(gameObject());
    return;
  }
  // Taken before the managers are created, so code they run can already find the root.
  Slot() = this;
  transform()->SetParent(nullptr);
  engine::DontDestroyOnLoad(gameObject());
  // Before anything can queue work, so nothing waits for the privacy answer.
  VelaThread::initVelaThread();
  service_clients::AppEvents::Configure(Brisk::BriskSDK::Settings().faceBookAppID);

  engine::Transform* root = transform();
  BriskUtility::CreateSubManager<BriskPrivacyManager>(root, privacyManager);
  BriskUtility::CreateSubManager<BriskAnalyticsManager>(root, analyticsManager);
  BriskUtility::CreateSubManager<BriskAdsManager>(root, adsManager);
  BriskUtility::CreateSubManager<BriskABTestManager>(root, abTestManager);
  BriskUtility::CreateSubManager<BriskRatingManager>(root, ratingManager);
}

void BriskSDKManager::OnDestroy() {
  // A destroyed duplicate comes through here too, and must not empty the live root's slot.
  if (instance() == this) Slot().Reset();
}

}  // namespace BriskInternal
