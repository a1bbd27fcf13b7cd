#pragma once
// Names the monsters' components for template files (every enemy kind, boss kind,
// attack behaviour and boss phase by its class name) and registers the templates
// of the shipped monsters where no template of that name exists yet. Run at
// start-up and after each reset (resets forget component types and templates).

namespace bagfire {

class MonsterComponents {
public:
    static void RegisterTypes();
};

} // namespace bagfire
