#pragma once
// Puts the translation of a text key into the Text beside it, when the view starts and
// whenever the language changes. Views use it for their fixed labels.

#include <memory>
#include <string>

#include "platform/engine/Component.h"
#include "platform/i18n/Localization.h"

namespace bagfire {

class UILocalize : public platform::Component {
public:
    std::string key;

    void Apply();

    template <class V>
    void Fields(V& v) {
        v("key", key);
    }
    std::unique_ptr<platform::Component> Clone() const override { return std::make_unique<UILocalize>(key); }
    UILocalize() = default;
    explicit UILocalize(std::string k) : key(std::move(k)) {}

    /// Names the framework's menu components for view assets; cheap to repeat.
    static void RegisterViewTypes();

protected:
    void Awake() override;

private:
    platform::Localization::Subscription m_languageSub;
};

} // namespace bagfire
