#pragma once
// The end-of-run score panel of the WeChat build: shows a score made from the difficulty
// and the wave reached, and leads to the friends' rank. Nothing in this build opens it;
// its buttons are bound in its layout.

#include <memory>

#include "platform/engine/Component.h"

namespace bagfire {

namespace platform::ui {
class Text;
}
class WeChatRank;

class WXReport : public platform::Component {
public:
    /// Characters whose runs score four fifths.
    static constexpr int REDUCED_CARD_A = 1030;
    static constexpr int REDUCED_CARD_B = 1018;

    platform::GameObject* Panel = nullptr;
    platform::ui::Text* ScoreTxt = nullptr;
    bagfire::WeChatRank* WeChatRank = nullptr;

    /// factor x (difficulty level x 100 + 100) x (wave + 1) in single precision, truncated;
    /// the factor is 0.8 for the cards above, else 1.
    static int Score(int characterCardNumber, int difficultyLevel, int wave);
    /// Computes the current run's score, shows the panel with it and answers it.
    int Init();
    void OnRankClick();
    void OnCloseBtnClick();

    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<WXReport>(*this); }
    WXReport() = default;
    WXReport(const WXReport& o) : platform::Component(o) {}
};

} // namespace bagfire
