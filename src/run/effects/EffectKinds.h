#pragma once
// The 43 effect kinds by class name: the "kind" tag of effect assets.

#include <string>
#include <string_view>
#include <vector>

#include "run/EffectTable.h"

namespace bagfire {

/// Every kind's class name, in the order of the kind table.
const std::vector<std::string>& EffectKindNames();
/// A new effect of the named kind with its defaults; none for an unknown name.
EffectPtr CreateEffectKind(std::string_view kind);
/// Registers every kind with the content's effect factory and installs the run state's
/// hooks into the content and save code (idempotent). Start-up runs it before the
/// content is read.
void RegisterEffectKinds();

} // namespace bagfire
