#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/kind.h"
#include "engine/math/color.h"
#include "engine/ui/sprite.h"

namespace VorAvod {

/// The sprites skin items hand out.
using SpritePtr = std::shared_ptr<engine::ui::Sprite>;

/// A named value of a skin, on the skin's own object. Applicators ask for it
/// by `skinItemName` (or any alias) and by the kind they can apply; a skin
/// files each item under its own class and every base class below this one.
class SkinItemBase : public engine::Component {
 public:
  using KindParent = void;

  /// The name applicators ask for.
  std::string skinItemName;
  /// Further names of the same item.
  std::vector<std::string> skinItemAliases;

  /// This item's class and its bases, most derived first.
  virtual const std::vector<engine::KindId>& Kinds() const = 0;
};

/// The six kinds of value; each reads its value for an applicator's
/// (index, count), so one item can hand every racer of a list its own entry.
class SkinItem_BoolBase : public SkinItemBase {
 public:
  ENGINE_KIND(SkinItem_BoolBase, SkinItemBase)
  virtual bool GetBool(int a_iIndex, int a_iCount) const = 0;
};

class SkinItem_IntBase : public SkinItemBase {
 public:
  ENGINE_KIND(SkinItem_IntBase, SkinItemBase)
  virtual int GetInt(int a_iIndex, int a_iCount) const = 0;
};

class SkinItem_FloatBase : public SkinItemBase {
 public:
  ENGINE_KIND(SkinItem_FloatBase, SkinItemBase)
  virtual float GetFloat(int a_iIndex, int a_iCount) const = 0;
};

class SkinItem_StringBase : public SkinItemBase {
 public:
  ENGINE_KIND(SkinItem_StringBase, SkinItemBase)
  virtual std::string GetString(int a_iIndex, int a_iCount) const = 0;
};

class SkinItem_SpriteBase : public SkinItemBase {
 public:
  ENGINE_KIND(SkinItem_SpriteBase, SkinItemBase)
  virtual SpritePtr GetSprite(int a_iIndex, int a_iCount) const = 0;
};

class SkinItem_ColorBase : public SkinItemBase {
 public:
  ENGINE_KIND(SkinItem_ColorBase, SkinItemBase)
  virtual engine::Color GetColor(int a_iIndex, int a_iCount) const = 0;
};

/// Plain values: the same for every index.
class SkinItem_Bool : public SkinItem_BoolBase {
 public:
  ENGINE_KIND(SkinItem_Bool, SkinItem_BoolBase)
  bool value = false;
  bool GetBool(int, int) const override { return value; }
};

class SkinItem_Int : public SkinItem_IntBase {
 public:
  ENGINE_KIND(SkinItem_Int, SkinItem_IntBase)
  int value = 0;
  int GetInt(int, int) const override { return value; }
};

class SkinItem_Float : public SkinItem_FloatBase {
 public:
  ENGINE_KIND(SkinItem_Float, SkinItem_FloatBase)
  float value = 0;
  float GetFloat(int, int) const override { return value; }
};

class SkinItem_String : public SkinItem_StringBase {
 public:
  ENGINE_KIND(SkinItem_String, SkinItem_StringBase)
  std::string value;
  std::string GetString(int, int) const override { return value; }
};

class SkinItem_Sprite : public SkinItem_SpriteBase {
 public:
  ENGINE_KIND(SkinItem_Sprite, SkinItem_SpriteBase)
  SpritePtr sprite;
  SpritePtr GetSprite(int, int) const override { return sprite; }
};

class SkinItem_Color : public SkinItem_ColorBase {
 public:
  ENGINE_KIND(SkinItem_Color, SkinItem_ColorBase)
  engine::Color color = engine::Color::white();
  engine::Color GetColor(int, int) const override { return color; }
  /// Changes the value; the skin's users re-apply when told (NotifySkinChange).
  void SetColor(engine::Color a_oColor) { color = a_oColor; }
};

}  // namespace VorAvod
