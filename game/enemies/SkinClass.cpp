/*
 * Answers which skin an object stands for from its shared data asset, and shows or hides that skin
 * by switching the whole object on or off.
 */
#include "game/enemies/SkinClass.hpp"

#include "engine/assets/Reflect.hpp"
#include "engine/scene/GameObject.hpp"

ENGINE_REGISTER_BEHAVIOUR(coldsnap::SkinClass);

namespace coldsnap {

void SkinClass::Describe(engine::TypeBuilder<SkinClass>& type) { type.Field("skinTypeSO", &SkinClass::skinTypeSO); }

// Without an asset, a default-built SkinType_SO supplies the value.
SkinClassEnum SkinClass::GetSkinClass() const { return skinTypeSO ? skinTypeSO->skinClass : SkinType_SO{}.skinClass; }

SkinEnum SkinClass::GetSkinType() const { return skinTypeSO ? skinTypeSO->skinType : SkinType_SO{}.skinType; }

void SkinClass::Open() { GetGameObject().SetActive(true); }

void SkinClass::Close() { GetGameObject().SetActive(false); }

}  // namespace coldsnap
