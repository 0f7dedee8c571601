#pragma once

#include <string>

#include "engine/core/event.h"
#include "engine/core/object.h"
#include "engine/ui/selectable.h"

namespace engine::ui {

class Graphic;
class Text;

/// A one-line text entry. A tap focuses it (the host then starts text input
/// and the phone's keyboard, see Input::textInputActive); typed text is
/// appended, Backspace removes the last character, Return ends the edit
/// (onEndEdit), and so do a tap elsewhere and the back key (the field
/// claims it while focused, see BackKey). The text shows through
/// `textComponent`, with a caret while focused; `placeholder` shows while
/// the field is empty and not focused.
class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  /// Most characters (code points) kept; 0 for no limit.
  int characterLimit = 0;
  /// A tap starts a new text: the field empties as it takes focus (without
  /// raising onValueChanged), and an edit in which nothing was typed gives
  /// the old text back when it ends.
  bool clearOnFocus = false;
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  /// Sets the text (cut to the limit) and raises onValueChanged if it changed.
  void SetText(const std::string& text);
  void SetTextWithoutNotify(const std::string& text);
  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void OnEnable() override;
  void OnDisable() override;
  void Update() override;
  void OnSelect() override;
  void OnDeselect() override;

 private:
  void Refresh();
  bool Assign(const std::string& text);

  std::string text_;
  bool focused_ = false;
  // What the field held when a clearing focus emptied it, and whether
  // anything was typed since.
  std::string textBeforeFocus_;
  bool editedSinceFocus_ = false;
};

}  // namespace engine::ui
