#pragma once
// The page layout of printed views: margins in millimetres and the four
// corner stamps, one object for the program, kept in the settings store.
#include <string>

class TSettingsStore;

class TPageParams {
public:
    TPageParams() = default;
    TPageParams(const TPageParams& other) { *this = other; }
    TPageParams& operator=(const TPageParams& other) = default;

    // Missing flags and margins keep their values; missing paths become empty.
    void Load(const TSettingsStore& store, const std::string& key);
    bool Save(TSettingsStore& store, const std::string& key) const;

    void SetLeftTopStamp(const char* text) { LeftTopStamp = text != nullptr ? text : ""; }
    void SetLeftBottomStamp(const char* text) { LeftBottomStamp = text != nullptr ? text : ""; }
    void SetRightTopStamp(const char* text) { RightTopStamp = text != nullptr ? text : ""; }
    void SetRightBottomStamp(const char* text) { RightBottomStamp = text != nullptr ? text : ""; }
    const char* GetLeftTopStamp() const { return LeftTopStamp.c_str(); }
    const char* GetLeftBottomStamp() const { return LeftBottomStamp.c_str(); }
    const char* GetRightTopStamp() const { return RightTopStamp.c_str(); }
    const char* GetRightBottomStamp() const { return RightBottomStamp.c_str(); }
    // The stamp path of a corner: 1 left top, 2 left bottom, 3 right top, 4 right bottom.
    const std::string& StampOf(int corner) const;
    bool StampShown(int corner) const;

    std::string LeftTopStamp, LeftBottomStamp, RightTopStamp, RightBottomStamp;
    bool bLeftTopStamp = false, bLeftBottomStamp = false, bRightTopStamp = false, bRightBottomStamp = false;
    float LeftTab = 20, RightTab = 5, TopTab = 5, BottomTab = 5;
};

TPageParams& GetPageParams();
