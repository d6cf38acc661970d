#pragma once
// One stress item of the fitting strength assessment: the stage it belongs
// to, the force item of that stage, its caption, and the largest stress and
// smallest allowable stress found at the fitting's place.
#include <cstdint>
#include <string>

class CByteBuffer;

class TResultItem {
public:
    // "%s (%s)" with a bracket text, else the text alone; null is empty.
    void SetCaption(const char* text, const char* bracket = nullptr);
    const std::string& GetCaption() const { return Caption; }

    std::int32_t Code = 0;       // stress stage code
    std::int32_t ForceItem = 0;  // force item index of the same stage
    float MaxStress = 0.0f;
    float MinAllowable = 0.0f;

private:
    std::string Caption;
};

// The buffer form of an item: code, force item, largest stress, smallest
// allowable stress, then the caption with its length.
std::uint32_t ResultItemBufferSize(const TResultItem& item);
void WriteResultItem(CByteBuffer& buffer, const TResultItem& item);
// A short buffer throws as the buffer's reads do; the item is then unchanged.
void ReadResultItem(CByteBuffer& buffer, TResultItem& item);
