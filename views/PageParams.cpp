/*
 * Keeps the page layout of printed views and moves it to and from the settings store. Load and
 * Save use the same value names under one subkey, so a name changed in one must be changed in the
 * other. Margins go through ReadMargin and MarginBytes, a matching pair that stores a float as the
 * raw bytes of a double.
 */
#include "PageParams.h"

#include <cstring>

#include "SettingsStore.h"

namespace {

std::string PageKey(const std::string& key)
{
    return key + "\\PageParam";
}

void ReadMargin(const TSettingsStore& store, const std::string& key, const char* name, float& value)
{
    const std::vector<uint8_t> bytes = store.ReadBinary(key, name);
    // Any length but that of a double leaves the margin as it was; the copy below relies on this,
    // as it reads sizeof(double) bytes.
    if (bytes.size() != sizeof(double))
        return;
    double d = 0;
    std::memcpy(&d, bytes.data(), sizeof d);
    value = float(d);
}

std::vector<uint8_t> MarginBytes(float value)
{
    // A double holds every float value exactly, so a saved margin loads back unchanged.
    const double d = value;
    std::vector<uint8_t> bytes(sizeof d);
    std::memcpy(bytes.data(), &d, sizeof d);
    return bytes;
}

} // namespace

void TPageParams::Load(const TSettingsStore& store, const std::string& root)
{
    const std::string key = PageKey(root);
    bLeftTopStamp = store.ReadBool(key, "bLeftTopStamp", bLeftTopStamp);
    bLeftBottomStamp = store.ReadBool(key, "bLeftBottomStamp", bLeftBottomStamp);
    bRightTopStamp = store.ReadBool(key, "bRightTopStamp", bRightTopStamp);
    bRightBottomStamp = store.ReadBool(key, "bRightBottomStamp", bRightBottomStamp);
    LeftTopStamp = store.ReadString(key, "LeftTopStamp", "");
    LeftBottomStamp = store.ReadString(key, "LeftBottomStamp", "");
    RightTopStamp = store.ReadString(key, "RightTopStamp", "");
    RightBottomStamp = store.ReadString(key, "RightBottomStamp", "");
    ReadMargin(store, key, "LeftTab", LeftTab);
    ReadMargin(store, key, "RightTab", RightTab);
    ReadMargin(store, key, "TopTab", TopTab);
    ReadMargin(store, key, "BottomTab", BottomTab);
}

bool TPageParams::Save(TSettingsStore& store, const std::string& root) const
{
    const std::string key = PageKey(root);
    bool ok = store.WriteBool(key, "bLeftTopStamp", bLeftTopStamp);
    // The write stands before && so that it runs even after an earlier one failed; the result is
    // true only if all of them succeeded.
    ok = store.WriteBool(key, "bLeftBottomStamp", bLeftBottomStamp) && ok;
    ok = store.WriteBool(key, "bRightTopStamp", bRightTopStamp) && ok;
    ok = store.WriteBool(key, "bRightBottomStamp", bRightBottomStamp) && ok;
    ok = store.WriteString(key, "LeftTopStamp", LeftTopStamp) && ok;
    ok = store.WriteString(key, "LeftBottomStamp", LeftBottomStamp) && ok;
    ok = store.WriteString(key, "RightTopStamp", RightTopStamp) && ok;
    ok = store.WriteString(key, "RightBottomStamp", RightBottomStamp) && ok;
    ok = store.WriteBinary(key, "LeftTab", MarginBytes(LeftTab)) && ok;
    ok = store.WriteBinary(key, "RightTab", MarginBytes(RightTab)) && ok;
    ok = store.WriteBinary(key, "TopTab", MarginBytes(TopTab)) && ok;
    ok = store.WriteBinary(key, "BottomTab", MarginBytes(BottomTab)) && ok;
    return ok;
}

const std::string& TPageParams::StampOf(int corner) const
{
    switch (corner) {
    case 1:
        return LeftTopStamp;
    case 2:
        return LeftBottomStamp;
    case 3:
        return RightTopStamp;
    // Corner 4 and any number outside 1 to 3 end here, so 0 or 5 also give the right bottom stamp.
    default:
        return RightBottomStamp;
    }
}

bool TPageParams::StampShown(int corner) const
{
    switch (corner) {
    case 1:
        return bLeftTopStamp;
    case 2:
        return bLeftBottomStamp;
    case 3:
        return bRightTopStamp;
    default:
        return bRightBottomStamp;
    }
}

TPageParams& GetPageParams()
{
    // Created at the first call with the default margins and no stamps; stored values come in only
    // through Load.
    static TPageParams params;
    return params;
}
