#pragma once
// The one instance of a battle scene's service component (the pools, the floating
// texts): the one made last, else the first found in the loaded scenes. Outside a
// battle nothing is found, and a search of the whole scene is costly, so after a miss
// it is looked for again only every two seconds of frames. Reset between tests.

#include <string>

#include "framework/core/SingletonTypeName.h"
#include "platform/core/Reset.h"
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Time.h"

namespace bagfire {

template <class T>
class BattleInstance {
public:
    static T* Get() {
        State& s = S();
        if (T* t = s.instance.get()) return t;
        const int frame = platform::Time::frameCount();
        if (frame - s.missedAt < RETRY_FRAMES && frame >= s.missedAt) return nullptr;
        s.instance = platform::Object::FindObjectOfType<T>();
        if (!s.instance) s.missedAt = frame;
        return s.instance.get();
    }
    /// The component that has just been made takes the place.
    static void Set(T* t) { S().instance = t; }
    /// Gives the place up when `t` holds it.
    static void Release(const T* t) {
        if (S().instance.get() == t) S().instance.Reset();
    }

private:
    static constexpr int RETRY_FRAMES = 120;
    struct State {
        platform::Ref<T> instance;
        int missedAt = -1000000;
    };
    static State& S() {
        static State* s = [] {
            auto* made = new State();
            platform::RegisterReset(("BattleInstance<" + DemangledTypeName(typeid(T)) + ">").c_str(),
                                    [made] { *made = State{}; });
            return made;
        }();
        return *s;
    }
};

} // namespace bagfire
