#pragma once
// The base of every ad adapter. An adapter class derives from CADManager<Self>: one
// instance per class that survives scene loads (a later copy destroys its object; the
// instance accessor makes one, unconfigured, when none exists), whose object bears the
// class's name, because the Java side answers by sending messages to the object of
// that name.
//
// ADManagerBase holds what every adapter shares whatever its class: the debug and
// completion flags, the load retry allowance and the base bodies of the operations.

#include <functional>
#include <string>
#include <utility>

#include "bridges/ads/IADManager.h"
#include "framework/core/SingletonBehavior.h"
#include "framework/core/SingletonTypeName.h"

namespace bagfire {

/// The seven events an adapter reports to the registry.
enum class ADEvent { LoadOk, LoadFail, Show, Close, Complete, Clicked, Skiped };

class ADManagerBase : public IADManager {
public:
    /// The retry allowance a load refills the counter to.
    static constexpr int RETRY_ALLOWANCE = 5;

    void InitSDK() override {}
    /// The base's load step: a counted load lowers the retry counter (after logging it), an
    /// uncounted one refills it. Adapters load from the bridge only while it stays above 0.
    void ADLoad(const std::string& userId, bool useCount) override;
    /// The base's show step: clears the completed flag and answers false.
    bool ADShow() override;
    void ADClose() override {}
    bool HasCached() override { return false; }
    virtual bool HasCachedAll() { return false; }

    int RetryCounter() const { return m_WhenLoadFailTimes; }
    bool IsCompleted() const { return m_IsCompleted; }
    bool IsDebug() const { return m_IsDebug; }
    const std::string& ObjectName() const;

    /// Whether the adapter renames its object to its class's name when it is made (the
    /// Java side finds most adapters by that name; a few keep the registry's).
    virtual bool RenamesObject() const { return true; }
    /// Registers the callbacks the Java side sends by method name (see OnCallback); runs
    /// once, when the adapter is made.
    virtual void BindCallbacks() {}

protected:
    /// Makes `method` (with its one text argument) a callback of this adapter's object.
    void OnCallback(std::string method, std::function<void(const std::string&)> handler) {
        RegisterCallback(std::move(method), std::move(handler));
    }

    /// Reports an event to the registry under this adapter's code; nothing while no
    /// registry exists.
    void Raise(ADEvent event, const std::string& message) const;
    /// The debug-build trace line "from android/ios, <text>".
    void Trace(std::string_view text) const;
    /// Whether a load may reach the bridge (the retry counter is above 0).
    bool LoadAllowed() const { return m_WhenLoadFailTimes > 0; }

    bool m_IsDebug = false;
    bool m_IsCompleted = false;
    bool m_WhenLoadFailIsReload = true;
    int m_WhenLoadFailCount = RETRY_ALLOWANCE;
    int m_WhenLoadFailTimes = RETRY_ALLOWANCE;
    std::string PosID;

private:
    virtual void RegisterCallback(std::string method, std::function<void(const std::string&)> handler) = 0;
};

/// `Core` is ADManagerBase or a shared base derived from it (BridgedADCore).
template <class T, class Core = ADManagerBase>
class CADManager : public SingletonBehavior<T>, public Core {
public:
    const platform::Object* AdapterObject() const override { return this; }

protected:
    /// The single-instance step, then the rename to the class's name and the callbacks.
    void Awake() override {
        this->ClaimInstance();
        platform::GameObject* go = this->gameObject();
        if (!go || go->IsDestroyed()) return;  // a copy giving way to the instance
        if (this->RenamesObject()) go->SetName(SingletonTypeName<T>());
        this->BindCallbacks();
    }

private:
    void RegisterCallback(std::string method, std::function<void(const std::string&)> handler) override {
        this->RegisterMessageHandler(std::move(method), std::move(handler));
    }
};

} // namespace bagfire
