#pragma once
// The named materials units switch to (the master content's flash and outline
// materials). One shared original per name, made on first use with the values the
// unit shader reads; units give each figure slot its own copy of it.

#include <memory>
#include <string_view>

namespace bagfire {

namespace platform {
class Material;
}

class UnitMaterials {
public:
    /// The original of that name, made on first use ("_hint_range" 0, "_lineWidth" 0).
    static std::shared_ptr<platform::Material> Get(std::string_view name);
    /// The master content's flash material (its default name when no content is loaded).
    static std::shared_ptr<platform::Material> Flash();
    /// The master content's outline material (its default name when no content is loaded).
    static std::shared_ptr<platform::Material> OutLine();
};

} // namespace bagfire
