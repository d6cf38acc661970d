#pragma once
// The report items: one object for every table the summary-tables window
// can offer, made once at start and kept to the end, so that the choices
// made for a table last while the program runs. The same kind code may stand
// under several captions for different result types.
#include <cstdint>
#include <vector>

class TReportItem {
public:
    TReportItem(std::int32_t kind, const char* caption) : Kind(kind), Caption(caption) {}
    virtual ~TReportItem() = default;

    // Position in the available list when the window filled it.
    std::int32_t Order = 0;
    std::int32_t Kind;
    // The chosen stages, actions or modes, in the chosen order.
    std::vector<std::int32_t> Stages;
    // Output mode (0-3) or marker-column flag, by kind.
    std::int32_t Marker = 0;
    std::uint8_t Prim = 0;
    // The text the window shows for it.
    const char* Caption;
};

// Tables by stages with axes.
class TReportDisplItem : public TReportItem {
public:
    using TReportItem::TReportItem;
    std::uint8_t Lcs = 0;
    // 1 linear, 2 angular, 3 both.
    std::int32_t DisplType = 1;
};

// Seismic force tables.
class TReportSeismItem : public TReportItem {
public:
    using TReportItem::TReportItem;
    std::int32_t Lcs = 0;
};

// Displacement, velocity and acceleration of one section.
class TReportDVAItem : public TReportItem {
public:
    using TReportItem::TReportItem;
    std::uint8_t Lcs = 0;
    std::uint8_t ShowD = 1;
    std::uint8_t ShowV = 1;
    std::uint8_t ShowA = 1;
    std::int32_t DisplType = 1;
};

inline constexpr int ReportItemCount = 56;
// The item objects in their order of creation: 1-25 static results, 26-27
// modes, 28-51 seismic, vibration and dynamics, 52-56 the user's tables.
TReportItem& ReportItem(int number);
