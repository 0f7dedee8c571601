/*
 * Plays a JSON list of touches, named taps, keys, pad inputs and text into InputFeed at set times
 * or frames. Loading checks the whole list first and replaces the running script only if every
 * entry is valid. Pump then walks the entries with a cursor, sending all that are due and stopping
 * at the first that is not. The state also records which fingers, keys and pad the script holds,
 * so Clear can let go of them.
 */
#include "engine/input/scripted_input.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/input/input_feed.h"
#include "engine/platform/json_input.h"

namespace engine {
namespace {

// Named taps press with a finger scripts cannot name (those stop at 1000).
constexpr int kTapFinger = 1001;
// Longer than any path of object names the game builds.
constexpr size_t kLongestTapPath = 256;
// Typed text comes a few characters at a time; a longer entry is a mistake.
constexpr size_t kLongestText = 256;

// Entries before cursor have been played and stay in the list. fingersDown and keysDown hold only
// what the script has pressed and not yet released.
struct ScriptState {
  std::vector<ScriptedInput::Entry> entries;
  size_t cursor = 0;
  std::vector<int> fingersDown;
  ScriptedInput::TapResolver tapResolver = nullptr;
  std::vector<std::string> failedTaps;
  std::vector<KeyCode> keysDown;
  bool padConnected = false;
};

ScriptState& State() {
  static ScriptState state;
  return state;
}

// Returns false so that callers can report and leave in one statement. The index counts from 0,
// and a null error drops the message.
bool Fail(std::string* error, size_t index, const std::string& what) {
  if (error) *error = "entry " + std::to_string(index) + ": " + what;
  return false;
}

bool ParsePhase(const std::string& name, TouchPhase* phase) {
  static const std::pair<const char*, TouchPhase> kPhases[] = {
      {"began", TouchPhase::Began},
      {"moved", TouchPhase::Moved},
      {"stationary", TouchPhase::Stationary},
      {"ended", TouchPhase::Ended},
      {"canceled", TouchPhase::Canceled}};
  for (const auto& [text, value] : kPhases) {
    if (name == text) {
      *phase = value;
      return true;
    }
  }
  return false;
}

// Gives false both for a missing key and for a value that does not fit; the caller tells the two
// apart.
bool ReadCoordinate(const nlohmann::json& item, const char* key, float* out) {
  auto it = item.find(key);
  return it != item.end() && JsonInput::ToFloat(*it, out);
}

bool ReadDown(const nlohmann::json& item, size_t i, bool* down, std::string* error) {
  auto it = item.find("down");
  // Only a JSON boolean will do; 0 and 1 are refused.
  if (it == item.end() || !it->is_boolean()) return Fail(error, i, "needs \"down\": true or false");
  *down = it->get<bool>();
  return true;
}

// A key, pad button or pad axis entry; false with the message when it is
// malformed. `handled` is false for a touch entry (none of the three keys).
bool ParseDeviceEntry(const nlohmann::json& item, size_t i, ScriptedInput::Entry* entry,
                      bool* handled, std::string* error) {
  using Kind = ScriptedInput::Kind;
  // Adds up the keys present, so 0 means a touch entry and 2 or more means a mixed one.
  const int kinds =
      static_cast<int>(item.contains("key")) + static_cast<int>(item.contains("button")) +
      static_cast<int>(item.contains("axis")) + static_cast<int>(item.contains("text"));
  *handled = kinds > 0;
  if (kinds == 0) return true;
  if (kinds > 1)
    return Fail(error, i, "needs only one of \"key\", \"button\", \"axis\" and \"text\"");
  if (item.contains("finger") || item.contains("phase"))
    return Fail(error, i, "a key, button, axis or text entry takes no \"finger\" or \"phase\"");
  if (auto text = item.find("text"); text != item.end()) {
    entry->kind = Kind::Text;
    // The limit is in bytes of UTF-8, so an accented letter can use up two or more.
    if (!text->is_string() || text->get_ref<const std::string&>().size() > kLongestText)
      return Fail(error, i, "\"text\" must be a string of at most 256 bytes");
    entry->text = text->get<std::string>();
    return true;
  }
  if (auto key = item.find("key"); key != item.end()) {
    entry->kind = Kind::Key;
    if (key->is_string()) entry->key = KeyCodeFromName(key->get<std::string>());
    // The name "None" is refused here as well, since it maps to the same code as an unknown name.
    if (entry->key == KeyCode::None)
      return Fail(error, i, "unknown key " + JsonInput::Excerpt(*key));
    return ReadDown(item, i, &entry->down, error);
  }
  if (auto button = item.find("button"); button != item.end()) {
    entry->kind = Kind::PadButton;
    if (!button->is_string() || !PadButtonFromName(button->get<std::string>(), &entry->padButton))
      return Fail(error, i, "unknown pad button " + JsonInput::Excerpt(*button));
    return ReadDown(item, i, &entry->down, error);
  }
  // Exactly one of the four keys is present and the other three are ruled out by now, so the
  // lookup must find it. On a const JSON object, indexing a missing key is not allowed.
  const auto& axis = item["axis"];
  entry->kind = Kind::PadAxis;
  if (!axis.is_string() || !PadAxisFromName(axis.get<std::string>(), &entry->padAxis))
    return Fail(error, i, "unknown pad axis " + JsonInput::Excerpt(axis));
  auto value = item.find("value");
  // Out-of-range values are an error in a script, whereas InputFeed::PadAxisEvent would quietly
  // clamp them.
  if (value == item.end() || !JsonInput::ToFloat(*value, &entry->value) || entry->value < -1 ||
      entry->value > 1)
    return Fail(error, i, "needs a \"value\" from -1 to 1");
  return true;
}

// Entries are gathered in a local list and handed over only at the end, so a failure leaves the
// caller's list untouched. Passing null for entries only checks the document.
bool ParseEntries(const nlohmann::json& document, std::vector<ScriptedInput::Entry>* entries,
                  std::string* error) {
  using Entry = ScriptedInput::Entry;
  const nlohmann::json* list = &document;
  // Accepts either a bare array or an object that holds the array under "events".
  if (document.is_object() && document.contains("events")) list = &document["events"];
  if (!list->is_array()) {
    if (error) *error = "expected a list of touch entries";
    return false;
  }

  std::vector<Entry> parsed;
  parsed.reserve(list->size());
  // The named fingers held at this point of the list, followed in list order to check that each
  // touch begins before it moves or ends.
  std::vector<int> down;
  double lastTime = -1;
  // Times and frames are each checked only against their own kind. In a mixed list the list order
  // still rules: an entry for time 0 placed after one for frame 10 waits until frame 10 has come.
  int64_t lastFrame = -1;
  for (size_t i = 0; i < list->size(); ++i) {
    const nlohmann::json& item = (*list)[i];
    if (!item.is_object()) return Fail(error, i, "not an object");
    Entry entry;
    const bool hasTime = item.contains("time");
    const bool hasFrame = item.contains("frame");
    // The two flags are equal when both keys are present or both are missing, and either case is
    // refused.
    if (hasTime == hasFrame) return Fail(error, i, "needs exactly one of \"time\" and \"frame\"");
    if (hasTime) {
      const auto& t = item["time"];
      if (!t.is_number() || !std::isfinite(t.get<double>()))
        return Fail(error, i, "\"time\" is not a number");
      entry.time = t.get<double>();
      if (entry.time < 0) return Fail(error, i, "negative \"time\"");
      if (entry.time < lastTime)
        return Fail(error, i, "\"time\" goes back (entries must be in time order)");
      lastTime = entry.time;
    } else {
      const auto& f = item["frame"];
      // A value such as 5.0 is refused too, because JSON reads it as a floating-point number.
      if (!f.is_number_integer()) return Fail(error, i, "\"frame\" is not a whole number");
      if (!JsonInput::ToInt64(f, &entry.frame)) return Fail(error, i, "\"frame\" is out of range");
      if (entry.frame < 0) return Fail(error, i, "negative \"frame\"");
      if (entry.frame < lastFrame)
        return Fail(error, i, "\"frame\" goes back (entries must be in frame order)");
      lastFrame = entry.frame;
    }
    if (auto tap = item.find("tap"); tap != item.end()) {
      if (!tap->is_string() || tap->get_ref<const std::string&>().empty())
        return Fail(error, i, "\"tap\" must name an element (\"Cover/ShopButton\")");
      if (tap->get_ref<const std::string&>().size() > kLongestTapPath)
        return Fail(error, i, "\"tap\" is longer than 256 characters");
      for (const char* key : {"finger", "phase", "x", "y"}) {
        if (item.contains(key))
          return Fail(error, i,
                      std::string("a \"tap\" entry takes no \"") + key +
                          "\" (it presses at the element's centre)");
      }
      entry.tap = tap->get<std::string>();
      // Taps and device entries skip the finger bookkeeping below, since they do not hold a named
      // finger.
      parsed.push_back(entry);
      continue;
    }
    bool device = false;
    if (!ParseDeviceEntry(item, i, &entry, &device, error)) return false;
    if (device) {
      parsed.push_back(entry);
      continue;
    }
    auto finger = item.find("finger");
    if (finger == item.end()) return Fail(error, i, "missing \"finger\"");
    // Checked at 64 bits before the value is narrowed to int. The upper limit keeps scripts clear
    // of kTapFinger, which is 1001.
    if (!finger->is_number_integer() || finger->get<int64_t>() < 0 || finger->get<int64_t>() > 1000)
      return Fail(error, i, "\"finger\" must be a whole number from 0 to 1000");
    entry.finger = finger->get<int>();
    auto phase = item.find("phase");
    if (phase == item.end()) return Fail(error, i, "missing \"phase\"");
    if (!phase->is_string() || !ParsePhase(phase->get<std::string>(), &entry.phase))
      return Fail(error, i,
                  "unknown phase " + JsonInput::Excerpt(*phase) +
                      " (began, moved, stationary, ended, canceled)");
    const bool hasX = ReadCoordinate(item, "x", &entry.position.x);
    const bool hasY = ReadCoordinate(item, "y", &entry.position.y);
    entry.hasPosition = hasX && hasY;
    // A cancel may leave out its position because the feed ignores it; every other phase needs
    // both coordinates.
    if (entry.phase != TouchPhase::Canceled) {
      if (!item.contains("x")) return Fail(error, i, "missing \"x\"");
      if (!item.contains("y")) return Fail(error, i, "missing \"y\"");
      if (!entry.hasPosition) {
        return Fail(error, i, "\"x\" and \"y\" must be numbers within float range");
      }
    }

    // A finger may begin again after it ended, but not while still held. One left down at the end
    // of the list is accepted, and Clear cancels it.
    const auto held = std::find(down.begin(), down.end(), entry.finger);
    const bool isDown = held != down.end();
    const std::string fingerName = "finger " + std::to_string(entry.finger);
    if (entry.phase == TouchPhase::Began) {
      if (isDown) return Fail(error, i, fingerName + " began again before it ended");
      down.push_back(entry.finger);
    } else {
      if (!isDown) return Fail(error, i, fingerName + " is not down (no \"began\" before it)");
      if (entry.phase == TouchPhase::Ended || entry.phase == TouchPhase::Canceled) down.erase(held);
    }
    parsed.push_back(entry);
  }
  if (entries) *entries = std::move(parsed);
  return true;
}

void Replace(std::vector<ScriptedInput::Entry> entries) {
  // Must run before the new entries are stored: it lets go of what the old script held and also
  // empties the list.
  ScriptedInput::Clear();
  State().entries = std::move(entries);
  State().cursor = 0;
}

// Down and up go in together: the feed shows the press for one frame and
// the release in the next, as a quick finger would.
void Tap(ScriptState& s, const std::string& path) {
  // The element is looked up when the tap is due, not when the script is loaded, so it has to
  // exist only by then.
  Vector2 centre;
  // With no resolver set, each tap counts as failed. A failed tap is recorded and logged, and the
  // script goes on.
  if (!s.tapResolver || !s.tapResolver(path, &centre)) {
    s.failedTaps.push_back(path);
    Log::Error("ScriptedInput : Tap : no visible, interactable element \"" + path + "\"");
    return;
  }
  const int64_t id = ScriptedInput::PointerIdOf(kTapFinger);
  InputFeed::PointerDownRendered(id, centre);
  InputFeed::PointerUpRendered(id, centre);
}

}  // namespace

// The base of 2^56 lies far above the 2^48 at which VirtualFinger ids start, so scripted and
// code-driven fingers do not clash.
int64_t ScriptedInput::PointerIdOf(int finger) { return (int64_t{1} << 56) + finger; }

bool ScriptedInput::Parse(const std::string& json, std::vector<Entry>* entries,
                          std::string* error) {
  nlohmann::json document;
  if (!JsonInput::Parse(json, &document, error)) return false;
  return ParseEntries(document, entries, error);
}

// Parsing comes first, so a bad script leaves the one in progress running.
bool ScriptedInput::LoadFromString(const std::string& json, std::string* error) {
  std::vector<Entry> entries;
  if (!Parse(json, &entries, error)) return false;
  Replace(std::move(entries));
  return true;
}

bool ScriptedInput::Load(const std::string& path, std::string* error) {
  nlohmann::json document;
  if (!JsonInput::ReadFile(path, &document, error)) return false;
  std::vector<Entry> entries;
  std::string detail;
  // The detail goes into a local string so that the file path can be put in front of it.
  if (!ParseEntries(document, &entries, &detail)) {
    if (error) *error = path + ": " + detail;
    return false;
  }
  Replace(std::move(entries));
  Log::Info("ScriptedInput : Load : " + path + " (" + std::to_string(State().entries.size()) +
            " entries)");
  return true;
}

namespace {

void PumpDevice(ScriptState& s, const ScriptedInput::Entry& entry) {
  using Kind = ScriptedInput::Kind;
  if (entry.kind == Kind::Text) {
    // As the keyboard would type it: only a focused field reads it.
    InputFeed::Text(entry.text);
    return;
  }
  if (entry.kind == Kind::Key) {
    // The feed takes SDL keycodes; a scripted key goes straight to its slot.
    InputFeed::KeyCodeEvent(entry.key, entry.down);
    // Removing the key before adding it keeps it listed once at most, even if the script presses
    // it twice.
    std::erase(s.keysDown, entry.key);
    if (entry.down) s.keysDown.push_back(entry.key);
    return;
  }
  // The pad appears with the first pad entry, so a script without any does not change the number
  // of connected pads.
  if (!s.padConnected) {
    InputFeed::PadConnected(ScriptedInput::kScriptPadId);
    s.padConnected = true;
  }
  if (entry.kind == Kind::PadButton) {
    InputFeed::PadButtonEvent(ScriptedInput::kScriptPadId, entry.padButton, entry.down);
  } else {
    InputFeed::PadAxisEvent(ScriptedInput::kScriptPadId, entry.padAxis, entry.value);
  }
}

}  // namespace

// Can send several entries in one call, for example after a slow frame. The feed then spreads
// repeated changes of one finger or key over the following snapshots.
void ScriptedInput::Pump() {
  ScriptState& s = State();
  const double now = Time::unscaledTime();
  // Entry frames count from 0, so an entry for frame 0 is due when frameCount() is 1.
  const int64_t frame = Time::frameCount() - 1;
  while (s.cursor < s.entries.size()) {
    const Entry& entry = s.entries[s.cursor];
    // A small tolerance keeps times that are whole multiples of the frame time exact.
    const bool due = entry.time >= 0 ? entry.time <= now + 1e-6 : entry.frame <= frame;
    // Later entries are not looked at, which keeps the list order even where times and frames are
    // mixed.
    if (!due) break;
    if (!entry.tap.empty()) {
      Tap(s, entry.tap);
      ++s.cursor;
      continue;
    }
    ++s.cursor;
    if (entry.kind != ScriptedInput::Kind::Touch) {
      PumpDevice(s, entry);
      continue;
    }
    const int64_t id = PointerIdOf(entry.finger);
    switch (entry.phase) {
      case TouchPhase::Began:
        InputFeed::PointerDownRendered(id, entry.position);
        s.fingersDown.push_back(entry.finger);
        break;
      // Both phases send a plain move, and the feed works out the phase from the position. An
      // entry marked moved that stays in place is therefore shown as stationary.
      case TouchPhase::Moved:
      case TouchPhase::Stationary:
        InputFeed::PointerMoveRendered(id, entry.position);
        break;
      case TouchPhase::Ended:
        InputFeed::PointerUpRendered(id, entry.position);
        std::erase(s.fingersDown, entry.finger);
        break;
      case TouchPhase::Canceled:
        InputFeed::PointerCancel(id);
        std::erase(s.fingersDown, entry.finger);
        break;
    }
  }
}

// Releases go through the feed like normal events, so the game sees cancelled touches and lifted
// keys in a later snapshot. The tap resolver is kept, as it belongs to the host of the script and
// not to the script itself.
void ScriptedInput::Clear() {
  ScriptState& s = State();
  for (int finger : s.fingersDown) InputFeed::PointerCancel(PointerIdOf(finger));
  s.fingersDown.clear();
  for (KeyCode key : s.keysDown) InputFeed::KeyCodeEvent(key, false);
  s.keysDown.clear();
  // Disconnecting also lets go of the buttons the script pad still held, so they need no list of
  // their own.
  if (s.padConnected) InputFeed::PadDisconnected(kScriptPadId);
  s.padConnected = false;
  s.entries.clear();
  s.cursor = 0;
  s.failedTaps.clear();
}

void ScriptedInput::SetTapResolver(TapResolver resolver) { State().tapResolver = resolver; }

// Refers to the live list, which grows as taps fail and is emptied by Clear and by loading a new
// script.
const std::vector<std::string>& ScriptedInput::failedTaps() { return State().failedTaps; }

// Stays true after the last entry has played, until Clear; remaining() is what tells whether the
// script is done.
bool ScriptedInput::active() { return !State().entries.empty(); }

// Cannot wrap below zero, because Pump advances the cursor only while it is less than the size.
size_t ScriptedInput::remaining() { return State().entries.size() - State().cursor; }

}  // namespace engine
