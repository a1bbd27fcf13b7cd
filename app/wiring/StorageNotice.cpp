#include "wiring/StorageNotice.h"

#include "framework/helpers/ExtensionsStatic.h"
#include "framework/ui/UIManagers.h"
#include "platform/core/Log.h"

namespace bagfire {

void StorageNotice::Update() {
    if (m_shown) return;
    UIManagers* menus = UIManagers::Instance();
    // The manager drops a toast asked for while another is loading: wait for a free moment.
    if (!menus || menus->CreateToastLock) return;
    m_shown = true;
    platform::Log::WarningF("Told the player that progress is not kept ({} cannot be written)", m_dataDir);
    menus->ShowToast(ToastType::Tips3, ExtensionsStatic::GetTranslation(TEXT_KEY), -1);
}

} // namespace bagfire
