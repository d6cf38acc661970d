#pragma once
// The choice of a spring chain from the program's spring tables: the size
// by the working load, the number of spring units by the load change that
// the travel between the cold and the working state causes.
#include <cstdint>

struct TSpringTable;
class TBasePrug;
class TPipeline;

// What the spring file tells of one spring: the chain stiffness (kN/m; 0 no
// chain chosen, -1 the load is above every size of the table), the working
// load (kN, the whole spring) and the chain number (100 column + row, 0 none).
struct TSpringChoice {
    float Stiffness = 0.0f;
    float Load = 0.0f;
    std::int32_t Number = 0;
    bool operator==(const TSpringChoice&) const = default;
};

struct TSpringDemand {
    double Load = 0.0;          // working load of the spring, kN
    int Rods = 1;               // parallel chains that share it
    double Travel = 0.0;        // working minus cold position, m, up positive
    double SafetyFactor = 1.3;  // the size holds the working load times this
    double LoadChange = 35.0;   // largest load change, percent of the working load
};

// The smallest size whose permissible load holds the working load per chain
// times the safety factor; in it, or failing that in the next sizes, the
// chain of fewest units whose load change k |travel| stays within the limit
// and whose cold load per chain, p + k travel, stays within the size's
// permissible load.
TSpringChoice ChooseSpringChain(const TSpringTable& table, const TSpringDemand& demand);

// The first approximation: the softest chain (most units) of the smallest
// size that holds the load; 0 when no size does or the load is not positive.
double SoftestChainStiffness(const TSpringTable& table, const TSpringDemand& demand);

// What the static run determines for a spring: 0 nothing, 1 the working
// load, 2 the working load and the chain. The user springs (type 10) get
// their working load in the modes that determine loads only.
int SpringDetermination(const TBasePrug& spring, const TPipeline& pipeline);
