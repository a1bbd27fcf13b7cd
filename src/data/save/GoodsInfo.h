#pragma once
// One held count of a goods in the account save.

namespace bagfire {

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
    bool operator==(const GoodsInfo&) const = default;
};

} // namespace bagfire
