/*
 * Ignores reported ranks and reads the local score from the preferences.
 */
#include "bridges/minigame/WeChatTool.h"

#include "data/save/Prefs.h"

namespace bagfire {

void WeChatTool::ReportRank(int) {}

int WeChatTool::GetLocalScore() { return prefs::GetInt(ScoreKey, 0); }

} // namespace bagfire
