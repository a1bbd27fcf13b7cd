#pragma once
// The adapters of the four networks that have no Java bridge (GAD, FB, WX and DY): they
// can be configured and registered like any adapter but load and show nothing. What
// they answer is fixed per class by one row of PlaceholderSpec; their callbacks (the
// names a bridged adapter receives) only run if something sends them by object name.

#include <string>

#include "bridges/ads/CADManager.h"

namespace bagfire {

enum class PlaceholderFamily { GAD, FB, WX, DY };
/// Load: the base's step, or the base's step then ready while the retry counter allows.
enum class PlaceholderLoad { Base, BaseThenReady };
enum class PlaceholderShow {
    True,                          // answers true
    Loaded,                        // answers whether it is loaded
    LoadedAndClear,                // answers whether it is loaded and clears it
    Base,                          // the base's show step (false)
    ClearAnswerFalse,              // clears loaded, answers false
    False,                         // answers false
    ShowIfLoadedClearAnswerLoaded, // when loaded: clears it and raises its own show; answers the earlier value
    ShowIfLoadedClearAnswerFalse,  // when loaded: clears it and raises its own show; answers false
    ShowIfLoadedAnswerLoaded,      // when loaded: raises its own show (stays loaded); answers loaded
};
/// The load-OK callback: ready and the event, ready only, the event only, or a trace only.
enum class PlaceholderLoadOk { ReadyAndEvent, ReadyOnly, EventOnly, TraceOnly };

struct PlaceholderSpec {
    EADSDKType code;
    EADStyle style;
    PlaceholderFamily family;
    PlaceholderLoad load = PlaceholderLoad::Base;
    PlaceholderShow show = PlaceholderShow::Loaded;
    PlaceholderLoadOk loadOk = PlaceholderLoadOk::TraceOnly;
    /// The load-failed event's message.
    const char* loadFailMessage = "ADVideoLoadFail";
    /// The bridge's text follows the message.
    bool loadFailAppendsText = false;
    /// A debug build logs the bridge's text before the event (after it otherwise).
    bool loadFailTextFirst = false;
    /// Logged as an error with the text in every build, instead of the debug line.
    const char* loadFailError = nullptr;
    /// The cached test always answers false.
    bool neverCached = false;
    /// A skip counts as a completion.
    bool skipCompletes = false;
    /// The close trace carries the completed flag.
    bool closeTraceShowsFlag = false;
    /// The object logs this line when it is destroyed.
    const char* destroyLine = nullptr;
    /// The settings key of a built-in position id.
    const char* builtInUnitKey = nullptr;
};

class PlaceholderCore : public ADManagerBase {
public:
    /// Ready to show, as far as these adapters know.
    bool isLoaded = false;

    void SetAPPKEY(const std::string& value) override;
    void SetPOSID(const std::string& value) override;
    EADStyle ADStyle() const override { return Spec().style; }
    EADSDKType SDKType() const override { return Spec().code; }
    void InitSDK() override;
    void ADLoad(const std::string& userId, bool useCount) override;
    bool ADShow() override;
    bool HasCached() override { return HasCachedAll(); }
    bool HasCachedAll() override { return !Spec().neverCached && isLoaded; }

    /// GAD's app key (SetAPPKEY); the position id is the base's PosID.
    const std::string& AppKey() const { return m_appKey; }
    /// WX's and DY's app id and ad unit id.
    const std::string& APPID() const { return m_appKey; }
    const std::string& ADUINTID() const { return PosID; }

    void OnADShow();
    void OnADClose();
    void OnADComplete();
    void OnADLoadOk();
    void OnADLoadFail(const std::string& text);
    void OnADClicked();
    void OnADClick();
    void OnADVideoSkiped();
    /// The native show with its display parts, which nothing uses: answers loaded and clears it.
    bool TryShowNative(const std::string& icon, const std::string& texture, const std::string& choices,
                       const std::string& headline, const std::string& advertiser, const std::string& callToAction);

    virtual const PlaceholderSpec& Spec() const = 0;

protected:
    void BindCallbacks() override;
    /// The debug trace of the families that trace.
    void FamilyTrace(std::string_view text) const;
    void LogDestroyed() const;

    std::string m_appKey;
};

template <class T>
class PlaceholderADManager : public CADManager<T, PlaceholderCore> {
public:
    const PlaceholderSpec& Spec() const override { return T::PlaceholderRow(); }

protected:
    void OnDestroy() override { this->LogDestroyed(); }
};

#define BAGFIRE_PLACEHOLDER_AD(Name)                                  \
    class Name : public PlaceholderADManager<Name> {                  \
    public:                                                           \
        static const PlaceholderSpec& PlaceholderRow();               \
    };

BAGFIRE_PLACEHOLDER_AD(GADReward)
BAGFIRE_PLACEHOLDER_AD(GADInterstitial)
BAGFIRE_PLACEHOLDER_AD(GADBanner)
BAGFIRE_PLACEHOLDER_AD(GADNative)
BAGFIRE_PLACEHOLDER_AD(GADSplash)
BAGFIRE_PLACEHOLDER_AD(FBReward)
BAGFIRE_PLACEHOLDER_AD(FBInterstitial)
BAGFIRE_PLACEHOLDER_AD(FBBanner)
BAGFIRE_PLACEHOLDER_AD(WXBanner)
BAGFIRE_PLACEHOLDER_AD(WXInterstitial)
BAGFIRE_PLACEHOLDER_AD(DYInterstitial)

#undef BAGFIRE_PLACEHOLDER_AD

/// DY's banner also hears its SDK's own loaded and error callbacks.
class DYBanner : public PlaceholderADManager<DYBanner> {
public:
    static const PlaceholderSpec& PlaceholderRow();
    void OnBannerLoaded();
    void OnAdError(int code, const std::string& text);

protected:
    void BindCallbacks() override;
};

/// The rewarded placeholders keep a static reference to their instance as well.
class WXReward : public PlaceholderADManager<WXReward> {
public:
    static const PlaceholderSpec& PlaceholderRow();
    static platform::Ref<WXReward> instance;

protected:
    void Awake() override;
};

class DYReward : public PlaceholderADManager<DYReward> {
public:
    static const PlaceholderSpec& PlaceholderRow();
    static platform::Ref<DYReward> instance;

protected:
    void Awake() override;
};

} // namespace bagfire
