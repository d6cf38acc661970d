#pragma once
// The collision program of the suite: it reads the model's runs as result
// points and pipe elements, finds the pairs of elements of different runs
// whose pipe surfaces (insulation included) touch or cut each other, and
// writes them with the smallest distance between their axes.
#include <array>
#include <vector>

#include "CollisionFiles.h"

using TPoint3 = std::array<double, 3>;

// Smallest distance between the segments a0-a1 and b0-b1 (either may be a
// single point), with the closest point on each.
double SegmentDistance(const TPoint3& a0, const TPoint3& a1, const TPoint3& b0, const TPoint3& b1,
                       TPoint3* onA = nullptr, TPoint3* onB = nullptr);

// Every colliding pair once, the run earlier in the file first, ordered by
// run and element. Points are taken in their displaced position. Elements
// that meet at a run-end node common to both runs collide there by
// construction and are not reported for it.
std::vector<TCollisionRecord> FindCollisions(const TCollisionInput& input);

// Exit codes of the program.
inline constexpr int CollisionNoneFound = 0;
inline constexpr int CollisionsFound = 1;
inline constexpr int CollisionSearchFailed = 2;

// The program: Zelmor INPUT OUTPUT. Paths as the system gives them.
int ZelmorMain(int argc, char** argv);
