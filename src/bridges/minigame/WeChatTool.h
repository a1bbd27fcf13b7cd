#pragma once
// The WeChat mini-game hooks: sharing, the friends' rank and the local score. This build
// has no WeChat platform, so sharing and rank reports do nothing; the local score is read
// from the preference store (nothing writes it here).

#include <string>

namespace bagfire {

class WeChatTool {
public:
    /// The preference key of the local score.
    static constexpr const char* ScoreKey = "wx_score";
    /// The share sentence and picture a WeChat build would send; nothing sends them here.
    static constexpr const char* ShareTitle = "背包火力：一起来守住阵地！";
    static constexpr const char* ShareImageUrl = "https://mmocgame.qpic.cn/wechatgame/bagfire/share.png";

    static void WeChatShare() {}
    static void ReportRank(int score);
    /// The stored score under "wx_score"; 0 when none is stored.
    static int GetLocalScore();
};

/// What the WeChat open-data view is told (nothing sends it in this build).
struct OpenDataMessage {
    std::string type;
    std::string shareTicket;
    int score = 0;

    template <class V>
    void Fields(V& v) {
        v("type", type);
        v("shareTicket", shareTicket);
        v("score", score);
    }
};

} // namespace bagfire
