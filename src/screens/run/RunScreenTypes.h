#pragma once
// Names the in-run screens' components for view assets (content/ui/*.json).

namespace bagfire {

/// Registers the components of the run's screens with the view reader; cheap to repeat.
void RegisterRunScreenTypes();

} // namespace bagfire
