#pragma once
// Taking and giving up cards: the steps of CardBase::EquipThis and DiscardThis that
// need the run state, installed into the cards' run hooks.

namespace bagfire {

class CardBase;
class RunData;

/// Applies a card's effects, its equipment instance's level bonus, a weapon's max-health
/// bonus and the effects of its upgrade levels to a run.
void ApplyCardToRun(CardBase& card, RunData& run, int equipId);
/// The mirror of ApplyCardToRun: takes back exactly what that application added.
void RemoveCardFromRun(CardBase& card, RunData& run, int equipId);

/// Installs the run state's hooks into the content and save code: taking and giving up
/// cards, effect texts, equipment pieces and the roster's run states (idempotent).
/// RegisterEffectKinds runs it; start-up calls that before the content is read.
void InstallRunStateHooks();

} // namespace bagfire
