#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Weak.h"
#include "screens/IInnRest.h"

class DataObject;
class DataSave;
class DataSystem;
class TempObject;
struct JobLevelUp;

namespace engine {
class GameObject;
class Text;
}  // namespace engine

// The Adventurer's Inn: a night in a room chosen from the generic list's
// room rows (mode 12) pays, heals the living roster, lets a day pass, raises
// job levels, opens jobs 10 and 11 for the party and warns of a parade, all
// stored in one commit; the healing spell heals the roster for a caster's
// MP. Four tactics buttons open the tactics list for the party's slots. On
// the root of "INN". The room list finds it as its `IInnRest`.
class INN : public engine::Component, public IInnRest {
public:
    engine::Weak<DataObject> DO;
    engine::Weak<TempObject> TO;
    engine::Weak<DataSave> DS;
    engine::Weak<DataSystem> DSYS;
    engine::GameObject* TopPanel = nullptr;
    engine::Text* Title = nullptr;
    engine::Text* YYYYMMDD = nullptr;
    engine::GameObject* BottomPanel = nullptr;
    engine::Text* BottomPanelText = nullptr;
    engine::Text* NameText = nullptr;  // no scene binds it
    int comment_id = 4;
    engine::Text* NextButtonText = nullptr;
    engine::Text* RestText = nullptr;
    engine::GameObject* MagicHeal = nullptr;
    engine::Text* MagicHealT = nullptr;
    // Ope0Button .. Ope3Button: the tactics of party slots 0..3.
    std::array<engine::GameObject*, 4> OpeButtons{};

    void start() override;

    // One night in room `room_no`; a room number no row holds does nothing.
    void rest(int room_no) override;
    void restStored() override;
    void restNotStored() override;
    void setMagicHeal();
    void restHP(int recover_hp);
    void restMP(int recover_mp);
    // The night's job level-ups, one entry per member whose level rose.
    std::vector<JobLevelUp> checkPartyJobLevelUP();
    // Opens jobs 10 and 11 once party members qualify; saves each opening.
    void openJOB();
    void addComment(const std::string& comment);
    void setComment(const std::string& comment);

    static void describe(engine::TypeBuilder<INN>& t);

private:
    // What the last night has to play once its commit is stored.
    struct NightSounds {
        int level_ups = 0;  // one per level, one more per spell learned
        bool parade = false;
        bool pending = false;
    };
    NightSounds night_sounds_;

    int language() const;
    void captionTacticsButtons();
    // The morning report of a night.
    std::string nightReport(const std::vector<std::string>& birthdays,
                            const std::vector<JobLevelUp>& level_ups, const std::string& remark) const;
    bool paradeUnderWay() const;
};
