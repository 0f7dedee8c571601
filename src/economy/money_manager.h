#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "game_flow/singleton_template.h"

namespace VodUduzi {

/// The named wallets of in-game money (a scene singleton), each a
/// persistent integer in the key-value store, written at once on every
/// change. Wallets the game uses: "Gem", "Coin", "Crown"; the empty name is
/// a wallet of its own.
///
/// When created it gives each wallet of the starting list its starting
/// amount, once in the life of the install.
class MoneyManager : public GameFramework::Template::SingletonTemplate<MoneyManager> {
 public:
  enum class MoneyOperationType : int { Set = 0, Add = 1, Use = 2 };

  /// One set, gain or spending.
  struct MoneyOperation {
    std::string name;
    MoneyOperationType type = MoneyOperationType::Set;
    int value = 0;
  };

  /// A wallet's starting amount.
  struct StartMoneyValue {
    std::string moneyName;
    int moneyValue = 0;
  };

  /// Raised after every write of a wallet amount, with the wallet name.
  static inline engine::StaticEvent<const std::string&> onMoneyChange;
  /// Raised after every gain, with the wallet name and the amount added.
  static inline engine::StaticEvent<const std::string&, int> onMoneyAdd;

  std::vector<StartMoneyValue> startMoneyValues;
  /// The last set, gain or spending; in memory only.
  MoneyOperation lastMoneyOperation;
  bool debug_useDebugStartMoneyValues = false;
  std::vector<StartMoneyValue> debug_startMoneyValues;

  static inline const std::string money_saveKey = "MoneyManager_Money";
  static inline const std::string money_initialized_saveKey = "MoneyManager_Money_Initialized";

  /// The stored amount; 0 when absent.
  int GetMoney(std::string_view moneyName) const;
  /// Stores `value`, raises `onMoneyChange`, records a Set.
  void SetMoney(const std::string& moneyName, int value);
  /// Adds `value` (the sum stops at the integer limits instead of wrapping),
  /// raises `onMoneyChange`, records an Add, then raises `onMoneyAdd`.
  void AddMoney(const std::string& moneyName, int value);
  /// Spends `value`, or all the wallet holds when short and
  /// `useAllIfNotEnough`; nothing when the amount to spend is 0 or less.
  /// Answers whether anything was spent; `usedValued` receives the amount.
  bool TryUseMoney(const std::string& moneyName, int value, bool useAllIfNotEnough,
                   int& usedValued);
  bool TryUseMoney(const std::string& moneyName, int value, bool useAllIfNotEnough = false);
  const MoneyOperation& LastMoneyOperation() const { return lastMoneyOperation; }

  /// "MoneyManager_Money_<name>", or the prefix alone for the empty name.
  static std::string GetMoneySaveKey(std::string_view moneyName);
  /// "MoneyManager_Money_Initialized_<name>", or the prefix alone for "".
  static std::string GetMoneyInitializedSaveKey(std::string_view moneyName);

  void Awake() override;

 private:
  void GiveStartMoney();
  void Store(const std::string& moneyName, int value);
  // `GetMoneySaveKey(moneyName)`, built once per wallet and kept.
  static const std::string& SaveKeyOf(std::string_view moneyName);
};

}  // namespace VodUduzi
