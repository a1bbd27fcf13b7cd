#pragma once
// The in-memory settings of the coming or running match.

namespace bagfire {

class ServerGameConfig {
public:
    enum class GameMode { Single = 0, Cooperation = 1, Live = 2, Challenge = 3 };

    GameMode mGameMode = GameMode::Single;
    int CurActivityId = 0;
    bool OpenManualAim = false;
    /// Always false: nothing sets it, so the local player holds the arena centre.
    bool RoleCanMove = false;
    int ShowLevelUpActivityId = -1;
    /// The running match is the tutorial fight (set by its set-up).
    bool IsTeachLevel = false;

    bool OpenFriendHurt() const { return mOpenFriendHurt; }
    void SetOpenFriendHurt(bool value) { mOpenFriendHurt = value; }
    /// True when the screen is taller than wide (set by the window code).
    bool mPortraitMode() const { return m_portrait; }
    void SetPortraitMode(bool portrait) { m_portrait = portrait; }

    /// Sets the mode and its switches as a match entry does.
    void EnterMode(GameMode mode, bool manualAim, bool friendlyFire) {
        mGameMode = mode;
        OpenManualAim = manualAim;
        mOpenFriendHurt = friendlyFire;
    }

    /// The one settings object, made on first use (reset between tests).
    static ServerGameConfig& ins();

private:
    bool mOpenFriendHurt = false;
    bool m_portrait = false;
};

} // namespace bagfire
