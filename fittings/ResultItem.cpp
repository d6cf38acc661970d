// The category families of a result item under each design norm.
#include "ResultItem.h"

#include <initializer_list>

namespace {
bool OneOf(std::int32_t value, std::initializer_list<std::int32_t> values)
{
    for (const std::int32_t each : values)
        if (each == value)
            return true;
    return false;
}
} // namespace

bool TResultItem::IsRangeCategory(std::int32_t norm) const
{
    if (norm == 0 || norm == 8)
        return OneOf(Kind, {3, 7, 8, 9, 10});
    if (norm == 1)
        return OneOf(Kind, {5, 10, 11, 12});
    if (norm == 302)
        return OneOf(Kind, {2, 9, 10, 11});
    return false;
}

bool TResultItem::IsCycleCountCategory(std::int32_t norm) const
{
    if (norm == 3)
        return OneOf(Kind, {4, 9, 11, 13});
    if (norm == 202)
        return OneOf(Kind, {5, 21, 22, 23});
    if (norm == 302)
        return OneOf(Kind, {3, 12, 13, 14});
    return false;
}

bool TResultItem::IsDamageCategory(std::int32_t norm) const
{
    if (norm == 3)
        return OneOf(Kind, {3, 8, 10, 12});
    if (norm == 4 || norm == 402)
        return OneOf(Kind, {3, 10, 11, 12});
    if (norm == 403 || norm == 404)
        return OneOf(Kind, {11, 22, 23, 24});
    return false;
}

bool TResultItem::IsAmplitudeCategory(std::int32_t norm) const
{
    if (norm == 0 || norm == 8)
        return OneOf(Kind, {4, 11, 12, 13});
    if (norm == 1)
        return OneOf(Kind, {6, 13, 14, 15});
    if (norm == 2)
        return OneOf(Kind, {5, 9, 10, 11});
    if (norm == 202)
        return OneOf(Kind, {3, 18, 19, 20});
    if (norm == 702)
        return Kind == 4;
    return false;
}

bool TResultItem::IsNeutralAxisCategory(std::int32_t norm) const
{
    return (norm == 4 || norm == 402) && OneOf(Kind, {1, 4, 5, 8});
}
