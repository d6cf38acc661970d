#pragma once
// The eigenproblem's tables of "%s.met" as the FE document writes them:
// table 1, table 6, the CMS part and the line of the frequency search.
#include <cstdint>
#include <string>

class CModalTables {
public:
    // Table 1 (the modal run's line).
    std::int32_t NPR = 0, KY1 = 0, KY2 = 0, KDYN = 0, KWR = 0, NFVAR = 0, NITER1 = 0, KVIS = 0, KFOR = 0, NLIM = 0;
    std::int32_t KSH = 0;
    double SHIFT = 0.0;
    // Table 6.
    std::int32_t KMET = 0, NITER = 0, NBLOK = 0, KSOL = 0, KPREC = 0, KADDM = 0;
    // CMS part; the rest of it is kept only when CMS is 1.
    std::int32_t CMS = 0;
    std::int32_t CFIX = 0, CFREE = 0, MCMS = 0, FRMT = 0, MET = 0, DEFRB = 0, CRB = 0;
    double SCLK = 1.0, SCLM = 1.0, SCLF = 1.0, TOLERRB = 0.0;
    std::int32_t RigidBodyConstraints = 0;
    std::string Name;
    // The frequency search.
    std::int32_t NIL = 0, NVEC = 0, NMAX = 0;
    double EPS = 0.0, FREQ1 = 0.0, FREQ2 = 0.0;
    std::int32_t KNORM = 0;

    // Reads the text; false with Error set when it does not hold the tables.
    bool Parse(const std::string& text);
    bool Read(const std::string& path);
    // The shift of table 1: its value when KSH says it is given.
    double Shift() const { return KSH != 0 ? SHIFT : 0.0; }
    bool HasRange() const { return FREQ2 > FREQ1; }

    std::string Error;
};
