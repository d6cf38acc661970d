#pragma once
// Element matrices of the suite's FE programs, built on the element classes
// of fe/ so that node orders, faces and result points are the program's:
// solids as they are, shells as their solid image on the two node layers
// (plane stress across the thickness, shear factor 5/6, a small drilling
// stiffness), beams as 3-D frames with shear on the shared beam axes.
#include <string>
#include <vector>

#include "FeSystem.h"
#include "Vector3D.h"

class CBaseFE;

// What one load variant puts on an element.
struct TElementLoad {
    CVector3D acceleration; // weight: body force rho * acceleration
    int variant = 0;        // 1-based; temperatures and face pressures of it
};

// The element's node DOFs (firstDof + local) in the order of its matrices.
bool ElementDofs(const CBaseFE& element, const TDofMap& map, std::vector<PetscInt>& dofs, std::string& error);
bool ElementStiffness(const CBaseFE& element, const TDofMap& map, TElementMatrix& out, std::string& error);
bool ElementMass(const CBaseFE& element, const TDofMap& map, TElementMatrix& out, std::string& error);
// The equivalent nodal loads over the element's DOFs (sized like them).
bool ElementLoadVector(const CBaseFE& element, const TDofMap& map, const TElementLoad& load, std::vector<double>& f,
                       std::string& error);
// The element's result records: for each of `points` result points its
// natural coordinates and six components (solids and shells: stresses
// XX, YY, ZZ, XY, XZ, YZ; beams: the end forces N, QY, QZ, MX, MY, MZ on
// the beam axes), from all node DOF values of a solution.
bool ElementResults(const CBaseFE& element, const TDofMap& map, const std::vector<double>& nodeValues, int variant,
                    int points, std::vector<float>& records, std::string& error);
// The boundaries a traction given at the nodes loads: a solid's faces, a
// shell's edges (each across its thickness).
int ElementBoundaryCount(const CBaseFE& element);
// The element's own nodes (0-based) on boundary b (0-based).
bool ElementBoundaryNodes(const CBaseFE& element, int b, std::vector<int>& nodes);
// One integration point of a boundary: the global point, the outward area
// vector times the weight, and the shape values of the element's points
// (a shell's image: its node j owns the points 2j and 2j + 1).
struct TBoundaryPoint {
    double x[3] = {0.0, 0.0, 0.0};
    double area[3] = {0.0, 0.0, 0.0};
    std::vector<double> N;
};
bool ElementBoundaryPoints(const CBaseFE& element, int b, std::vector<TBoundaryPoint>& points, std::string& error);
// Forces on the element's points (3 each) as forces over its DOFs.
void ElementPointForcesToDofs(const CBaseFE& element, std::vector<double>& f);
