/*
 * Turns the demand on one spring into a chain of a table. The load is shared among the rods, the
 * smallest column that holds this share times the safety factor is found, and the stiffness is
 * taken from that column on. The first approximation and the choice itself use the same column
 * search, so both start from the same size.
 */
#include "SpringSelection.h"

#include <algorithm>
#include <cmath>

#include "BasePrug.h"
#include "Pipeline.h"
#include "SpringTables.h"

namespace {
double PerChain(const TSpringDemand& demand)
{
    return demand.Load / std::max(demand.Rods, 1);
}

double SafetyOf(const TSpringDemand& demand)
{
    return std::isfinite(demand.SafetyFactor) && demand.SafetyFactor > 0.0 ? demand.SafetyFactor : 1.0;
}

// The first column whose permissible working load holds the load per chain
// times the safety factor; 0 when none does.
int SmallestHoldingColumn(const TSpringTable& table, const TSpringDemand& demand)
{
    const double needed = PerChain(demand) * SafetyOf(demand);
    for (int c = 1; c <= table.Columns; ++c)
        if (needed <= table.OperatingMaxLoad[c - 1])
            return c;
    return 0;
}
} // namespace

TSpringChoice ChooseSpringChain(const TSpringTable& table, const TSpringDemand& demand)
{
    TSpringChoice choice;
    choice.Load = static_cast<float>(demand.Load);
    const double p = PerChain(demand);
    // The negated test also catches a NaN load, which leaves with stiffness 0 and number 0.
    if (!(p > 0.0))
        return choice;
    const int first = SmallestHoldingColumn(table, demand);
    if (first == 0) {
        choice.Stiffness = -1.0f;
        return choice;
    }
    // With 20 kN on 2 rods and a limit of 35 percent, p is 10 and the change 3.5 kN, so a travel
    // of 0.02 m admits a stiffness up to 175 kN/m.
    const double change = std::max(demand.LoadChange, 0.0) / 100.0 * p;
    const double travel = std::isfinite(demand.Travel) ? demand.Travel : 0.0;
    for (int c = first; c <= table.Columns; ++c)
        for (int r = 1; r <= SpringTableRows; ++r) {
            const double k = table.StiffnessAt(c, r);
            if (!(k > 0.0))
                continue;
            // The cold state is the other load case of the chain: the
            // special springs' first permissible load row.
            if (k * std::fabs(travel) <= change && p + k * travel <= table.MaxLoad[c - 1]) {
                choice.Stiffness = static_cast<float>(k);
                choice.Number = 100 * c + r;
                return choice;
            }
        }
    // Stiffness and number stay 0: a size holds the load, but no chain meets the travel.
    return choice;
}

double SoftestChainStiffness(const TSpringTable& table, const TSpringDemand& demand)
{
    if (!(PerChain(demand) > 0.0))
        return 0.0;
    const int c = SmallestHoldingColumn(table, demand);
    return c == 0 ? 0.0 : table.StiffnessAt(c, SpringTableRows);
}

int SpringDetermination(const TBasePrug& spring, const TPipeline& pipeline)
{
    if (pipeline.IsNRSta8or12() && spring.SpringType == HangerTypeUser)
        return 1;
    if (!pipeline.IsNRSta1or10() && !pipeline.IsNRSta8or12())
        return 0;
    return spring.GetSelectionMode();
}
