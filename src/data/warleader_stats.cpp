/*
 * Sums two statistics blocks in place; since MoneyGainSpeed and CastleAttackSpeed are waits in
 * seconds, a positive modifier there slows income and castle shots.
 */
#include "data/warleader_stats.h"

namespace Torvane::Warleaders {

void WarleaderStats::AddStatModifier(const WarleaderStats& other) {
    StartMana += other.StartMana;
    ManaRestore += other.ManaRestore;
    StartGold += other.StartGold;
    MoneyGainSpeed += other.MoneyGainSpeed;
    CastleDamage += other.CastleDamage;
    CastleAttackDistance += other.CastleAttackDistance;
    CastleAttackSpeed += other.CastleAttackSpeed;
    CastleHP += other.CastleHP;
}

}  // namespace Torvane::Warleaders
