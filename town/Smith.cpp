/*
 * Runs the smith's screen, which opens the rune and enhancement lists and trades crystals for gold
 * and coins for crystals. start() finds the shared services, and bindScreen then fills the widgets
 * from them and hides enhancement entries that lack their town investment. Both trades work alike:
 * an opening method refuses when nothing is held, otherwise shows the panel, and a step method
 * then changes the DataObject, saves it and undoes the change if the save fails. The panels'
 * figures are refreshed after each attempted trade, so they show what is really held.
 */
#include "town/Smith.h"

#include <algorithm>
#include <array>

#include "core/DataConst.h"
#include "core/DataObject.h"
#include "core/DataSave.h"
#include "core/DataSystem.h"
#include "core/FacilityScreen.h"
#include "core/SceneCotrol.h"
#include "core/ScreenWidgets.h"
#include "core/ServiceUndo.h"
#include "engine/scene/Game.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Widgets.h"
#include "tables/text/DataName.h"
#include "town/TownShared.h"

namespace {

// The group of the smith's lines, used for the greeting, the entries below and the save failure
// text.
constexpr int kSmithComments = 7;
constexpr int kSmithLabels = 13;
constexpr int kTradeEffect = 17;
// Gold paid for one crystal: a step of 10 crystals brings 100 gold before the cap.
constexpr int kGoldPerCrystal = 10;
// A step argument with this value closes the panel instead of trading. The step methods test it
// before they reject steps below 1, which would otherwise swallow it.
constexpr int kCloseStep = -1;

// The smith's lines (comment group 7), each shown alone after the greeting.
constexpr int kAskSale = 2;
constexpr int kSaleDone = 3;
constexpr int kSaleClosed = 4;
constexpr int kNoCrystals = 5;
constexpr int kNoRune = 6;
constexpr int kRuneList = 7;
constexpr int kEnhanceList = 8;
constexpr int kAskExchange = 9;
constexpr int kExchangeDone = 10;
constexpr int kExchangeClosed = 11;
constexpr int kNoCoins = 12;
constexpr int kCrystalsFull = 13;

// List modes of the generic list.
constexpr int kRuneListMode = 11;
// The four enhancement modes share the line kEnhanceList and differ only in the number given to
// ToCommonList.
constexpr int kWeaponEnhanceMode = 17;
constexpr int kArmorEnhanceMode = 18;
constexpr int kHeadEnhanceMode = 19;
constexpr int kLegEnhanceMode = 20;

// The enhancement entries, each with its town investment.
constexpr int kInvestWeaponUp = 4;
// Keys looked up in DO->invest_list; they are separate from the list modes above, although both
// sets cover the same four entries.
constexpr int kInvestArmorUp = 5;
constexpr int kInvestHeadUp = 6;
constexpr int kInvestLegUp = 7;

// The step buttons of 1, 10 and 100 hide when fewer are held than the step.
constexpr std::array<int, 3> kSteps = {1, 10, 100};

void hideStepsBeyond(int held, const std::array<engine::GameObject*, 3>& steps) {
    // The buttons must be passed in the order of kSteps. With 37 held, the steps of 1 and 10 stay
    // and 100 is hidden; with none held, all three are hidden.
    for (std::size_t i = 0; i < steps.size(); ++i) {
        if (held < kSteps[i]) setShown(steps[i], false);
    }
}

}  // namespace

int Smith::language() const { return languageOf(DSYS.get()); }

void Smith::start() {
    engine::Game& g = game();
    // The services are found before bindScreen, which reads the language and the holdings while it
    // binds.
    DSYS = g.find<DataSystem>();
    DO = g.find<DataObject>();
    DS = g.find<DataSave>();
    playTitledMusic("Smith");
    bindScreen();
}

void Smith::bindScreen() {
    const int lang = language();
    const auto label = [lang](int group, int n) { return DataName::getLabel(lang, group, n); };
    const std::vector<ChildBinding> children = {
        titlePanelChild(TopPanel, Title, label(5, 15)),
        talkPanelChild(BottomPanel, BottomPanelText, keeperTalkDrawn(lang, kSmithComments, 1)),
        textChild("NextButton", NextButtonText, label(2, 11)),
        textChild("GreaveRune", GreaveRuneText, label(kSmithLabels, 0)),
        textChild("SelectRune", SelectRuneText, label(kSmithLabels, 1)),
        textChild("SellCrysyal", SellCrysyalText, label(kSmithLabels, 2)),
        buttonChild("WeaponUp", WeaponUp, WeaponUpText, label(2, 146)),
        buttonChild("ArmorUp", ArmorUp, ArmorUpText, label(2, 149)),
        buttonChild("HeadUp", HeadUp, HeadUpText, label(2, 152)),
        buttonChild("LegUp", LegUp, LegUpText, label(2, 153)),
        buttonChild("ChangeCoin", ChangeCoin, ChangeCoinText, label(2, 182)),
        {"CrystalPanel", [this](engine::GameObject& panel) { bindCrystalPanel(panel); }},
        {"CoinPanel", [this](engine::GameObject& panel) { bindCoinPanel(panel); }},
    };
    // Binding fills the entry pointers, so the hiding below must come after it; before it they
    // would still be unset.
    bindChildren(&gameObject(), children);
    // The scene shows the four entries; each hides without its investment.
    const auto hideWithout = [this](engine::GameObject* entry, int invest) {
        // A missing DataObject counts as no investment, so all four entries are then hidden.
        if (!DO || !holdsKey(DO->invest_list, invest)) setShown(entry, false);
    };
    hideWithout(WeaponUp, kInvestWeaponUp);
    hideWithout(ArmorUp, kInvestArmorUp);
    hideWithout(HeadUp, kInvestHeadUp);
    hideWithout(LegUp, kInvestLegUp);
}

void Smith::bindCrystalPanel(engine::GameObject& panel) {
    const int lang = language();
    const auto label = [lang](int group, int n) { return DataName::getLabel(lang, group, n); };
    CrystalPanel = &panel;
    const std::vector<ChildBinding> children = {
        buttonChild("Change01", Change01, Change01Text, label(kSmithLabels, 3)),
        buttonChild("Change02", Change02, Change02Text, label(kSmithLabels, 4)),
        buttonChild("Change03", Change03, Change03Text, label(kSmithLabels, 5)),
        buttonChild("Change99", Change99, Change99Text, label(kSmithLabels, 6)),
        textChild("CrystalLabel", CrystalLabel, label(3, 18)),
        textChild("Crystal", Crystal, std::string()),
        textChild("GoldLabel", GoldLabel, label(3, 17)),
        textChild("Gold", Gold, std::string()),
    };
    bindChildren(&panel, children);
    // Without a DataObject the amount held is taken as 0, which hides every numbered step. The
    // amounts themselves stay blank until setCrystalPanel writes them.
    hideStepsBeyond(DO ? DO->crystal : 0, {Change01, Change02, Change03});
    setShown(&panel, false);
}

void Smith::bindCoinPanel(engine::GameObject& panel) {
    const int lang = language();
    const auto label = [lang](int group, int n) { return DataName::getLabel(lang, group, n); };
    CoinPanel = &panel;
    const std::vector<ChildBinding> children = {
        buttonChild("ChangeCoin01", ChangeCoin01, ChangeCoin01Text, label(kSmithLabels, 7)),
        buttonChild("ChangeCoin02", ChangeCoin02, ChangeCoin02Text, label(kSmithLabels, 8)),
        buttonChild("ChangeCoin03", ChangeCoin03, ChangeCoin03Text, label(kSmithLabels, 9)),
        buttonChild("ChangeCoin99", ChangeCoin99, ChangeCoin99Text, label(kSmithLabels, 10)),
        textChild("CoinCrystalLabel", CoinCrystalLabel, label(3, 18)),
        textChild("CoinCrystal", CoinCrystal, std::string()),
        textChild("CoinLabel", CoinLabel, label(3, 72)),
        textChild("Coin", Coin, std::string()),
    };
    bindChildren(&panel, children);
    // The coin steps depend on the coins held, since coins are what this panel spends; the
    // crystals are only displayed.
    hideStepsBeyond(DO ? DO->coin : 0, {ChangeCoin01, ChangeCoin02, ChangeCoin03});
    setShown(&panel, false);
}

// Shows the entry by itself, replacing the greeting or the line before it.
void Smith::smithSays(int entry) { setComment(DataName::getComment(language(), kSmithComments, entry)); }

void Smith::setComment(const std::string& comment) { setText(BottomPanelText, comment); }

void Smith::openList(int entry, int list_mode) {
    // The line is set before the list is requested. If no SceneCotrol is found, the smith still
    // speaks and no list opens.
    smithSays(entry);
    if (SceneCotrol* scene_control = game().find<SceneCotrol>()) scene_control->ToCommonList(list_mode);
}

void Smith::greaveRune() {
    if (!DO) return;
    // More than one entry is enough whatever the values are. A single entry counts only if the
    // value for 0 is positive: a lone 0 gives the line kNoRune, a lone 1 opens the list.
    const bool carved = DO->rune_level_list.size() > 1 || valueOf(DO->rune_level_list, 0) > 0;
    if (carved) {
        openList(kRuneList, kRuneListMode);
    } else {
        smithSays(kNoRune);
    }
}

// The rune choice has no service of its own yet: the smith shows its fixed text.
void Smith::selectRune() { setComment("SelectRune"); }

// This and the next three do not look at the investment themselves; bindScreen decides whether
// their buttons are offered.
void Smith::weaponUp() { openList(kEnhanceList, kWeaponEnhanceMode); }
void Smith::armorUp() { openList(kEnhanceList, kArmorEnhanceMode); }
void Smith::headUp() { openList(kEnhanceList, kHeadEnhanceMode); }
void Smith::legUp() { openList(kEnhanceList, kLegEnhanceMode); }

void Smith::sellCrysyal() {
    if (!DO) return;
    // With no crystal to sell, the panel is not opened and only the line changes.
    if (DO->crystal < 1) {
        smithSays(kNoCrystals);
        return;
    }
    smithSays(kAskSale);
    setShown(CrystalPanel, true);
    // The panel's figures are written on each opening, because gold and crystals may have changed
    // since, for example through the coin exchange.
    setCrystalPanel();
}

// Copies the current holdings into the texts and drops the steps that have become too large. After
// 37 crystals fall to 7, the step of 10 goes as well.
void Smith::setCrystalPanel() {
    if (!DO) return;
    setText(Gold, amountText(DO->gold, "G"));
    setText(Crystal, amountText(DO->crystal, "C"));
    hideStepsBeyond(DO->crystal, {Change01, Change02, Change03});
}

void Smith::actinSellCrystal(int change_crystal) {
    if (!DO) return;
    // Closing comes first and needs no crystals, so the panel can be left after the last one is
    // sold.
    if (change_crystal == kCloseStep) {
        setShown(CrystalPanel, false);
        smithSays(kSaleClosed);
        return;
    }
    // A step of none or fewer (a scene-data slip) sells nothing.
    if (change_crystal < 1) return;
    // A step larger than the stock sells nothing and gets no line; the panel is merely refreshed
    // below.
    if (DO->crystal >= change_crystal) {
        // The undo is created before either amount changes, so that a failed save can put both
        // back together.
        ServiceUndo undo(DO.get());
        // Selling 10 of 37 crystals leaves 27. With gold 50 below the cap, only 50 of the 100 gold
        // earned is kept. The sum is formed in long long, so a large step cannot overflow an int
        // before the cap is applied.
        DO->crystal -= change_crystal;
        // The gold above the cap is lost; the crystals are spent in full.
        DO->gold = static_cast<int>(
            std::min<long long>(DO->gold + 1LL * kGoldPerCrystal * change_crystal, DataConst::max_gold));
        // A missing DataSave is handled like a failed save: the trade is undone and the smith
        // reports it.
        if (DS && DS->Save()) {
            playEffectRow(kTradeEffect);
            smithSays(kSaleDone);
        } else {
            // Restored before setCrystalPanel runs, so the panel shows the amounts from before the
            // trade.
            undo.restore();
            setComment(keeperSaveFailed(language(), kSmithComments));
        }
    }
    setCrystalPanel();
}

void Smith::changeCoin() {
    if (!DO) return;
    // Only the coins are tested here; a full stock of crystals is refused later, when a step is
    // chosen.
    if (DO->coin < 1) {
        smithSays(kNoCoins);
        return;
    }
    smithSays(kAskExchange);
    setShown(CoinPanel, true);
    setChangeCoinPanel();
}

void Smith::setChangeCoinPanel() {
    if (!DO) return;
    const int lang = language();
    // The units come from the label table in the current language, unlike the fixed "G" and "C" of
    // the sale panel.
    setText(Coin, amountText(DO->coin, DataName::getLabel(lang, 3, 72)));
    setText(CoinCrystal, amountText(DO->crystal, DataName::getLabel(lang, 3, 18)));
    hideStepsBeyond(DO->coin, {ChangeCoin01, ChangeCoin02, ChangeCoin03});
}

void Smith::actinChangeCoin(int change_coin) {
    if (!DO) return;
    // Tested ahead of the crystal cap, so the panel can still be closed when the crystals are
    // full.
    if (change_coin == kCloseStep) {
        setShown(CoinPanel, false);
        smithSays(kExchangeClosed);
        return;
    }
    // Refuses before any coin is spent. As this precedes the step test, a full stock gets its line
    // even for a step below 1.
    if (DO->crystal >= DataConst::max_crystal) {
        smithSays(kCrystalsFull);
        return;
    }
    if (change_coin < 1) return;
    if (DO->coin >= change_coin) {
        ServiceUndo undo(DO.get());
        // One coin yields need_resource_coin crystals. The coins of the step are spent in full
        // even when the cap cuts the yield: one crystal below it, a step of 10 coins adds a single
        // crystal.
        DO->coin -= change_coin;
        // Only the cap before the step refuses; the crystals past it are lost.
        DO->crystal = static_cast<int>(std::min<long long>(
            DO->crystal + 1LL * DataConst::need_resource_coin * change_coin, DataConst::max_crystal));
        // The sound and the closing line wait for the save, so the player is told of success only
        // once the exchange is stored.
        if (DS && DS->Save()) {
            playEffectRow(kTradeEffect);
            smithSays(kExchangeDone);
        } else {
            undo.restore();
            setComment(keeperSaveFailed(language(), kSmithComments));
        }
    }
    // Reached after a success, after an undone exchange and when too few coins are held, so the
    // figures are right in each case.
    setChangeCoinPanel();
}

void Smith::describe(engine::TypeBuilder<Smith>& t) {
    // The two step methods take the amount as their argument, so one registered name serves every
    // step button of a panel and the close action. smithSays and openList are internal and are not
    // registered.
    t.method("greaveRune", &Smith::greaveRune)
        .method("selectRune", &Smith::selectRune)
        .method("weaponUp", &Smith::weaponUp)
        .method("armorUp", &Smith::armorUp)
        .method("headUp", &Smith::headUp)
        .method("legUp", &Smith::legUp)
        .method("sellCrysyal", &Smith::sellCrysyal)
        .method("actinSellCrystal", &Smith::actinSellCrystal)
        .method("changeCoin", &Smith::changeCoin)
        .method("actinChangeCoin", &Smith::actinChangeCoin)
        .method("setCrystalPanel", &Smith::setCrystalPanel)
        .method("setChangeCoinPanel", &Smith::setChangeCoinPanel)
        .method("setComment", &Smith::setComment);
}
