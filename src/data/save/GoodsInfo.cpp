/*
 * Resolves a held goods to its definition by id on each call.
 */
#include "data/save/GoodsInfo.h"

#include "data/content/GoodsConfig.h"

namespace bagfire {

std::shared_ptr<GoodsConfig> GoodsInfo::Config() const { return GoodsConfig::Find(Id); }

} // namespace bagfire
