#pragma once
// Shells, each computed as its solid image of twice its nodes (the two node
// layers are the lower and upper surfaces), and the 8-node surface element.
#include "IPFE.h"

template <class Derived, class Image, int N>
class TShellShape : public TElementClass<Derived, Image> {
public:
    int GetNodeCount() const override { return N; }
    bool IsShell() const override { return true; }
    bool IsSolid() const override { return false; }
};

class CSPFE_3_3 : public TShellShape<CSPFE_3_3, CIPFE_6_5, 3> {};
class CSPFE_4_4 : public TShellShape<CSPFE_4_4, CIPFE_8_6, 4> {};
class CSPFE_5_4 : public TShellShape<CSPFE_5_4, CIPFE_10_6, 5> {};
class CSPFE_6_3 : public TShellShape<CSPFE_6_3, CIPFE_12_5, 6> {};
class CSPFE_6_4 : public TShellShape<CSPFE_6_4, CIPFE_12_6, 6> {};
class CSPFE_7_4 : public TShellShape<CSPFE_7_4, CIPFE_14_6, 7> {};
class CSPFE_8_4 : public TShellShape<CSPFE_8_4, CIPFE_16_6, 8> {};

class CSURF8 : public TSolidCounts<CSURF8, 8, 1> {
public:
    int GetIntegrationPointCount() const override { return 0; }
};
