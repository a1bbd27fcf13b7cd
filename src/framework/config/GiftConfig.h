#pragma once
// One gift offer of the client configuration's `Gifts` list.

#include <string>
#include <vector>

namespace bagfire {

enum class GiftType : int {
    None = 0,
    Weapon = 1,
    Role = 2,
    Goods = 3,
    NotLevel = 4,
};

struct GiftConfig {
    static constexpr const char* TypeName = "GiftConfig";

    int Id = 0;
    GiftType TypeId = GiftType::None;
    int IconIndex = 0;
    std::string Name;     // text key
    std::string Context;  // text key
    int Rate = 0;         // percent chance of offering it
    std::vector<int> Items;  // pairs of amount and weight
    int LimitTime = -1;   // hours; -1 for an untimed offer
    int Price = 0;

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("TypeId", TypeId);
        v("IconIndex", IconIndex);
        v("Name", Name);
        v("Context", Context);
        v("Rate", Rate);
        v("Items", Items);
        v("LimitTime", LimitTime);
        v("Price", Price);
    }

    bool operator==(const GiftConfig&) const = default;
};

} // namespace bagfire
