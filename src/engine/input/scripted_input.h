#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/math/vector2.h"

namespace engine {

/// Touches replayed from a JSON file, for headless runs and tests. The file
/// is a list of entries (or an object whose "events" member is that list):
///
///   [{"time": 0.5, "finger": 0, "phase": "began", "x": 270, "y": 480},
///    {"frame": 40, "finger": 0, "phase": "ended", "x": 270, "y": 480}]
///
/// "time" is unscaled seconds since start-up (due in the first frame whose
/// Time::unscaledTime() reaches it); "frame" is a 0-based frame index (frame
/// 0 is the first frame run). Positions are rendered pixels, y up. "x" and
/// "y" may be left out of a "canceled" entry. Entries are replayed in file
/// order through the same feed as real fingers: InputFeed::BeginFrame pumps
/// them, so both hosts get scripts without doing anything else.
///
/// An entry may instead tap an interface element by name:
///
///   {"time": 2.0, "tap": "Cover/ShopButton"}
///
/// When it is due, a finger of its own goes down and up at the centre of
/// the visible, interactable element whose path of object names ends with
/// those names (whole names: "ShopButton" matches "Screens/Cover/ShopButton",
/// "Button" does not). The interface answers where that is (SetTapResolver);
/// when nothing answers, the tap is an error in the log and counts in
/// failedTaps(), so a run can fail on a screen that broke.
/// Keys and a game controller can be scripted too, on the same clock:
///
///   {"time": 1.0, "key": "Left", "down": true}      (KeyCodeFromName names)
///   {"time": 1.0, "button": "South", "down": true}  (a pad button by name)
///   {"time": 1.0, "axis": "LeftX", "value": -0.8}   (a pad axis, -1 to 1, y up)
///   {"time": 1.0, "text": "Ana"}                    (typed text, UTF-8)
///
/// The script's pad is connected from its first entry on and unplugged when
/// the script is dropped.
///
/// A script is checked whole before it is installed; a bad one installs
/// nothing and the message names the 0-based entry at fault.
class ScriptedInput {
 public:
  enum class Kind { Touch, Key, PadButton, PadAxis, Text };

  struct Entry {
    /// Exactly one of the two is set (the other is negative).
    double time = -1;
    int64_t frame = -1;
    Kind kind = Kind::Touch;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
    bool hasPosition = false;
    /// A named tap: the element's path (finger, phase and position unused).
    std::string tap;
    KeyCode key = KeyCode::None;
    engine::PadButton padButton = engine::PadButton::South;
    engine::PadAxis padAxis = engine::PadAxis::LeftX;
    /// Key and pad button entries.
    bool down = false;
    /// Pad axis entries.
    float value = 0;
    /// Text entries: UTF-8, as a keyboard types it.
    std::string text;
  };

  /// Finds the centre, in rendered pixels, of the visible, interactable
  /// element a named tap names; false when there is none.
  using TapResolver = bool (*)(const std::string& path, Vector2* centre);
  /// The interface installs its resolver; null leaves every named tap failing.
  static void SetTapResolver(TapResolver resolver);

  /// Reads, checks and installs a script file; false with a message when
  /// the file cannot be read or is malformed.
  static bool Load(const std::string& path, std::string* error);
  /// The same from text (tests).
  static bool LoadFromString(const std::string& json, std::string* error);
  /// Only checks; fills `entries` on success.
  static bool Parse(const std::string& json, std::vector<Entry>* entries, std::string* error);

  /// Feeds the entries that are due this frame (InputFeed::BeginFrame calls it).
  static void Pump();
  /// Drops the script (fingers it holds down are lifted at the next frame).
  static void Clear();
  static bool active();
  /// Entries not replayed yet.
  static size_t remaining();
  /// The paths of the installed script's named taps that found no element,
  /// in the order they failed.
  static const std::vector<std::string>& failedTaps();

  /// The pointer id a script finger feeds under.
  static int64_t PointerIdOf(int finger);
  /// The pad id the script's controller feeds under.
  static constexpr int64_t kScriptPadId = -1000;
};

}  // namespace engine
