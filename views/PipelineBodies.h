#pragma once
// Solid bodies of a pipeline run drawn straight into the current GL context.
// The caller owns one tube ring for the run and hands it from body to body,
// so that each body starts where the last one ended. The caller sets colour,
// lighting and the selection name; these only add geometry.
#include <cstdint>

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
// DrawValveBody with colour A from the inlet disc and colour B from the
// outlet cone on (packed 0x00BBGGRR).
void DrawValveBodyTwoColors(TubeRing& ring, const CVector3D& P0, const CVector3D& P1, CVector3D& N, float d0,
                            float d1, uint32_t colorA, uint32_t colorB, bool draw);
// The cut end of a pipe of diameter D and wall t on the ring: the wall face
// lit, the bore unlit in the current colour darkened by half.
void DrawRingEndFace(const TubeRing& ring, const CVector3D& C, CVector3D& N, float D, float t, bool reverse);
// Unlit closed line through the ring; the caller sets the colour.
void DrawRingOutline(const TubeRing& ring);

// Odd and at least 3, about one wave to a sixth of the larger diameter.
int BellowsWaveCount(float length, float diameter);
// One convolution to the plane through C1: bulging outwards for h > 0.
void DrawBellowsWave(TubeRing& ring, const CVector3D& C0, const CVector3D& C1, const CVector3D& N, float h, bool draw);
void DrawBellows(TubeRing& ring, const CVector3D& C0, const CVector3D& C1, CVector3D& N, float d0, float d1,
                 bool draw);
// One flange of diameter Df on a copy of the ring, set off from the seat S
// (moved on) along N; the pipe diameter is d.
void DrawFlange(const TubeRing& ring, const CVector3D& C, CVector3D& S, const CVector3D& N, float Df, float d);
// A 2:1 dished end, rim of diameter D in z = 0, bulging along +z.
void DrawEllipticalHead(float D);
// The dished end on the ring, bulging along N (normalised in place).
void DrawCapHead(const TubeRing& ring, const CVector3D& C, CVector3D& N, float D);

// Width (across U) and height (across V) of the rectangle of the given area
// whose second moments are in the ratio I2 / I1.
void SectionBoxSize(float area, float I1, float I2, float& W, float& H);
// The box of a non-circular section from P0 to P1, turned by the angle in
// degrees; the ring travels to the far face.
void DrawSectionBox(TubeRing& ring, const CVector3D& P0, const CVector3D& P1, const CVector3D& N, float area,
                    float I1, float I2, float angle, bool startOutline, bool endOutline, const CVector3D& g,
                    const CVector3D& h);
// A handwheel of radius R and rim tube radius r about the local z axis.
void DrawHandwheel(float R, float r);
// Stem, ball and handwheel of a valve drive from the foot P along V.
void DrawValveDrive(const CVector3D& P, const CVector3D& V, float d);

// The screen size in pixels by which the element triads keep their size; the
// primary screen's unless a size was set (tests set one). False when neither.
void SetTriadScreenSize(int width, int height);
bool GetTriadScreenSize(int& width, int& height);
// The local axes of an element at O: red X, green Y, blue Z lines with arrow
// cones and letters, of a constant size on the screen, drawn over the model
// (the depth buffer is cleared). Nothing without a current GL context.
void DrawAxisTriad(const CVector3D& O, const CVector3D& X, const CVector3D& Y, const CVector3D& Z);
