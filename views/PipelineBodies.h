#pragma once
// Solid bodies of a pipeline run drawn straight into the current GL context.
// The caller owns one tube ring for the run and hands it from body to body,
// so that each body starts where the last one ended. The caller sets colour,
// lighting and the selection name; these only add geometry.
#include "Vector3D.h"

// Points 0..11 on the pipe's cross-section, 30 degrees apart; 12 repeats 0.
using TubeRing = CVector3D[13];

// The ring about the axis from C towards A; a radius of 0 leaves it as it was.
void MakeTubeRing(const CVector3D& C, const CVector3D& A, float r, TubeRing& ring);
// Moves the ring along the unit direction D into the plane through E with
// normal N and draws the tube between; a turn sharper than about 116.6
// degrees ends the tube square and restarts it along the reflected direction,
// which N then holds.
void SweepTubeRing(TubeRing& ring, const CVector3D& D, const CVector3D& E, CVector3D& N, bool draw);
// A frustum from the ring to the plane through P1, ending at diameter dEnd.
void SweepConeRing(TubeRing& ring, const CVector3D& P0, const CVector3D& P1, CVector3D& N, float dEnd, bool draw);
// The flat annulus from the ring to the ring scaled by k about C (0 counts as 1).
void ScaleTubeRing(TubeRing& ring, const CVector3D& C, const CVector3D& n, float k, bool draw);
void ScaleRingInPlace(TubeRing& ring, const CVector3D& C, float k);
// Discs and double cone of a valve; the ring ends at P1 with diameter d1.
void DrawValveBody(TubeRing& ring, const CVector3D& P0, const CVector3D& P1, CVector3D& N, float d0, float d1,
                   bool draw);
// Unlit closed line through the ring; the caller sets the colour.
void DrawRingOutline(const TubeRing& ring);
