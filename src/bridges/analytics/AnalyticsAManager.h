#pragma once
// A second host of analytics service A, under its own app id: kept like the first host
// (the first made stays, later ones give way) and starting the service on its first
// frame. It sends no events; its sample registration and log-in have no caller.

#include "framework/core/SingletonComponent.h"

namespace bagfire {

class AnalyticsAManager : public SingletonComponent<AnalyticsAManager> {
public:
    static AnalyticsAManager* ins() { return Instance(); }

    /// The sample registration of the profile "user01".
    void ZhuChe();
    void Login();

protected:
    void Awake() override;
    void Start() override;
};

} // namespace bagfire
