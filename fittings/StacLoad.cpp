#include "StacLoad.h"

#include "NumberFields.h"

template <int Ends>
void TFittingEndLoads<Ends>::Round(int decimals)
{
    for (float& component : Components)
        component = RoundFloat(component, decimals);
}

template struct TFittingEndLoads<1>;
template struct TFittingEndLoads<2>;
template struct TFittingEndLoads<3>;

const char* STAC_LOAD::GetStageCaption() const
{
    switch (StageCode) {
    case 1:
        return "Этап 1";
    case 2:
        return "Этап 2";
    case 3:
        return "Этап 3";
    case 4:
        return "Этап 4";
    case 11:
        return "Испытания";
    case 21:
        return "Этап 2 (фиктивная т-ра)";
    case 22:
        return "Этап 2 (полная т-ра)";
    case 31:
        return "1-ый доп. режим";
    case 32:
        return "2-ой доп. режим";
    case 33:
        return "3-ий доп. режим";
    default:
        return "";
    }
}
