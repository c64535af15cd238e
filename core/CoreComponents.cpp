/*
 * Connects the core component types to the names scene data uses for them. Each describe function
 * ties text keys to member pointers of one type, and registerCoreComponents() hands the registry a
 * type, its name and, where fields are exposed, its describe function. DataObject's keys come from
 * DataObject::fields(), the same list that slotStateJson() and readSlotState() work through, while
 * the other described types spell theirs out by hand.
 */
#include "core/CoreComponents.h"

#include <variant>

#include "core/CharacterObject.h"
#include "core/Colors.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/SpriteBanks.h"
#include "core/StageMarkers.h"
#include "core/TempObject.h"
#include "core/UpdateManager.h"
#include "engine/scene/ComponentRegistry.h"

namespace {

// Takes its keys from the saved-field list instead of a second copy, so a field added to
// DataObject::fields() becomes settable from scene data with no change here. The maps themselves
// are not in that list; only their _Keys and _Vals lists are.
void describeDataObject(engine::TypeBuilder<DataObject>& type) {
    // Scene data may give any saved field a starting value.
    for (const auto& field : DataObject::fields().fields()) {
        // The member is held in a variant of pointer-to-member types, so the generic lambda is
        // instantiated for each of them and type.field() receives the exact pointer type.
        std::visit([&](auto member) { type.field(field.name, member); }, field.member);
    }
}

// Listed by hand: a new DataSystem member gets no scene key until it has a line here. The text is
// independent of the C++ identifier, so renaming only the member leaves existing keys as they are.
void describeDataSystem(engine::TypeBuilder<DataSystem>& type) {
    type.field("language_id", &DataSystem::language_id)
        .field("BGM", &DataSystem::BGM)
        .field("Voice", &DataSystem::Voice)
        .field("SE", &DataSystem::SE)
        .field("Mute", &DataSystem::Mute)
        .field("battle_camera_y", &DataSystem::battle_camera_y)
        .field("AutoSleep", &DataSystem::AutoSleep)
        .field("DeathCountDisplay", &DataSystem::DeathCountDisplay)
        .field("MissDisplay", &DataSystem::MissDisplay)
        .field("ADSHOW", &DataSystem::ADSHOW)
        .field("ADINTERPERB", &DataSystem::ADINTERPERB)
        .field("ADINTERPERI", &DataSystem::ADINTERPERI);
}

void describeTempObject(engine::TypeBuilder<TempObject>& type) {
    type.field("player", &TempObject::player)
        .field("map_no", &TempObject::map_no)
        .field("area_no", &TempObject::area_no)
        .field("stage_no", &TempObject::stage_no)
        .field("orthographicSize", &TempObject::orthographicSize)
        .field("weapon_bai", &TempObject::weapon_bai)
        .field("rune_bai", &TempObject::rune_bai)
        .field("game_level", &TempObject::game_level);
}

void describeAreaImage(engine::TypeBuilder<AreaImage>& type) {
    type.field("AreaSpriteArray1", &AreaImage::AreaSpriteArray1);
}

void describeAttackImage(engine::TypeBuilder<AttackImage>& type) {
    type.field("AttackSpriteArray1", &AttackImage::AttackSpriteArray1)
        .field("AttackSpriteArray2", &AttackImage::AttackSpriteArray2)
        .field("AttackSpriteArray3", &AttackImage::AttackSpriteArray3);
}

void describeBackground(engine::TypeBuilder<Background>& type) {
    type.field("BackgroundImage10", &Background::BackgroundImage10)
        .field("BackgroundImage20", &Background::BackgroundImage20)
        .field("BackgroundImage30", &Background::BackgroundImage30)
        .field("BackgroundImage40", &Background::BackgroundImage40)
        .field("BackgroundImage50", &Background::BackgroundImage50)
        .field("BackgroundImage60", &Background::BackgroundImage60);
}

void describeCharacterImage(engine::TypeBuilder<CharacterImage>& type) {
    type.field("PlayerSpriteArray1", &CharacterImage::PlayerSpriteArray1)
        .field("PlayerSpriteArray2", &CharacterImage::PlayerSpriteArray2)
        .field("PlayerSpriteArray3", &CharacterImage::PlayerSpriteArray3)
        .field("PlayerSpriteArray4", &CharacterImage::PlayerSpriteArray4)
        .field("PlayerSpriteArray5", &CharacterImage::PlayerSpriteArray5)
        .field("PlayerSpriteArray6", &CharacterImage::PlayerSpriteArray6);
}

void describeCommonImage(engine::TypeBuilder<CommonImage>& type) {
    type.field("CommonSpriteArray1", &CommonImage::CommonSpriteArray1);
}

void describeEffectImage(engine::TypeBuilder<EffectImage>& type) {
    type.field("EffectSpriteArray1", &EffectImage::EffectSpriteArray1);
}

}  // namespace

// Scene data has to use the names given here, so changing one breaks the data that refers to it. A
// type added without a describe function names no fields here.
void registerCoreComponents(engine::ComponentRegistry& registry) {
    registry.add<DataObject>("DataObject", describeDataObject);
    registry.add<DataSystem>("DataSystem", describeDataSystem);
    registry.add<DataSave>("DataSave");
    registry.add<CharacterObject>("CharacterObject");
    registry.add<TempObject>("TempObject", describeTempObject);
    // The registered name leaves out the BrimUtil namespace.
    registry.add<BrimUtil::UpdateManager>("UpdateManager");
    registry.add<Colors>("Colors");
    registry.add<AreaImage>("AreaImage", describeAreaImage);
    registry.add<AttackImage>("AttackImage", describeAttackImage);
    registry.add<Background>("Background", describeBackground);
    registry.add<CharacterImage>("CharacterImage", describeCharacterImage);
    registry.add<CommonImage>("CommonImage", describeCommonImage);
    registry.add<EffectImage>("EffectImage", describeEffectImage);
    registry.add<PointStartScript>("PointStartScript");
    registry.add<PointEndScript>("PointEndScript");
    registry.add<TestScript>("TestScript");
}
