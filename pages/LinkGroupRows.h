#pragma once
// The rows of one link of a link support or a damper: one code path builds
// and refreshes both, the damper's differences held as data.
#include <cstdint>

class CHeader;
class CItem;
class TAttributeBox;
class TSupportLink;
struct TNameCodeEntry;

struct TLinkLayout {
    bool Damper = false;
    const TNameCodeEntry* TypeNames = nullptr;
    const char* (*TypeName)(std::int32_t code) = nullptr; // the list's texts, codes 0 to 2
    int GroupMask = 0;
    int ValueMask = 63;
};

extern const TLinkLayout LinkSupportLayout;
extern const TLinkLayout DamperLayout;

inline constexpr int OnewayRowId = 7;
inline constexpr int SystemRowId = 8;
inline constexpr int AngleRowId = 9;
// The list of the one-sidedness row; the row shows the names of the table.
inline constexpr const char* OnewayListTexts[] = {"Нет", "По оси связи", "Против оси связи"};

struct TLinkRows {
    CHeader* Group = nullptr;
    CItem* Oneway = nullptr;   // link support
    CItem* Stiffness = nullptr;
    CItem* Damping = nullptr;  // damper
    CItem* Friction[2] = {};   // link support
    CItem* Gap[2] = {};        // link support: along, against
    CItem* Load[2] = {};       // link support: static, seismic; damper: [0] seismic

    // The group of link index 1..6 at the end of the box.
    void Add(TAttributeBox* box, TSupportLink& link, int index, const TLinkLayout& layout, int variant);
    // Values, units, captions and visibility from the link.
    void Update(TAttributeBox* box, TSupportLink& link, int index, const TLinkLayout& layout, int variant);
};

// The link's pair of the variant; a missing one throws "Нарушение дипазона".
struct TLinkPair& RequirePair(TSupportLink& link, int variant);

#include "OporPage.h"

// The page of six links: the system and angle rows, the link groups and
// their lists, the same for the link support and the damper.
class TLinkPageBase : public TOporPage {
public:
    TLinkPageBase(QWidget* owner, const char* caption, int helpContext, TElement* copy, const TLinkLayout& layout);

    // Refreshes the group of link index 1..6.
    void UpdateLinkRows(CHeader* group, int index);

    TLinkRows Rows[6];
    CItem* System = nullptr;
    CItem* Angle = nullptr;

protected:
    virtual TSupportLink& LinkAt(int index) = 0; // 1..6
    virtual std::int32_t& SystemField() = 0;
    // The system and angle rows with the row mask of the layout.
    void AddSystemRows(float* angle);
    void UpdateSystemAndLinks();
    int RowVariant() const { return Layout.Damper ? 0 : CurrentVariantIndex(); }

    bool AttributeBoxCreateList(CItem* item, TPickList* list) override;
    bool AttributeBoxPickListClick(CItem* item, TPickList* list, bool& accept) override;

    const TLinkLayout& Layout;
};
