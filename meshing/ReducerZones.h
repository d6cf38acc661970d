#pragma once
// The reducer's axial grading, shared by its solid and shell models: the
// large pipe's rows largest first, the cone's two halves finest at each
// junction, the small pipe's rows growing from its junction.
#include <vector>

class TOrvReducer;

struct TReducerZones {
    std::vector<double> zone1, cone, zone3;
    bool failed = false; // settings that give no mesh
};

// The growth ratio g and the size factor f are the built-in or the
// reducer's values.
TReducerZones GradeReducer(const TOrvReducer& reducer, double g, double f);
