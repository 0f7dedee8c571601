#include "economy/money_manager.h"

#include <climits>
#include <cstdint>
#include <map>

#include "engine/storage/key_value_store.h"

namespace VodUduzi {

namespace {

std::string KeyOf(const std::string& prefix, std::string_view moneyName) {
  if (moneyName.empty()) return prefix;
  std::string key = prefix;
  key += '_';
  key += moneyName;
  return key;
}

int Saturate(int64_t value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

std::string MoneyManager::GetMoneySaveKey(std::string_view moneyName) {
  return KeyOf(money_saveKey, moneyName);
}

std::string MoneyManager::GetMoneyInitializedSaveKey(std::string_view moneyName) {
  return KeyOf(money_initialized_saveKey, moneyName);
}

const std::string& MoneyManager::SaveKeyOf(std::string_view moneyName) {
  // A wallet's key is built the first time it is asked for: a gem picked up
  // mid-race reads and saves its wallet without building a string.
  static std::map<std::string, std::string, std::less<>> keys;
  auto it = keys.find(moneyName);
  if (it == keys.end()) it = keys.emplace(std::string(moneyName), GetMoneySaveKey(moneyName)).first;
  return it->second;
}

int MoneyManager::GetMoney(std::string_view moneyName) const {
  return engine::KeyValueStore::GetInt(SaveKeyOf(moneyName), 0);
}

void MoneyManager::Store(const std::string& moneyName, int value) {
  engine::KeyValueStore::SetInt(SaveKeyOf(moneyName), value);
  onMoneyChange.Raise(moneyName);
}

void MoneyManager::SetMoney(const std::string& moneyName, int value) {
  Store(moneyName, value);
  lastMoneyOperation = MoneyOperation{moneyName, MoneyOperationType::Set, value};
}

void MoneyManager::AddMoney(const std::string& moneyName, int value) {
  // A wallet at the limit stays there rather than wrapping to a debt.
  Store(moneyName, Saturate(static_cast<int64_t>(GetMoney(moneyName)) + value));
  lastMoneyOperation = MoneyOperation{moneyName, MoneyOperationType::Add, value};
  onMoneyAdd.Raise(moneyName, value);
}

bool MoneyManager::TryUseMoney(const std::string& moneyName, int value, bool useAllIfNotEnough,
                               int& usedValued) {
  const int have = GetMoney(moneyName);
  int amount = value;
  if (have < value) amount = useAllIfNotEnough ? have : 0;
  usedValued = amount;
  if (amount <= 0) return false;
  Store(moneyName, Saturate(static_cast<int64_t>(have) - amount));
  lastMoneyOperation = MoneyOperation{moneyName, MoneyOperationType::Use, amount};
  return true;
}

bool MoneyManager::TryUseMoney(const std::string& moneyName, int value, bool useAllIfNotEnough) {
  int used = 0;
  return TryUseMoney(moneyName, value, useAllIfNotEnough, used);
}

void MoneyManager::Awake() {
  SingletonTemplate::Awake();
  if (!IsSingletonHolder()) return;
  GiveStartMoney();
}

void MoneyManager::GiveStartMoney() {
  const std::vector<StartMoneyValue>& values =
      debug_useDebugStartMoneyValues ? debug_startMoneyValues : startMoneyValues;
  for (const StartMoneyValue& entry : values) {
    const std::string flagKey = GetMoneyInitializedSaveKey(entry.moneyName);
    if (engine::KeyValueStore::GetInt(flagKey, 0) == 1) continue;
    // A wallet that already holds money (it was earned before this wallet
    // joined the starting list in an update) keeps it: the grant is only
    // for a wallet that has never been written.
    if (!engine::KeyValueStore::HasKey(GetMoneySaveKey(entry.moneyName)))
      SetMoney(entry.moneyName, entry.moneyValue);
    engine::KeyValueStore::SetInt(flagKey, 1);
  }
}

}  // namespace VodUduzi
