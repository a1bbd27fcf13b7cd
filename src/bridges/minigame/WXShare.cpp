/*
 * Init drops both arguments, so a click runs only a shareAction assigned directly.
 */
#include "bridges/minigame/WXShare.h"

namespace bagfire {

void WXShare::Init(int, std::function<void()>) {}

void WXShare::OnClickShare() {
    if (shareAction) shareAction();
}

} // namespace bagfire
