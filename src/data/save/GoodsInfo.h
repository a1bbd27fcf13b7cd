#pragma once
// One held count of a goods in the account save.

#include <memory>

namespace bagfire {

class GoodsConfig;

struct GoodsInfo {
    static constexpr const char* TypeName = "GoodsInfo";

    int Id = 0;
    int Num = 0;

    GoodsInfo() = default;
    explicit GoodsInfo(int id) : Id(id) {}

    template <class V>
    void Fields(V& v) {
        v("Id", Id);
        v("Num", Num);
    }
    bool operator==(const GoodsInfo& o) const { return Id == o.Id && Num == o.Num; }

    /// The goods definition with this id; null when the content has none.
    std::shared_ptr<GoodsConfig> Config() const;
};

} // namespace bagfire
