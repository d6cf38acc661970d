// The material base's readers over a dBase table of outside bytes: the
// field readers on every record, the interpolation of a property table and
// a grade's rows. A table that does not load leaves the grade's rows.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

#include "DbfTable.h"
#include "FuzzInput.h"
#include "Mat.h"
#include "MaterialBase.h"
#include "TextError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CFuzzStream stream(data, size, "material");
    {
        CDbfTable table;
        if (OpenMaterialTable(table, stream.Path)) {
            HasPoissonField(table);
            int steps = 0;
            for (const char* record = table.First(); record != nullptr && steps < 64; record = table.Next(), ++steps) {
                for (int f = -1; f <= table.GetFieldCount(); ++f) {
                    MaterialFieldText(table, f);
                    MaterialFieldText(table, f, false);
                    MaterialFieldNumber(table, f);
                    MaterialFieldInteger(table, f);
                }
            }
        }
    }
    float t = 20.0f;
    if (size >= 4)
        std::memcpy(&t, data + size - 4, sizeof t);
    const int answer = InterpolateMaterialTable(stream.Path, t, size % 3 == 0 ? 2 : -1);
    FuzzCheck(answer >= -1 && answer <= 2);

    TMat grade(202);
    grade.AddRow()->Values[0] = 20.0f;
    grade.AddRow()->Values[0] = 100.0f;
    if (!grade.LoadRows(stream.Path))
        FuzzCheck(grade.GetCount() == 2 && grade.At(0)->Values[0] == 20.0f && grade.At(1)->Values[0] == 100.0f);
    return 0;
}
