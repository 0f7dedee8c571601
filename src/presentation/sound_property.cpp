/*
 * Builds the log text of a sound setting from the field its type selects, with "null" for an unset
 * asset.
 */
#include "presentation/sound_property.h"

namespace Stepdash {

std::string SoundProperty::ToString() const {
  if (type == EPropertyType::ByName)
    return "[SoundProperty] Type : ByName Sound Name : " + soundName;
  return "[SoundProperty] Type : Asset Sound Asset : " +
         (soundAsset ? soundAsset->name : std::string("null"));
}

}  // namespace Stepdash
