#pragma once
// The client configuration: ad switches and ad moments, per-run allowances, lobby prices
// and cost tables, event dates, tutorial and account switches, and the gift offers. One
// record is current at any time; it starts with the defaults below and is replaced once
// per app start by the parsed configuration document (start-up does that). Readers always
// go through Instance() and keep no copy.

#include <string>
#include <string_view>
#include <vector>

#include "framework/config/GiftConfig.h"

namespace bagfire {

struct ClientStaticConfig {
    static constexpr const char* TypeName = "ClientStaticConfig";

    // Ad switches, orders and cool-downs. The "ad moment" fields hold the style asked for
    // at that moment: 0 none, 1 banner, 2 full-screen, 3 rewarded, 4 interstitial,
    // 5 splash, 6 native; anything else shows nothing.
    bool EnableADBanner = true;
    bool EnableADFullScreen = true;
    bool EnableADReward = true;
    bool EnableADInterstitial = true;
    bool EnableADSplash = true;
    bool EnableADNative = true;
    int EnableSettingButtonAD = 0;
    int EnablePauseButtonAD = 0;
    int EnableSevendaysButtonAD = 0;
    int EnableDailyButtonAD = 0;
    int Enable60sAutoAD = 0;
    int AutoADTime = 60;
    int TestAD = 0;
    bool EnableFreeAD = false;
    std::vector<std::string> OrderADBanner;
    std::vector<std::string> OrderADFullScreen;
    std::vector<std::string> OrderADReward;
    std::vector<std::string> OrderADInterstitial;
    std::vector<std::string> OrderADSplash;
    std::vector<std::string> OrderADNative;
    int MetaBannerADInterVal = 60;
    int MetaInterADInterval = 60;
    int MetaFullScreenADInterval = 60;
    int MetaNativeADInterval = 60;
    int EnableStartWaveAD = 0;
    int EnableEndWaveAD = 0;
    int EnableEndGameAD = 0;
    int EnableBackToGameloginAD = 0;
    int PauseADNumber = 99;
    bool XMAdHorizontal = false;

    // Per-run allowances, copied into the run state at each run reset:
    // [0] revives, [1] backpack shop refreshes, [2] level-up pick re-rolls.
    std::vector<int> RefreshTimes{1, 3, 3};
    std::vector<int> AdRefreshTimes{1, 1, 2};
    int RebirthNeedADCount = 1;
    int ShopBuyAssetCount = 3;

    // Lobby, progression and events.
    int CharacterADNumber = 99;
    bool MIPaySwitch = false;
    bool PassDataSwitch = false;
    std::vector<int> OpenMode{1, 1, 1};
    int MixModePrice = 3;
    bool OpenLevelUp = true;
    std::vector<int> LevelUpCost = std::vector<int>(10, 500);
    /// Indexed by (quality tier - 1) * 10 + current level, tiers 1 to 4, levels 0 to 9.
    std::vector<int> WeaponLevelUpCost{
        50,  100,  200,  400,  800,  1600,  3200,  6400,  12800,  25600,
        100, 200,  400,  800,  1600, 3200,  6400,  12800, 25600,  51200,
        200, 400,  800,  1600, 3200, 6400,  12800, 25600, 51200,  102400,
        500, 1000, 2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000};
    std::vector<int> RecyclePrice{50, 100, 2000, 10000};
    /// Local date and time "yyyy-MM-dd HH:mm:ss" at which the timed level-up event ends.
    std::string LevelUpActivityTime = "2024-09-24 00:00:00";
    bool EnableTeaching = true;
    bool EnableLockRole = false;
    std::vector<GiftConfig> Gifts;

    // Accounts and play-time rules.
    bool OpenRealName = false;
    std::vector<std::string> ChildrenProtectionDay;  // "MM-dd"
    std::string IDAuthenticateURL = DefaultIDAuthenticateURL();
    bool OpenSDKLogin = false;

    // Carried by the document, read by nothing.
    bool VersionEnable = false;
    std::string GameServerAdress;
    std::string ResourceAdress;
    std::string GameUrl;
    int EnableGameLoginAD = 0;
    int EnableADCount = 0;
    int EnableADEndReport = 0;
    int EnableInGameAD = 0;
    int EnableInRoomAD = 0;
    int EnableShopAD = 0;
    int EnableReturnGameLoginAD = 0;
    int EnableReturnButtonAD = 0;
    int EnableSuitAD = 0;
    int EnablePetEventAD = 0;
    int EnablePettryAD = 0;
    int EnableDieTaskDoneAD = 0;
    int EnableDieDiscussAD = 0;
    int AD_Main_In = 0;
    int AD_Main_Endin = 0;
    int AD_Match_In = 0;
    int AD_Mapintroduce_In = 0;
    int AD_Battle_In = 0;
    int AD_settle_In = 0;
    int AD_Defeat_In = 0;
    int AD_Victory_In = 0;
    int EnableLoopAD = 2;
    int EnableEquipmentButtonAD = 0;
    int EnableCharacterButtonAD = 0;
    int EnablePlayButtonAD = 0;
    int EnableShopButtonAD = 0;
    int EnablePassButtonAD = 0;
    std::vector<std::string> ServerCallBack;
    int EnableTaskDoneAD = 0;
    int EnableDieAD = 0;
    int ChatType = 0;
    bool EnableDayFreeVoice = false;
    int FreeVoiceNumber = 0;
    bool IOSCheck = false;
    int GameAINumber = 0;
    int AD_GameLogin = 0;
    int AD_Death = 0;
    int AD_End = 0;
    int AD_ReturnToGameLogin = 0;
    bool AutoFire = false;
    bool AutoFireDefault = false;
    int LoopTime = 120;
    std::string ModeProbability = "100,100,100,100,100,100,0";
    int EnableStartShopAD = 0;
    int ShopBuyAssetNeedADCount = 3;
    int ShopAssetParameter = 100;
    bool TestModeSwitch = false;
    int PropLockPrice = 3;
    bool OpenMixMode = true;
    int OpenMixModeDiff = -1;
    int AddDiamond = 100;
    int AddGolds = 1000;

    template <class V>
    void Fields(V& v) {
        v("EnableADBanner", EnableADBanner);
        v("EnableADFullScreen", EnableADFullScreen);
        v("EnableADReward", EnableADReward);
        v("EnableADInterstitial", EnableADInterstitial);
        v("EnableADSplash", EnableADSplash);
        v("EnableADNative", EnableADNative);
        v("EnableSettingButtonAD", EnableSettingButtonAD);
        v("EnablePauseButtonAD", EnablePauseButtonAD);
        v("EnableSevendaysButtonAD", EnableSevendaysButtonAD);
        v("EnableDailyButtonAD", EnableDailyButtonAD);
        v("Enable60sAutoAD", Enable60sAutoAD);
        v("AutoADTime", AutoADTime);
        v("TestAD", TestAD);
        v("EnableFreeAD", EnableFreeAD);
        v("OrderADBanner", OrderADBanner);
        v("OrderADFullScreen", OrderADFullScreen);
        v("OrderADReward", OrderADReward);
        v("OrderADInterstitial", OrderADInterstitial);
        v("OrderADSplash", OrderADSplash);
        v("OrderADNative", OrderADNative);
        v("MetaBannerADInterVal", MetaBannerADInterVal);
        v("MetaInterADInterval", MetaInterADInterval);
        v("MetaFullScreenADInterval", MetaFullScreenADInterval);
        v("MetaNativeADInterval", MetaNativeADInterval);
        v("EnableStartWaveAD", EnableStartWaveAD);
        v("EnableEndWaveAD", EnableEndWaveAD);
        v("EnableEndGameAD", EnableEndGameAD);
        v("EnableBackToGameloginAD", EnableBackToGameloginAD);
        v("PauseADNumber", PauseADNumber);
        v("XMAdHorizontal", XMAdHorizontal);
        v("RefreshTimes", RefreshTimes);
        v("AdRefreshTimes", AdRefreshTimes);
        v("RebirthNeedADCount", RebirthNeedADCount);
        v("ShopBuyAssetCount", ShopBuyAssetCount);
        v("CharacterADNumber", CharacterADNumber);
        v("MIPaySwitch", MIPaySwitch);
        v("PassDataSwitch", PassDataSwitch);
        v("OpenMode", OpenMode);
        v("MixModePrice", MixModePrice);
        v("OpenLevelUp", OpenLevelUp);
        v("LevelUpCost", LevelUpCost);
        v("WeaponLevelUpCost", WeaponLevelUpCost);
        v("RecyclePrice", RecyclePrice);
        v("LevelUpActivityTime", LevelUpActivityTime);
        v("EnableTeaching", EnableTeaching);
        v("EnableLockRole", EnableLockRole);
        v("Gifts", Gifts);
        v("OpenRealName", OpenRealName);
        v("ChildrenProtectionDay", ChildrenProtectionDay);
        v("IDAuthenticateURL", IDAuthenticateURL);
        v("OpenSDKLogin", OpenSDKLogin);
        v("VersionEnable", VersionEnable);
        v("GameServerAdress", GameServerAdress);
        v("ResourceAdress", ResourceAdress);
        v("GameUrl", GameUrl);
        v("EnableGameLoginAD", EnableGameLoginAD);
        v("EnableADCount", EnableADCount);
        v("EnableADEndReport", EnableADEndReport);
        v("EnableInGameAD", EnableInGameAD);
        v("EnableInRoomAD", EnableInRoomAD);
        v("EnableShopAD", EnableShopAD);
        v("EnableReturnGameLoginAD", EnableReturnGameLoginAD);
        v("EnableReturnButtonAD", EnableReturnButtonAD);
        v("EnableSuitAD", EnableSuitAD);
        v("EnablePetEventAD", EnablePetEventAD);
        v("EnablePettryAD", EnablePettryAD);
        v("EnableDieTaskDoneAD", EnableDieTaskDoneAD);
        v("EnableDieDiscussAD", EnableDieDiscussAD);
        v("AD_Main_In", AD_Main_In);
        v("AD_Main_Endin", AD_Main_Endin);
        v("AD_Match_In", AD_Match_In);
        v("AD_Mapintroduce_In", AD_Mapintroduce_In);
        v("AD_Battle_In", AD_Battle_In);
        v("AD_settle_In", AD_settle_In);
        v("AD_Defeat_In", AD_Defeat_In);
        v("AD_Victory_In", AD_Victory_In);
        v("EnableLoopAD", EnableLoopAD);
        v("EnableEquipmentButtonAD", EnableEquipmentButtonAD);
        v("EnableCharacterButtonAD", EnableCharacterButtonAD);
        v("EnablePlayButtonAD", EnablePlayButtonAD);
        v("EnableShopButtonAD", EnableShopButtonAD);
        v("EnablePassButtonAD", EnablePassButtonAD);
        v("ServerCallBack", ServerCallBack);
        v("EnableTaskDoneAD", EnableTaskDoneAD);
        v("EnableDieAD", EnableDieAD);
        v("ChatType", ChatType);
        v("EnableDayFreeVoice", EnableDayFreeVoice);
        v("FreeVoiceNumber", FreeVoiceNumber);
        v("IOSCheck", IOSCheck);
        v("GameAINumber", GameAINumber);
        v("AD_GameLogin", AD_GameLogin);
        v("AD_Death", AD_Death);
        v("AD_End", AD_End);
        v("AD_ReturnToGameLogin", AD_ReturnToGameLogin);
        v("AutoFire", AutoFire);
        v("AutoFireDefault", AutoFireDefault);
        v("LoopTime", LoopTime);
        v("ModeProbability", ModeProbability);
        v("EnableStartShopAD", EnableStartShopAD);
        v("ShopBuyAssetNeedADCount", ShopBuyAssetNeedADCount);
        v("ShopAssetParameter", ShopAssetParameter);
        v("TestModeSwitch", TestModeSwitch);
        v("PropLockPrice", PropLockPrice);
        v("OpenMixMode", OpenMixMode);
        v("OpenMixModeDiff", OpenMixModeDiff);
        v("AddDiamond", AddDiamond);
        v("AddGolds", AddGolds);
    }

    bool operator==(const ClientStaticConfig&) const = default;

    /// The current configuration (the defaults until start-up has parsed the document).
    static const ClientStaticConfig& Instance();
    /// Replaces the current configuration whole. Start-up calls it once; tests set what they need.
    static void SetInstance(ClientStaticConfig config);
    /// Back to the defaults (part of the global reset).
    static void ResetInstance();

    /// Reads a configuration document: unknown keys are ignored, absent keys keep their
    /// defaults. A text that is no JSON object, or that gives a field a value of the wrong
    /// type, is rejected: false, `error` says why, `out` is untouched. An array that later
    /// code indexes and that is shorter than that code needs keeps its default (warned).
    static bool Parse(std::string_view text, ClientStaticConfig& out, std::string& error);

    /// The API server's verification endpoint ("/IDVerify" on the API server setting), or
    /// empty when no API server is set.
    static std::string DefaultIDAuthenticateURL();
};

} // namespace bagfire
