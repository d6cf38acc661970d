#pragma once
// The vibration measurement element: for its place a table of measured
// vibration amplitudes by frequency and a description. It is kept in the
// project and shown by the views; the solvers never see it.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "Element.h"
#include "ElementList.h"

// Frequency (Hz), linear amplitudes U, V, W along X, Y, Z (mm), angular
// amplitudes A, B, C about X, Y, Z (radians).
struct TVibrPoint {
    float f = 0.0f;
    float U = 0.0f;
    float V = 0.0f;
    float W = 0.0f;
    float A = 0.0f;
    float B = 0.0f;
    float C = 0.0f;
};
static_assert(sizeof(TVibrPoint) == 28);

// The points are the list base; the element owns them.
class TVibrMeterage : public TElement, public CPointerList<TVibrPoint> {
public:
    TVibrMeterage() = default;
    ~TVibrMeterage() override;

    TElement* CreateNew() const override;
    // A copy of the description and of every point.
    TElement* Clone() const override;
    // Description, point count, 28 bytes per point, whatever the release. A
    // failed or implausible read answers false and keeps what was there.
    bool ReadFromStream(std::FILE* file, int version) override;
    void WriteToStream(std::FILE* file, int version) const override;
    // The same layout as the project record, so that a copied or pasted
    // measurement keeps its points.
    int GetDataSize() const override;
    void SaveToBuffer(char*& cursor) const override;
    void LoadFromBuffer(const char*& cursor) override;
    // Refused ("Не достаточная длина буфера") when the image would run past
    // the available bytes; the element is then unchanged.
    void LoadFromBuffer(const char*& cursor, std::size_t available);
    int GetKindCode() const override { return 224; }
    bool IsUndefined() const override { return true; }
    void SetUndefined() override {}
    char* FormatValue(const TQuantityInfo* quantity, char* buffer, std::size_t size) override;
    const char* GetEditFormat(const TQuantityInfo* quantity) const override;
    bool SetValue(const TQuantityInfo* quantity, const char* text, const void* number) override;

    // A zeroed point at the end of the list.
    TVibrPoint* AppendPoint();
    // The whole list replaced by copies of the other list's points.
    void CopyPointsFrom(const CPointerList<TVibrPoint>& other);
    void DeletePoints();

    void SetDescription(const char* text);
    // Null without description.
    const char* GetDescription() const { return Description.empty() ? nullptr : Description.c_str(); }

private:
    std::string Description;
};
