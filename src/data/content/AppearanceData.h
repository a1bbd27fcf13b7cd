#pragma once
// One displayed body part of a character or prop card.

#include <memory>
#include <string>

#include "data/content/ContentServices.h"

namespace bagfire {

class AppearanceData {
public:
    int CardNumber = 0;
    std::string SpritePath;
    std::string Position;
    int DisplayPriority = 0;
    int Depth = 0;
    std::string Remarks;

    template <class V>
    void Fields(V& v) {
        v("CardNumber", CardNumber);
        v("SpritePath", SpritePath);
        v("Position", Position);
        v("DisplayPriority", DisplayPriority);
        v("Depth", Depth);
        v("Remarks", Remarks);
    }

    /// The picture, loaded from SpritePath on first read and kept.
    std::shared_ptr<void> Sprite() {
        if (!m_loaded) {
            m_loaded = true;
            if (!SpritePath.empty()) m_sprite = Services().LoadAsset(SpritePath, SpritePath);
        }
        return m_sprite;
    }
    void SetSprite(std::shared_ptr<void> sprite) {
        m_sprite = std::move(sprite);
        m_loaded = true;
    }
    void ClearCache() {
        m_sprite.reset();
        m_loaded = false;
    }

private:
    std::shared_ptr<void> m_sprite;
    bool m_loaded = false;
};

} // namespace bagfire
