#pragma once
// The distinct pipe, elbow and tee sortaments of a model, for the report
// tables by sortament.
#include <vector>

struct PipeSortament {
    float Dh = 0.0f; // outer diameter
    float S = 0.0f;  // wall thickness
};

struct ElbowSortament {
    float Dh = 0.0f;
    float S = 0.0f;
    float R = 0.0f; // bend radius
};

struct TeeSortament {
    float Dmag = 0.0f; // run outer diameter
    float Smag = 0.0f; // run wall
    float Dst = 0.0f;  // branch outer diameter
    float Sst = 0.0f;  // branch wall
};

// Whether the list holds an entry whose every member differs from the
// candidate's by less than 0.001.
bool Contains(const std::vector<PipeSortament>& list, const PipeSortament& candidate);
bool Contains(const std::vector<ElbowSortament>& list, const ElbowSortament& candidate);
bool Contains(const std::vector<TeeSortament>& list, const TeeSortament& candidate);
