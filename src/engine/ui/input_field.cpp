/*
 * Keeps the text as UTF-8 and mirrors it into the label. Selection drives focus: activating only
 * asks UiSystem to select the object, while OnSelect and OnDeselect switch the focus flag, text
 * input and back-key claim together. While focused, Update builds an edited copy from the frame's
 * input and hands it to SetText, which cuts it to the limit, refreshes the label and raises the
 * change event.
 */
#include "engine/ui/input_field.h"

#include "engine/input/back_key.h"
#include "engine/input/input.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"

namespace engine::ui {
namespace {

// UTF-8 bytes of the form 10xxxxxx continue a character: é is C3 A9, and A9 & C0 gives 80.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// The text cut to `limit` code points (whole characters only).
std::string Cut(const std::string& text, int limit) {
  if (limit <= 0) return text;
  size_t count = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (IsContinuation(text[i])) continue;
    // This byte would begin one character too many, so the cut lands before it: limit 2 on "aéb"
    // stops at byte 3 and keeps "aé".
    if (count == static_cast<size_t>(limit)) return text.substr(0, i);
    ++count;
  }
  return text;
}

void RemoveLastCharacter(std::string& text) {
  while (!text.empty() && IsContinuation(text.back())) text.pop_back();
  if (!text.empty()) text.pop_back();
}

// Typed text without control characters (a pasted line break, a tab).
void AppendPrintable(std::string& text, const std::string& typed) {
  for (char c : typed) {
    // The unsigned cast lets bytes from 0x80 up through, so multi-byte characters survive where
    // char is signed.
    if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7F) text += c;
  }
}

}  // namespace

bool InputField::Assign(const std::string& text) {
  std::string cut = Cut(text, characterLimit);
  if (cut == text_) return false;
  text_ = std::move(cut);
  Refresh();
  return true;
}

void InputField::SetText(const std::string& text) {
  if (Assign(text)) onValueChanged.Raise(text_);
}

void InputField::SetTextWithoutNotify(const std::string& text) { Assign(text); }

void InputField::Refresh() {
  // The caret exists only in the label, never in text_.
  if (Text* label = textComponent.Get()) label->text = focused_ ? text_ + "|" : text_;
  if (Graphic* hint = placeholder.Get())
    hint->SetRendererAlpha(text_.empty() && !focused_ ? 1.0f : 0.0f);
}

void InputField::ActivateInputField() {
  if (!IsInteractable()) return;
  UiSystem::Current().SetSelectedGameObject(gameObject());
}

void InputField::DeactivateInputField() {
  auto& system = UiSystem::Current();
  if (system.selectedObject() == gameObject()) system.SetSelectedGameObject(nullptr);
}

void InputField::OnSelect() {
  if (focused_ || !IsInteractable()) return;
  focused_ = true;
  editedSinceFocus_ = false;
  if (clearOnFocus) {
    textBeforeFocus_ = text_;
    text_.clear();
  }
  Input::SetTextInputActive(true);
  // Back ends the typing, as Return does, before it could leave the game.
  BackKey::Claim(this, [this] { DeactivateInputField(); });
  Refresh();
}

void InputField::OnDeselect() {
  if (!focused_) return;
  // Cleared before onEndEdit is raised, so listeners find the field unfocused and a repeated call
  // returns at the top.
  focused_ = false;
  Input::SetTextInputActive(false);
  BackKey::Release(this);
  if (clearOnFocus && !editedSinceFocus_) text_ = textBeforeFocus_;
  Refresh();
  onEndEdit.Raise(text_);
}

void InputField::OnEnable() {
  Selectable::OnEnable();
  Refresh();
}

void InputField::OnDisable() {
  Selectable::OnDisable();
  if (focused_) {
    // With the flag down, a later OnDeselect returns at once, so disabling ends the edit without
    // onEndEdit.
    focused_ = false;
    Input::SetTextInputActive(false);
    BackKey::Release(this);
    if (clearOnFocus && !editedSinceFocus_) text_ = textBeforeFocus_;
  }
  if (auto* system = Scene::Active().FindSystem<UiSystem>();
      system && system->selectedObject() == gameObject())
    system->SetSelectedGameObject(nullptr);
}

void InputField::Update() {
  Selectable::Update();
  if (!focused_) return;
  std::string edited = text_;
  if (!Input::inputString().empty()) AppendPrintable(edited, Input::inputString());
  if (Input::GetKeyDown(KeyCode::Backspace)) RemoveLastCharacter(edited);
  if (edited != text_) {
    editedSinceFocus_ = true;
    SetText(edited);
  }
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

}  // namespace engine::ui
