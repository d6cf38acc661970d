#pragma once
// The isoparametric elements: the base that turns a class's topology and
// shape functions into geometry, and the thirteen solids named after their
// node and face counts.
#include "ElementClass.h"

class CIPFE : public CBaseFE {
public:
    bool IsSolid() const override { return true; }
    // Links the nodes, fills the node points (two layers for shells) and the
    // face centres.
    void Prepare() override;
    CVector3D NaturalToGlobal(const CVector3D& point) const override;
    // The integration rules come with the shape functions; until a class
    // supplies them these answer "Не реализовано".
    int GetIntegrationPointCount() const override;
    int GetIntegrationPoints(float* xi, float* eta, float* zeta, float* weight) const override;

    // Derivatives of the shape functions at a natural point; base 0.
    virtual int ShapeDerivatives(float* dxi, float* deta, float* dzeta, const CVector3D& point) const;

    // No class has more element points than this.
    static constexpr int kMaxPoints = 20;

protected:
    CIPFE(int nodeCount, int pointCount, int faceCount) : CBaseFE(nodeCount, pointCount, faceCount) {}

private:
    void PrepareShellPoints();
};

// A solid of N nodes and M faces.
template <class Derived, int N, int M>
class TSolidShape : public TElementClass<Derived, CIPFE> {
public:
    TSolidShape() : TElementClass<Derived, CIPFE>(N, N, M) {}
    int GetNodeCount() const override { return N; }
    int GetFaceCount() const override { return M; }
};

class CIPFE_4_4 : public TSolidShape<CIPFE_4_4, 4, 4> {};
class CIPFE_5_5 : public TSolidShape<CIPFE_5_5, 5, 5> {};
class CIPFE_6_5 : public TSolidShape<CIPFE_6_5, 6, 5> {};
class CIPFE_8_6 : public TSolidShape<CIPFE_8_6, 8, 6> {};
class CIPFE_10_4 : public TSolidShape<CIPFE_10_4, 10, 4> {};
class CIPFE_10_6 : public TSolidShape<CIPFE_10_6, 10, 6> {};
class CIPFE_12_5 : public TSolidShape<CIPFE_12_5, 12, 5> {};
class CIPFE_12_6 : public TSolidShape<CIPFE_12_6, 12, 6> {};
class CIPFE_13_5 : public TSolidShape<CIPFE_13_5, 13, 5> {};
class CIPFE_14_6 : public TSolidShape<CIPFE_14_6, 14, 6> {};
class CIPFE_15_5 : public TSolidShape<CIPFE_15_5, 15, 5> {};
class CIPFE_16_6 : public TSolidShape<CIPFE_16_6, 16, 6> {};
class CIPFE_20_6 : public TSolidShape<CIPFE_20_6, 20, 6> {};
