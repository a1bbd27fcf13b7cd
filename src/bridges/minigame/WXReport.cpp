/*
 * Works out the score of a run and shows it in the result panel. Init reads the character,
 * difficulty and wave from the run data, gets the number from Score, and returns it as well as
 * showing it.
 */
#include "bridges/minigame/WXReport.h"

#include "bridges/minigame/WeChatRank.h"
#include "bridges/minigame/WeChatTool.h"
#include "data/content/CharacterCard.h"
#include "data/content/DifficultyCard.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "run/RunData.h"

namespace bagfire {

int WXReport::Score(int characterCardNumber, int difficultyLevel, int wave) {
    const float factor = characterCardNumber == REDUCED_CARD_A || characterCardNumber == REDUCED_CARD_B ? 0.8f : 1.0f;
    // Level 2 at wave 4 gives 300 * 5 = 1500, or 1200 for a reduced card. Adding 100 and 1 keeps
    // level 0 and wave 0 from making the score zero.
    const float score = factor * static_cast<float>(difficultyLevel * 100 + 100) * static_cast<float>(wave + 1);
    return static_cast<int>(score);
}

int WXReport::Init() {
    RunData* run = RunData::ins();
    // Without a run or a character the card number is 0, and a missing difficulty counts as level
    // 0.
    const int card = run && run->CurrentCharacter ? run->CurrentCharacter->CardNumber : 0;
    const int level = RunData::Difficulty ? RunData::Difficulty->DifficultyLevel : 0;
    const int score = Score(card, level, RunData::GameWave);
    (void)WeChatTool::GetLocalScore();  // a WeChat build compares with it; nothing here
    if (Panel) Panel->SetActive(true);
    if (ScoreTxt) ScoreTxt->SetText(std::to_string(score));
    return score;
}

void WXReport::OnRankClick() {
    if (!WeChatRank) return;
    // The rank object is made active before its Init runs.
    WeChatRank->gameObject()->SetActive(true);
    WeChatRank->Init();
}

void WXReport::OnCloseBtnClick() {
    if (Panel) Panel->SetActive(false);
}

} // namespace bagfire
