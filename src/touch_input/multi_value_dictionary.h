#pragma once

#include <functional>
#include <unordered_map>
#include <unordered_set>

namespace RorOdoriz {

/// A map from a key to a set of values. A key exists exactly while its set
/// holds something: adding to a missing key creates the set, removing the
/// last value removes the key.
template <class K, class V>
class MultiValueDictionary {
 public:
  using ValueSet = std::unordered_set<V>;

  /// Adds `a_oValue` under `a_oKey` (nothing when it is already there).
  void Add(const K& a_oKey, const V& a_oValue) { m_oMap[a_oKey].insert(a_oValue); }

  bool ContainsKey(const K& a_oKey) const { return m_oMap.find(a_oKey) != m_oMap.end(); }

  bool ContainsValue(const K& a_oKey, const V& a_oValue) const {
    auto it = m_oMap.find(a_oKey);
    return it != m_oMap.end() && it->second.count(a_oValue) > 0;
  }

  /// True when the value was there.
  bool Remove(const K& a_oKey, const V& a_oValue) {
    auto it = m_oMap.find(a_oKey);
    if (it == m_oMap.end()) return false;
    const bool removed = it->second.erase(a_oValue) > 0;
    if (it->second.empty()) m_oMap.erase(it);
    return removed;
  }

  /// Removes every value of the key that matches; answers how many went.
  size_t RemoveWhere(const K& a_oKey, const std::function<bool(const V&)>& a_rPredicate) {
    auto it = m_oMap.find(a_oKey);
    if (it == m_oMap.end()) return 0;
    const size_t removed = std::erase_if(it->second, a_rPredicate);
    if (it->second.empty()) m_oMap.erase(it);
    return removed;
  }

  /// Adds every value of every key of `a_rOther`.
  void Merge(const MultiValueDictionary& a_rOther) {
    for (const auto& [key, values] : a_rOther.m_oMap)
      m_oMap[key].insert(values.begin(), values.end());
  }

  /// The set of the key, or null when the key holds nothing.
  const ValueSet* GetValues(const K& a_oKey) const {
    auto it = m_oMap.find(a_oKey);
    return it == m_oMap.end() ? nullptr : &it->second;
  }

  /// The set of the key; with `a_bReturnEmptySet` a missing key answers a
  /// shared empty set instead of null.
  const ValueSet* GetValues(const K& a_oKey, bool a_bReturnEmptySet) const {
    const ValueSet* values = GetValues(a_oKey);
    return values || !a_bReturnEmptySet ? values : &EmptySet();
  }

  size_t Count() const { return m_oMap.size(); }
  void Clear() { m_oMap.clear(); }

 private:
  static const ValueSet& EmptySet() {
    static const ValueSet ms_oEmpty;
    return ms_oEmpty;
  }

  std::unordered_map<K, ValueSet> m_oMap;
};

}  // namespace RorOdoriz
