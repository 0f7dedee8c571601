/*
 * Each frame mirrors the longer of the typed text and a minimum text into a second text, then fits
 * the touch box to its width.
 */
#include "standings/player_username_field_click_bounding_box.h"

#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "standings/username_text.h"

namespace Stepdash {

std::string PlayerUsernameField_ClickBoundingBox::SlaveTextFor(const std::string& master,
                                                               const std::string& minimum) {
  // A tie goes to the minimum: against "Guest 1234", 10 characters, a 10-character name gives the
  // minimum and an 11-character one gives itself.
  return UsernameText::CountCharacters(master) > UsernameText::CountCharacters(minimum) ? master
                                                                                        : minimum;
}

void PlayerUsernameField_ClickBoundingBox::LateUpdate() {
  const engine::ui::Text* master = textComponent_master.Get();
  engine::ui::Text* slave = textComponent_slave.Get();
  if (!master || !slave) return;
  std::string shown = SlaveTextFor(master->text, minimumText);
  if (slave->text != shown) slave->text = std::move(shown);
  // The slave's size is that of its last layout: a frame behind the typing.
  if (engine::ui::RectTransform* box = boundingBox.Get()) {
    const float width = slave->preferredSize().x + padding;
    // A slave measured at zero width gives exactly padding, and the box then keeps its size.
    if (width > padding && box->sizeDelta.x != width) box->sizeDelta.x = width;
  }
}

}  // namespace Stepdash
