// Untrusted bytes as the eigenproblem tables of "%s.met": nothing may crash;
// a refusal says why, and tables that are taken hold only finite numbers,
// counts that are not negative and a CMS flag of 0 or 1.
#include <cmath>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "ModalTables.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CModalTables tables;
    const bool taken = tables.Parse(std::string(reinterpret_cast<const char*>(data), size));
    FuzzCheck(taken == tables.Error.empty());
    if (taken) {
        FuzzCheck(tables.NITER >= 0 && tables.NBLOK >= 0 && tables.NIL >= 0 && tables.NMAX >= 0);
        FuzzCheck(tables.CMS == 0 || tables.CMS == 1);
        for (double v : {tables.SHIFT, tables.EPS, tables.FREQ1, tables.FREQ2, tables.SCLK, tables.SCLM, tables.SCLF,
                         tables.TOLERRB})
            FuzzCheck(std::isfinite(v));
        FuzzCheck(tables.EPS >= 0.0 && tables.FREQ1 >= 0.0 && tables.FREQ2 >= 0.0);
    }
    // The same bytes from a file.
    CFuzzStream stream(data, size, "met");
    CModalTables read;
    FuzzCheck(read.Read(stream.Path) == taken);
    return 0;
}
