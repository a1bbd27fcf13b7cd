#pragma once
// Taking and giving up cards: the steps of CardBase::EquipThis and DiscardThis that
// need the run state, installed into the cards' run hooks.

namespace bagfire {

class CardBase;
class EquipData;
class RunData;

/// Applies a card's effects, its equipment instance's level bonus, a weapon's max-health
/// bonus and the effects of its upgrade levels to a run.
void ApplyCardToRun(CardBase& card, RunData& run, int equipId);
/// The mirror of ApplyCardToRun: takes back exactly what that application added.
void RemoveCardFromRun(CardBase& card, RunData& run, int equipId);

/// Applies an owned equipment instance's own bonuses (its affix effects and their level
/// bonus) to a run; its card is applied separately.
void ApplyEquipDataToRun(EquipData& equip, RunData& run);
/// Takes back exactly what ApplyEquipDataToRun added.
void RemoveEquipDataFromRun(EquipData& equip, RunData& run);

/// Registers the effect kinds and the card hooks with the content code (idempotent).
/// Runs once at start-up, before the content is read.
void InstallRunState();

} // namespace bagfire
