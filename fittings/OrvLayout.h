#pragma once
// The fixed places of a fitting's record as the element library sees it.
// The record is an exchange image, built and read back field by field; it is
// never the memory of a C++ object. Pointer slots, list heads and vectors are
// zero in an image. Shared with the stand-in library, so plain C++ only.
//
// Which export value lies where: the places the strength assessment reads
// carry its values (class 64, allowables 104/108, the polymer pairs 220 to
// 248, K1 to K4 at 252 to 264, cycles 268, safety factors 320/324); every
// other export value takes the next free place of its type in the order the
// segment fills them. Places nobody names are P<offset>.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>

struct TOrvTriple {
    float v[3];
};

// X(type, name, offset, default) for every parameter of the base record in
// address order; what is not a plain parameter (texts, lists, embedded
// records) stands apart in TOrvBaseImage.
#define ORV_BASE_PARAMS(X)                                                                                             \
    X(std::int32_t, MatType, 64, 0)                                                                                    \
    X(float, Tx, 68, 0.0f)                                                                                             \
    X(float, Tr, 72, 0.0f)                                                                                             \
    X(float, Te, 76, 0.0f)                                                                                             \
    X(float, P, 80, 0.0f)                                                                                              \
    X(float, PGIDR, 84, 0.0f)                                                                                          \
    X(float, TGIDR, 88, 0.0f)                                                                                          \
    X(float, PD1, 92, 0.0f)                                                                                            \
    X(float, TD1, 96, 0.0f)                                                                                            \
    X(std::int32_t, cDopRe, 100, 10000)                                                                                \
    X(float, SigD, 104, 0.0f)                                                                                          \
    X(float, Sigx, 108, 0.0f)                                                                                          \
    X(float, P112, 112, 0.0f)                                                                                          \
    X(float, PD2, 116, 0.0f)                                                                                           \
    X(float, TD2, 120, 1.0f)                                                                                           \
    X(float, PD3, 124, 0.0f)                                                                                           \
    X(float, TD3, 128, 0.0f)                                                                                           \
    X(float, Er, 132, 0.0f)                                                                                            \
    X(float, Ex, 136, 0.0f)                                                                                            \
    X(float, Beta, 140, 0.0f)                                                                                          \
    X(float, Delm, 144, 0.0f)                                                                                          \
    X(float, Xi, 148, 0.0f)                                                                                            \
    X(float, Rpt, 152, 0.0f)                                                                                           \
    X(float, Rmt, 156, 0.0f)                                                                                           \
    X(float, Rmtt, 160, 0.0f)                                                                                          \
    X(float, Rptg, 164, 0.0f)                                                                                          \
    X(float, Rmtg, 168, 0.0f)                                                                                          \
    X(float, GG, 172, 0.0f)                                                                                            \
    X(float, XIP, 176, 0.0f)                                                                                           \
    X(float, Slim, 180, 0.0f)                                                                                          \
    X(float, AT, 184, 0.0f)                                                                                            \
    X(float, Zx, 188, 0.0f)                                                                                            \
    X(float, Zr, 192, 0.0f)                                                                                            \
    X(float, Ax, 196, 0.0f)                                                                                            \
    X(float, Ar, 200, 0.0f)                                                                                            \
    X(float, R1x, 204, 0.0f)                                                                                           \
    X(float, R2x, 208, 0.0f)                                                                                           \
    X(float, R1n, 212, 0.0f)                                                                                           \
    X(float, P216, 216, 0.0f)                                                                                          \
    X(float, A1, 220, 0.0f)                                                                                            \
    X(float, A2, 224, 0.0f)                                                                                            \
    X(float, B1, 228, 0.0f)                                                                                            \
    X(float, B2, 232, 0.0f)                                                                                            \
    X(float, G1, 236, 0.0f)                                                                                            \
    X(float, G2, 240, 0.0f)                                                                                            \
    X(float, J1, 244, 0.0f)                                                                                            \
    X(float, J2, 248, 0.0f)                                                                                            \
    X(float, K1, 252, 1.0f)                                                                                            \
    X(float, K2, 256, 1.0f)                                                                                            \
    X(float, K3, 260, 1.0f)                                                                                            \
    X(float, K4, 264, 1.0f)                                                                                            \
    X(float, NC, 268, 1000.0f)                                                                                         \
    X(float, R2n, 272, 0.0f)                                                                                           \
    X(float, R1i, 276, 0.0f)                                                                                           \
    X(float, R2i, 280, 0.0f)                                                                                           \
    X(float, R1d, 284, 0.0f)                                                                                           \
    X(float, R1p, 288, 0.0f)                                                                                           \
    X(std::int32_t, Resource, 292, 0)                                                                                  \
    X(std::int32_t, STEX, 296, 0)                                                                                      \
    X(float, R21, 300, 1.0f)                                                                                           \
    X(float, R202, 304, 1.0f)                                                                                          \
    X(float, R21x, 308, 1.0f)                                                                                          \
    X(float, R202x, 312, 1.0f)                                                                                         \
    X(float, Rp, 316, 1.0f)                                                                                            \
    X(float, Nsig, 320, 2.0f)                                                                                          \
    X(float, Nn, 324, 10.0f)                                                                                           \
    X(float, Ebt, 328, 1.0f)                                                                                           \
    X(float, Eb20, 332, 1.15f)                                                                                         \
    X(float, SeismicValue, 336, 0.0f)                                                                                  \
    X(float, R1c, 360, 0.0f)                                                                                           \
    X(float, R2c, 364, 0.0f)                                                                                           \
    X(float, Tau1, 368, 0.0f)                                                                                          \
    X(float, Tau2, 372, 0.0f)                                                                                          \
    X(float, Puass, 376, 0.0f)                                                                                         \
    X(float, FIU, 380, 0.0f)                                                                                           \
    X(float, FI, 384, 0.0f)                                                                                            \
    X(float, FIBW, 388, 0.0f)                                                                                          \
    X(float, GAP, 392, 0.0f)                                                                                           \
    X(float, Acy, 396, 0.0f)                                                                                           \
    X(float, Bcy, 400, 0.0f)                                                                                           \
    X(float, At2, 404, 0.0f)                                                                                           \
    X(float, Rcy, 408, 0.0f)                                                                                           \
    X(float, Ksig, 412, 0.0f)                                                                                          \
    X(float, Mmag, 416, 0.0f)                                                                                          \
    X(std::int32_t, TRANSP, 420, 0)                                                                                    \
    X(float, K1mag, 424, 0.0f)                                                                                         \
    X(float, K2mag, 428, 0.0f)                                                                                         \
    X(std::int32_t, P432, 432, 0)                                                                                      \
    X(float, Knmag, 436, 0.0f)                                                                                         \
    X(float, Nmag, 440, 0.0f)                                                                                          \
    X(float, Nv, 444, 0.0f)                                                                                            \
    X(float, Nt, 448, 0.0f)                                                                                            \
    X(float, Ndp, 452, 0.0f)                                                                                           \
    X(float, Np, 456, 0.0f)                                                                                            \
    X(float, Eta1, 460, 0.0f)                                                                                          \
    X(float, Ky, 464, 0.0f)                                                                                            \
    X(float, Kc, 468, 0.0f)                                                                                            \
    X(float, Kx, 472, 0.0f)                                                                                            \
    X(float, Kp, 476, 1.0f)                                                                                            \
    X(float, Ke, 480, 1.0f)                                                                                            \
    X(float, KU, 484, 1.0f)                                                                                            \
    X(float, kZa, 488, 1.0f)                                                                                           \
    X(float, Pa, 492, 1.0f)                                                                                            \
    X(std::int32_t, P520, 520, 0)                                                                                      \
    X(std::int32_t, P524, 524, 0)                                                                                      \
    X(std::uint8_t, AutoMesh, 528, 0)                                                                                  \
    X(std::int32_t, ModelForm, 532, 0)                                                                                 \
    X(std::uint8_t, ShellSection, 536, 0)                                                                              \
    X(std::int32_t, IntegrationCode, 540, 333)                                                                         \
    X(std::uint8_t, HookFlag, 544, 0)                                                                                  \
    X(std::uint8_t, FullLoading, 545, 0)                                                                               \
    X(TOrvTriple, AxisX, 548, (TOrvTriple{{1.0f, 0.0f, 0.0f}}))                                                        \
    X(TOrvTriple, AxisY, 560, (TOrvTriple{{0.0f, 1.0f, 0.0f}}))                                                        \
    X(TOrvTriple, AxisZ, 572, (TOrvTriple{{0.0f, 0.0f, 1.0f}}))                                                        \
    X(std::int32_t, P584, 584, 0)                                                                                      \
    X(float, P588, 588, 1.0f)                                                                                          \
    X(std::int32_t, StiffenedEnds, 592, 0)                                                                             \
    X(float, StiffeningFactor, 596, 0.0f)                                                                              \
    X(std::int32_t, EndMode, 600, 0)                                                                                   \
    X(std::uint8_t, TestMode, 604, 0)                                                                                  \
    X(std::uint8_t, ForceRebuild, 605, 0)                                                                              \
    X(std::int32_t, P608, 608, 0)

// A ring list in an image: the count and the last node, whose successor is
// the first; null when empty. Each node points at its record.
struct TOrvListNode {
    TOrvListNode* Next;
    void* Item;
};
struct TOrvListImage {
    std::int32_t Count;
    std::int32_t Gap;
    TOrvListNode* Last;
};
static_assert(sizeof(TOrvListImage) == 16 && offsetof(TOrvListImage, Last) == 8);

struct TOrvElementTable;

// The base record at its places: 1504 bytes.
struct TOrvBaseImage {
    const TOrvElementTable* VirtualTable;
    std::uint64_t Document;
    std::int32_t NormCode;
    std::int32_t NormOption;
    char Title[40];
    std::int32_t MatType;
    float Tx, Tr, Te, P, PGIDR, TGIDR, PD1, TD1;
    std::int32_t cDopRe;
    float SigD, Sigx, P112, PD2, TD2, PD3, TD3, Er, Ex, Beta, Delm, Xi, Rpt, Rmt, Rmtt, Rptg, Rmtg, GG, XIP, Slim,
        AT, Zx, Zr, Ax, Ar, R1x, R2x, R1n, P216, A1, A2, B1, B2, G1, G2, J1, J2, K1, K2, K3, K4, NC, R2n, R1i, R2i, R1d,
        R1p;
    std::int32_t Resource, STEX;
    float R21, R202, R21x, R202x, Rp, Nsig, Nn, Ebt, Eb20, SeismicValue;
    std::int32_t Gap340;
    TOrvListImage SeismicValues;
    float R1c, R2c, Tau1, Tau2, Puass, FIU, FI, FIBW, GAP, Acy, Bcy, At2, Rcy, Ksig, Mmag;
    std::int32_t TRANSP;
    float K1mag, K2mag;
    std::int32_t P432;
    float Knmag, Nmag, Nv, Nt, Ndp, Np, Eta1, Ky, Kc, Kx, Kp, Ke, KU, kZa, Pa;
    std::uint8_t THistory[24];
    std::int32_t P520, P524;
    std::uint8_t AutoMesh;
    std::uint8_t Gap529[3];
    std::int32_t ModelForm;
    std::uint8_t ShellSection;
    std::uint8_t Gap537[3];
    std::int32_t IntegrationCode;
    std::uint8_t HookFlag;
    std::uint8_t FullLoading;
    std::uint8_t Gap546[2];
    TOrvTriple AxisX, AxisY, AxisZ;
    std::int32_t P584;
    float P588;
    std::int32_t StiffenedEnds;
    float StiffeningFactor;
    std::int32_t EndMode;
    std::uint8_t TestMode;
    std::uint8_t ForceRebuild;
    std::uint8_t Gap606[2];
    std::int32_t P608;
    std::int32_t Gap612;
    TOrvListImage StaticLoads, SeismicLoads, ResultItems, Models;
    std::uint8_t SuperElementRef[200];
    std::uint8_t ReportSettings[76];
    std::uint8_t CalcOptions[132];
    std::uint8_t FormOptions[384];
    std::uint8_t Gap1472[8];
    std::uint8_t DisplayState[24];
};

#define ORV_ASSERT_PLACE(type, name, offset, def) static_assert(offsetof(TOrvBaseImage, name) == (offset));
ORV_BASE_PARAMS(ORV_ASSERT_PLACE)
#undef ORV_ASSERT_PLACE
static_assert(offsetof(TOrvBaseImage, NormCode) == 16);
static_assert(offsetof(TOrvBaseImage, Title) == 24);
static_assert(offsetof(TOrvBaseImage, SeismicValues) == 344);
static_assert(offsetof(TOrvBaseImage, THistory) == 496);
static_assert(offsetof(TOrvBaseImage, StaticLoads) == 616);
static_assert(offsetof(TOrvBaseImage, SeismicLoads) == 632);
static_assert(offsetof(TOrvBaseImage, ResultItems) == 648);
static_assert(offsetof(TOrvBaseImage, Models) == 664);
static_assert(offsetof(TOrvBaseImage, SuperElementRef) == 680);
static_assert(offsetof(TOrvBaseImage, ReportSettings) == 880);
static_assert(offsetof(TOrvBaseImage, CalcOptions) == 956);
static_assert(offsetof(TOrvBaseImage, FormOptions) == 1088);
static_assert(offsetof(TOrvBaseImage, DisplayState) == 1480);
static_assert(sizeof(TOrvBaseImage) == 1504);

// A place by name, for whoever edits an image by field name.
enum class TOrvPlaceType : std::uint8_t { Int32, Float, Flag, Triple, Text };

struct TOrvPlace {
    const char* Name;
    std::uint32_t Offset;
    TOrvPlaceType Type;
};

namespace OrvLayoutDetail {
template <class T>
constexpr TOrvPlaceType PlaceTypeOf()
{
    if constexpr (sizeof(T) == 12)
        return TOrvPlaceType::Triple;
    else if constexpr (sizeof(T) == 1)
        return TOrvPlaceType::Flag;
    else if constexpr (static_cast<T>(0.5) != static_cast<T>(0))
        return TOrvPlaceType::Float;
    else
        return TOrvPlaceType::Int32;
}
} // namespace OrvLayoutDetail

#define ORV_PLACE_ENTRY(type, name, offset, def) {#name, (offset), OrvLayoutDetail::PlaceTypeOf<type>()},
constexpr TOrvPlace kOrvBasePlaces[] = {
    {"NormCode", 16, TOrvPlaceType::Int32},
    {"NormOption", 20, TOrvPlaceType::Int32},
    {"Title", 24, TOrvPlaceType::Text},
    ORV_BASE_PARAMS(ORV_PLACE_ENTRY)};
#undef ORV_PLACE_ENTRY

// The parameter dialogs (codes 12 tee, 13 elbow, 14 reducer, 15 pipe, 16
// expansion joint, 17 joint): the class's image (the base, then the class's
// own places up to its size; zero until the class's record is built), the
// result-file mask, forAnalysis and isNew. The image's first place points at
// the fitting's operations in slot order, each a plain function taking the
// record first and answered by a working copy made from it. A copy has no
// document, so it builds, reads and shows no models; reading a whole fitting
// into the record is refused (answer 0), the record keeping its bytes.
struct TStacLoadImage;
struct TOrvListImage;
struct TOrvElementTable {
    std::int32_t (*GetKind)(const TOrvBaseImage* image);                                     // 0
    std::int32_t (*IsLayered)(const TOrvBaseImage* image);                                   // 1
    void (*WriteToStream)(const TOrvBaseImage* image, std::FILE* file, std::int32_t version); // 2
    std::int32_t (*ReadFromStream)(TOrvBaseImage* image, std::FILE* file, std::int32_t version); // 3
    std::int32_t (*GetPackedSize)(const TOrvBaseImage* image);                               // 4
    void (*UnpackFromBuffer)(TOrvBaseImage* image, void* buffer);                            // 5
    void (*PackToBuffer)(const TOrvBaseImage* image, void* buffer);                          // 6
    void (*Assign)(TOrvBaseImage* image, const TOrvBaseImage* other);                        // 7
    void (*Destroy[2])(TOrvBaseImage* image); // 8, 9: a record is never destroyed by the library
    float (*GetLoadPressure)(const TOrvBaseImage* image);                                    // 10
    // Pressure of the case the model is built for, written into the image.
    void (*SetLoadPressure)(TOrvBaseImage* image, float value);                              // 11
    // The case the model is built for, at its place in the image, or null.
    TStacLoadImage* (*GetCurrentLoad)(TOrvBaseImage* image);                                 // 12
    // The given case (of the class's end count) into the model's case.
    void (*SetCurrentLoad)(TOrvBaseImage* image, const TStacLoadImage* load);                // 13
    TStacLoadImage* (*GetCurrentLoadEnds[3])(TOrvBaseImage* image);                          // 14, 15, 16
    TOrvListImage* (*GetStaticLoadsEnds[3])(TOrvBaseImage* image);                           // 17, 18, 19
    TOrvListImage* (*GetSeismicLoadsEnds[3])(TOrvBaseImage* image);                          // 20, 21, 22
    std::int32_t (*GetVariantCount)(const TOrvBaseImage* image);                             // 23
    const char* (*GetVariantCaption)(const TOrvBaseImage* image, std::int32_t variant);      // 24
    const char* (*GetVariantSuffix)(const TOrvBaseImage* image, std::int32_t variant);       // 25
    std::int32_t (*GetPartMirror)(const TOrvBaseImage* image, std::int32_t part);            // 26
    std::int32_t (*GetPartSource)(const TOrvBaseImage* image, std::int32_t part);            // 27
    std::int32_t (*GetResultPartCount)(const TOrvBaseImage* image);                          // 28
    // Non-zero when the model form was switched to 2 in the image.
    std::int32_t (*SwitchToFullModel)(TOrvBaseImage* image);                                 // 29
    std::int32_t (*AcceptsAnalysisKind)(const TOrvBaseImage* image, std::int32_t kind);      // 30
    std::int32_t (*AcceptsOption)(const TOrvBaseImage* image, std::int32_t value);           // 31
    std::int32_t (*AcceptsModelForm)(const TOrvBaseImage* image, std::int32_t form);         // 32
    std::int32_t (*CanBuildModel)(const TOrvBaseImage* image);                               // 33
    void* (*BuildModel)(TOrvBaseImage* image, std::int32_t variant);                         // 34
    void* (*BuildAlternativeModel)(TOrvBaseImage* image);                                    // 35
    std::int32_t (*RebuildModels)(TOrvBaseImage* image);                                     // 36
    std::int32_t (*ReadStressResults)(TOrvBaseImage* image, void* shows, const char* fileName); // 37
    std::int32_t (*CombineDisplacements)(TOrvBaseImage* image, const TStacLoadImage* load, const float* factors,
                                         void* show);                                        // 38
    std::int32_t (*CombineStresses)(TOrvBaseImage* image, const TStacLoadImage* load, const float* factors, void* show,
                                    std::int32_t a, std::int32_t b);                         // 39
    std::int32_t (*SyncMaterialColors)(TOrvBaseImage* image);                                // 40
    void (*ShowResults)(TOrvBaseImage* image, void* show);                                   // 41
};
static_assert(offsetof(TOrvElementTable, Destroy) == 8 * 8);
static_assert(offsetof(TOrvElementTable, SetLoadPressure) == 8 * 11);
static_assert(offsetof(TOrvElementTable, SetCurrentLoad) == 8 * 13);
static_assert(offsetof(TOrvElementTable, GetCurrentLoadEnds) == 8 * 14);
static_assert(offsetof(TOrvElementTable, GetStaticLoadsEnds) == 8 * 17);
static_assert(offsetof(TOrvElementTable, GetSeismicLoadsEnds) == 8 * 20);
static_assert(offsetof(TOrvElementTable, GetVariantCount) == 8 * 23);
static_assert(offsetof(TOrvElementTable, SwitchToFullModel) == 8 * 29);
static_assert(offsetof(TOrvElementTable, AcceptsModelForm) == 8 * 32);
static_assert(offsetof(TOrvElementTable, ShowResults) == 8 * 41 && sizeof(TOrvElementTable) == 8 * 42);

// Class sizes and dialog codes by kind (0 none, 1 tee ... 6 pipe).
constexpr std::uint32_t kOrvClassSize[7] = {0, 2608, 1984, 1968, 1952, 2672, 1920};
// Loaded ends by kind.
constexpr int kOrvEndCount[7] = {0, 3, 1, 2, 2, 1, 1};
constexpr std::int32_t kFittingDialogCode[7] = {0, 12, 13, 14, 16, 17, 15};

template <std::uint32_t ClassSize>
struct TFittingDialogRecord {
    TOrvBaseImage Base;
    std::uint8_t Class[ClassSize - sizeof(TOrvBaseImage)];
    std::int32_t ResultMask;
    std::uint8_t ForAnalysis;
    std::uint8_t IsNew;
};
static_assert(offsetof(TFittingDialogRecord<2608>, Base) == 0);
static_assert(offsetof(TFittingDialogRecord<2608>, ResultMask) == 2608);
static_assert(offsetof(TFittingDialogRecord<2608>, ForAnalysis) == 2612);
static_assert(offsetof(TFittingDialogRecord<1920>, IsNew) == 1925);

// A static load case at its places: 64 bytes, then the end components.
// The first place of each record points at its class's operations in slot
// order, each a plain function that takes the record first; the file and
// buffer operations take the program's file and its byte buffer.
struct TStacLoadImage;
// End components (LOAD1..3), at case +56 and at each seismic item.
struct TLoadTable {
    std::int32_t (*GetPackedSize)(const void* load);       // 0: 32, 56 or 80
    void (*UnpackFromBuffer)(void* load, void* buffer);    // 1
    void (*PackToBuffer)(const void* load, void* buffer);  // 2
};
struct TStacLoadTable {
    void (*WriteToStream)(const TStacLoadImage* load, std::FILE* file, std::int32_t version);  // 0
    std::int32_t (*ReadFromStream)(TStacLoadImage* load, std::FILE* file, std::int32_t version); // 1
    // 92, 116 or 140 plus the name's length.
    std::int32_t (*GetPackedSize)(const TStacLoadImage* load);  // 2
    void (*UnpackFromBuffer)(TStacLoadImage* load, void* buffer); // 3
    void (*PackToBuffer)(const TStacLoadImage* load, void* buffer); // 4
    // Pressure, Temperature and every component by the factor.
    void (*Scale)(TStacLoadImage* load, float factor);  // 5
    // A new record of the same end count with the defaults; the caller's to
    // delete as the image type of its end count.
    TStacLoadImage* (*CreateNew)(const TStacLoadImage* load);  // 6
};
struct TSeismLoadTable {
    void (*WriteToStream)(const void* set, std::FILE* file, std::int32_t version);  // 0
    // A set in place keeps its count: a record of another count is refused.
    std::int32_t (*ReadFromStream)(void* set, std::FILE* file, std::int32_t version); // 1
    // 12 + Count x 36, 60 or 84.
    std::int32_t (*GetPackedSize)(const void* set);  // 2
    void (*UnpackFromBuffer)(void* set, void* buffer);  // 3
    void (*PackToBuffer)(const void* set, void* buffer);  // 4
    // The item's components into the set's work case, the action's number
    // as its stage; the work case, or null for an index outside the set.
    TStacLoadImage* (*GetItemLoad)(void* set, std::int32_t index);  // 5
};
static_assert(offsetof(TLoadTable, PackToBuffer) == 8 * 2 && sizeof(TLoadTable) == 8 * 3);
static_assert(offsetof(TStacLoadTable, GetPackedSize) == 8 * 2);
static_assert(offsetof(TStacLoadTable, Scale) == 8 * 5 && offsetof(TStacLoadTable, CreateNew) == 8 * 6);
static_assert(offsetof(TSeismLoadTable, GetPackedSize) == 8 * 2 && offsetof(TSeismLoadTable, GetItemLoad) == 8 * 5);

struct TStacLoadImage {
    const TStacLoadTable* Table;
    std::int32_t StageCode;
    std::int32_t Gap12;
    const char* Name; // zero-terminated, or null for none
    float Pressure;
    float TempTX;
    float TempT;
    float TempTE;
    float Temperature;
    std::int32_t FactorSource;
    std::int32_t GroupIndex;
    std::int32_t Gap52;
    const TLoadTable* SecondTable;
};
static_assert(offsetof(TStacLoadImage, Table) == 0);
static_assert(offsetof(TStacLoadImage, StageCode) == 8);
static_assert(offsetof(TStacLoadImage, Name) == 16);
static_assert(offsetof(TStacLoadImage, Pressure) == 24);
static_assert(offsetof(TStacLoadImage, TempTX) == 28);
static_assert(offsetof(TStacLoadImage, TempT) == 32);
static_assert(offsetof(TStacLoadImage, TempTE) == 36);
static_assert(offsetof(TStacLoadImage, Temperature) == 40);
static_assert(offsetof(TStacLoadImage, FactorSource) == 44);
static_assert(offsetof(TStacLoadImage, GroupIndex) == 48);
static_assert(offsetof(TStacLoadImage, SecondTable) == 56);
static_assert(sizeof(TStacLoadImage) == 64);

template <int Ends>
struct TStacLoadEndsImage {
    TStacLoadImage Head;
    float Components[6 * Ends];
};
static_assert(offsetof(TStacLoadEndsImage<3>, Components) == 64);

template <int Ends>
void ScaleStacImage(TStacLoadImage* load, float factor)
{
    auto* image = reinterpret_cast<TStacLoadEndsImage<Ends>*>(load);
    image->Head.Pressure *= factor;
    image->Head.Temperature *= factor;
    for (float& c : image->Components)
        c *= factor;
}
template <int Ends>
std::int32_t StacImagePackedSize(const TStacLoadImage* load)
{
    const std::size_t name = load->Name != nullptr ? std::strlen(load->Name) : 0;
    return static_cast<std::int32_t>(60 + 8 + 24 * Ends + name);
}
template <int Ends>
std::int32_t LoadImagePackedSize(const void* load)
{
    return (void)load, 8 + 24 * Ends;
}
// The file and buffer operations go through the program's own load classes
// (OrvImageSlots.cpp).
template <int Ends> void LoadImageUnpack(void* load, void* buffer);
template <int Ends> void LoadImagePack(const void* load, void* buffer);
template <int Ends> void StacImageWrite(const TStacLoadImage* load, std::FILE* file, std::int32_t version);
template <int Ends> std::int32_t StacImageRead(TStacLoadImage* load, std::FILE* file, std::int32_t version);
template <int Ends> void StacImageUnpack(TStacLoadImage* load, void* buffer);
template <int Ends> void StacImagePack(const TStacLoadImage* load, void* buffer);
template <int Ends> TStacLoadImage* StacImageCreateNew(const TStacLoadImage* load);
template <int Ends> void SeismImageWrite(const void* set, std::FILE* file, std::int32_t version);
template <int Ends> std::int32_t SeismImageRead(void* set, std::FILE* file, std::int32_t version);
template <int Ends> std::int32_t SeismImagePackedSize(const void* set);
template <int Ends> void SeismImageUnpack(void* set, void* buffer);
template <int Ends> void SeismImagePack(const void* set, void* buffer);

template <int Ends>
inline constexpr TLoadTable kLoadTable = {&LoadImagePackedSize<Ends>, &LoadImageUnpack<Ends>, &LoadImagePack<Ends>};
template <int Ends>
inline constexpr TStacLoadTable kStacLoadTable = {&StacImageWrite<Ends>,  &StacImageRead<Ends>,
                                                  &StacImagePackedSize<Ends>, &StacImageUnpack<Ends>,
                                                  &StacImagePack<Ends>,   &ScaleStacImage<Ends>,
                                                  &StacImageCreateNew<Ends>};

// The end count a case's own size answers, or 0 for a record without
// its table or of no end count.
inline int StacImageEnds(const TStacLoadImage* load);

constexpr TOrvPlace kStacLoadPlaces[] = {
    {"StageCode", 8, TOrvPlaceType::Int32},     {"Pressure", 24, TOrvPlaceType::Float},
    {"TempTX", 28, TOrvPlaceType::Float},       {"TempT", 32, TOrvPlaceType::Float},
    {"TempTE", 36, TOrvPlaceType::Float},       {"Temperature", 40, TOrvPlaceType::Float},
    {"FactorSource", 44, TOrvPlaceType::Int32}, {"GroupIndex", 48, TOrvPlaceType::Int32},
};

// The class places of the straight pipe (kind 6, dialog code 15) and of
// the elbow (kind 2, code 13) after the base: plain parameters by name; each
// material lies in its 128-byte packed form, the current case as a one-end
// case image. The typed lists' places stay zero.
constexpr TOrvPlace kOrvPipePlaces[] = {
    {"OuterDiameter", 1504, TOrvPlaceType::Float}, {"WallThickness", 1508, TOrvPlaceType::Float},
    {"MeshValue", 1512, TOrvPlaceType::Float},     {"MeshValueOn", 1516, TOrvPlaceType::Flag},
    {"MeshCount", 1520, TOrvPlaceType::Int32},     {"MeshCount2", 1524, TOrvPlaceType::Int32},
    {"RingDivisions", 1528, TOrvPlaceType::Int32}, {"FaceParam1", 1532, TOrvPlaceType::Float},
    {"FaceParam2", 1536, TOrvPlaceType::Float},
};
constexpr std::uint32_t kOrvPipeMaterials[2] = {1544, 1672};
constexpr std::uint32_t kOrvPipeCurrentLoad = 1800;

constexpr TOrvPlace kOrvElbowPlaces[] = {
    {"ElbowShape", 1504, TOrvPlaceType::Int32},      {"BendRadius", 1508, TOrvPlaceType::Float},
    {"OuterDiameter", 1512, TOrvPlaceType::Float},   {"WallThickness", 1516, TOrvPlaceType::Float},
    {"WallThickness2", 1520, TOrvPlaceType::Float},  {"BendAngle", 1524, TOrvPlaceType::Float},
    {"Ovality", 1528, TOrvPlaceType::Float},         {"ElbowParam8", 1532, TOrvPlaceType::Float},
    {"ShapeCount", 1536, TOrvPlaceType::Int32},      {"ShapeParamA", 1540, TOrvPlaceType::Float},
    {"ShapeParamB", 1544, TOrvPlaceType::Float},     {"MeshSizeFactor", 1816, TOrvPlaceType::Float},
    {"MeshGrowthRatio", 1820, TOrvPlaceType::Float}, {"MeshRingCount", 1824, TOrvPlaceType::Int32},
    {"LayerCount", 1828, TOrvPlaceType::Int32},      {"ZoneCount", 1832, TOrvPlaceType::Int32},
    {"ZoneOn", 1836, TOrvPlaceType::Flag},           {"ZoneSize", 1840, TOrvPlaceType::Float},
    {"FaceParam1", 1844, TOrvPlaceType::Float},      {"FaceParam2", 1848, TOrvPlaceType::Float},
    {"ElbowVector", 1852, TOrvPlaceType::Triple},
};
// Between ShapeParamB and the first material lies the builders' own point.
constexpr std::uint32_t kOrvElbowMaterials[2] = {1560, 1688};
constexpr std::uint32_t kOrvElbowCurrentLoad = 1864;

// The reducer's (kind 3, code 14) and the tee's (kind 1, code 12) class
// places, laid out the same way: the two-end and the three-end model load
// as case images; the tee's four seams as their three sizes after each
// seam's table slot.
constexpr TOrvPlace kOrvReducerPlaces[] = {
    {"OuterDiameter1", 1504, TOrvPlaceType::Float},    {"WallThickness1", 1508, TOrvPlaceType::Float},
    {"OuterDiameter2", 1512, TOrvPlaceType::Float},    {"WallThickness2", 1516, TOrvPlaceType::Float},
    {"ReducerLength", 1520, TOrvPlaceType::Float},     {"GeometryWord", 1524, TOrvPlaceType::Int32},
    {"ElementSizeFactor", 1784, TOrvPlaceType::Float}, {"GrowthRatio", 1788, TOrvPlaceType::Float},
    {"CircumferentialDivisions", 1792, TOrvPlaceType::Int32},
    {"WallLayers", 1796, TOrvPlaceType::Int32},        {"ExtraLayers", 1800, TOrvPlaceType::Int32},
    {"HasExtraLayer", 1804, TOrvPlaceType::Flag},      {"ExtraLayerThickness", 1808, TOrvPlaceType::Float},
    {"WinklerValue1", 1812, TOrvPlaceType::Float},     {"WinklerValue2", 1816, TOrvPlaceType::Float},
};
constexpr std::uint32_t kOrvReducerMaterials[2] = {1528, 1656};
constexpr std::uint32_t kOrvReducerModelLoad = 1824;

constexpr TOrvPlace kOrvTeePlaces[] = {
    {"TeeType", 1504, TOrvPlaceType::Int32},
    {"RunOuterDiameter", 1508, TOrvPlaceType::Float},
    {"RunWallThickness", 1512, TOrvPlaceType::Float},
    {"BranchOuterDiameter", 1516, TOrvPlaceType::Float},
    {"BranchWallThickness", 1520, TOrvPlaceType::Float},
    {"BranchSkewAngle", 1524, TOrvPlaceType::Float},
    {"NeckRadius", 1528, TOrvPlaceType::Float},
    {"NeckHeight", 1532, TOrvPlaceType::Float},
    {"PadWidth", 1536, TOrvPlaceType::Float},
    {"PadThickness", 1540, TOrvPlaceType::Float},
    {"TeeLength1", 1544, TOrvPlaceType::Float},
    {"TeeLength2", 1548, TOrvPlaceType::Float},
    {"TeeLength3", 1552, TOrvPlaceType::Float},
    {"TeeLength4", 1556, TOrvPlaceType::Float},
    {"TeeLength5", 1560, TOrvPlaceType::Float},
    {"TeeLength6", 1564, TOrvPlaceType::Float},
    {"TeeLength7", 1568, TOrvPlaceType::Float},
    {"WeldAngle1", 1572, TOrvPlaceType::Float},
    {"WeldAngle2", 1576, TOrvPlaceType::Float},
    {"BranchLayerThickness", 1580, TOrvPlaceType::Float},
    {"RunLayerThickness", 1584, TOrvPlaceType::Float},
    {"BranchOptionLength", 1588, TOrvPlaceType::Float},
    {"OldWeldSize1", 1592, TOrvPlaceType::Float},
    {"OldWeldSize2", 1596, TOrvPlaceType::Float},
    {"OldWeldValue1", 1600, TOrvPlaceType::Float},
    {"OldWeldValue2", 1604, TOrvPlaceType::Float},
    {"Seam1", 1616, TOrvPlaceType::Triple},
    {"Seam2", 1640, TOrvPlaceType::Triple},
    {"Seam3", 1664, TOrvPlaceType::Triple},
    {"Seam4", 1688, TOrvPlaceType::Triple},
    {"WinklerValue1", 2344, TOrvPlaceType::Float},
    {"WinklerValue2", 2348, TOrvPlaceType::Float},
    {"WinklerValue3", 2352, TOrvPlaceType::Float},
    {"WinklerValue4", 2356, TOrvPlaceType::Float},
    {"HasWeldSeams", 2360, TOrvPlaceType::Flag},
    {"HasExtraLayer", 2361, TOrvPlaceType::Flag},
    {"BranchOptionFlag", 2362, TOrvPlaceType::Flag},
    {"GrowthRatio", 2364, TOrvPlaceType::Float},
    {"ElementSizeFactor", 2368, TOrvPlaceType::Float},
    {"CircumferentialDivisions", 2372, TOrvPlaceType::Int32},
    {"NeckDivisions", 2376, TOrvPlaceType::Int32},
    {"TeeLayerCount1", 2380, TOrvPlaceType::Int32},
    {"TeeLayerCount2", 2384, TOrvPlaceType::Int32},
    {"TeeLayerCount3", 2388, TOrvPlaceType::Int32},
    {"TeeLayerCount4", 2392, TOrvPlaceType::Int32},
    {"ExtraLayers", 2396, TOrvPlaceType::Int32},
    {"ReinforcementOption", 2400, TOrvPlaceType::Int32},
    {"TeeExtraValue1", 2404, TOrvPlaceType::Float},
    {"TeeExtraValue2", 2408, TOrvPlaceType::Float},
    {"BranchDirection", 2412, TOrvPlaceType::Triple},
    {"RunDirection", 2424, TOrvPlaceType::Triple},
};
constexpr std::uint32_t kOrvTeeMaterials[5] = {1704, 1832, 1960, 2088, 2216};
constexpr std::uint32_t kOrvTeeModelLoad = 2440;

// The expansion joint's (kind 4, code 16) and the joint's (kind 5, code 17)
// class places, in their field order: the expansion joint's two materials
// and two-end case; the joint's seven materials, its builders' point (kept
// as the buffer image keeps it) and its one-end case.
constexpr TOrvPlace kOrvCompensePlaces[] = {
    {"WaveInnerDiameter", 1504, TOrvPlaceType::Float}, {"WaveOuterDiameter", 1508, TOrvPlaceType::Float},
    {"WaveThickness", 1512, TOrvPlaceType::Float},     {"PipeDiameter", 1516, TOrvPlaceType::Float},
    {"PipeThickness", 1520, TOrvPlaceType::Float},     {"WaveRadius", 1524, TOrvPlaceType::Float},
    {"WaveCount", 1528, TOrvPlaceType::Int32},         {"MeshSizeFactor", 1792, TOrvPlaceType::Float},
    {"MeshGrowthRatio", 1796, TOrvPlaceType::Float},   {"MeshRingCount", 1800, TOrvPlaceType::Int32},
    {"WaveElementCount", 1804, TOrvPlaceType::Int32},
};
constexpr std::uint32_t kOrvCompenseMaterials[2] = {1536, 1664};
constexpr std::uint32_t kOrvCompenseCurrentLoad = 1808;

constexpr TOrvPlace kOrvJointPlaces[] = {
    {"JointType", 1504, TOrvPlaceType::Int32},       {"Diameter1", 1508, TOrvPlaceType::Float},
    {"Thickness1", 1512, TOrvPlaceType::Float},      {"Diameter2", 1516, TOrvPlaceType::Float},
    {"Thickness2", 1520, TOrvPlaceType::Float},      {"JointAngle", 1524, TOrvPlaceType::Float},
    {"JointParam7", 1528, TOrvPlaceType::Int32},     {"MeshSizeFactor", 2432, TOrvPlaceType::Float},
    {"MeshGrowthRatio", 2436, TOrvPlaceType::Float}, {"MeshRingCount", 2440, TOrvPlaceType::Int32},
    {"MeshExtraCount", 2444, TOrvPlaceType::Int32},  {"FaceParam1", 2448, TOrvPlaceType::Float},
    {"FaceParam2", 2452, TOrvPlaceType::Float},      {"WeldSeamOn", 2456, TOrvPlaceType::Flag},
    {"JointVector", 2460, TOrvPlaceType::Triple},    {"ComputedPoint", 2472, TOrvPlaceType::Triple},
    {"LayerCount", 2484, TOrvPlaceType::Int32},      {"ZoneCount", 2488, TOrvPlaceType::Int32},
    {"ZoneOn", 2492, TOrvPlaceType::Flag},           {"ZoneSize", 2496, TOrvPlaceType::Float},
    {"SeamSizeA", 2500, TOrvPlaceType::Float},       {"SeamSizeB", 2504, TOrvPlaceType::Float},
    {"SeamSizeC", 2508, TOrvPlaceType::Float},       {"SeamSizeD", 2512, TOrvPlaceType::Float},
    {"SeamMode", 2516, TOrvPlaceType::Int32},        {"Side1On", 2520, TOrvPlaceType::Int32},
    {"Side1A", 2524, TOrvPlaceType::Float},          {"Side1B", 2528, TOrvPlaceType::Float},
    {"Side1Thickness", 2532, TOrvPlaceType::Float},  {"Side2On", 2536, TOrvPlaceType::Int32},
    {"Side2A", 2540, TOrvPlaceType::Float},          {"Side2B", 2544, TOrvPlaceType::Float},
    {"Side2Thickness", 2548, TOrvPlaceType::Float},
};
constexpr std::uint32_t kOrvJointMaterials[7] = {1536, 1664, 1792, 1920, 2048, 2176, 2304};
constexpr std::uint32_t kOrvJointCurrentLoad = 2552;

constexpr std::uint32_t kOrvMaterialImageSize = 128;
// Each class's places end where its two typed lists (16 bytes each) begin.
static_assert(kOrvPipeMaterials[1] + kOrvMaterialImageSize <= kOrvPipeCurrentLoad);
static_assert(kOrvPipeCurrentLoad + sizeof(TStacLoadEndsImage<1>) + 32 == 1920);
static_assert(kOrvElbowMaterials[0] + kOrvMaterialImageSize == kOrvElbowMaterials[1]);
static_assert(kOrvElbowMaterials[1] + kOrvMaterialImageSize == 1816);
static_assert(kOrvElbowCurrentLoad + sizeof(TStacLoadEndsImage<1>) + 32 == 1984);
static_assert(kOrvReducerMaterials[1] + kOrvMaterialImageSize == 1784);
static_assert(kOrvReducerModelLoad + sizeof(TStacLoadEndsImage<2>) + 32 == 1968);
static_assert(kOrvTeeMaterials[4] + kOrvMaterialImageSize == 2344);
static_assert(kOrvTeeModelLoad + sizeof(TStacLoadEndsImage<3>) + 32 == 2608);
static_assert(kOrvCompenseMaterials[1] + kOrvMaterialImageSize == 1792);
static_assert(kOrvCompenseCurrentLoad + sizeof(TStacLoadEndsImage<2>) + 32 == 1952);
static_assert(kOrvJointMaterials[6] + kOrvMaterialImageSize == 2432);
static_assert(kOrvJointCurrentLoad + sizeof(TStacLoadEndsImage<1>) + 32 == 2672);

// In a material's packed form the colour and the ten property words come
// first, then the stress-strain diagram: its kind and its two values (the
// yield stress and the tangent modulus of a bilinear one).
constexpr std::uint32_t kOrvMaterialDiagram = 44;

// The load and plastic places every solid fitting's dialog shows: the
// pressure of the case its model is built from and the diagram of its
// first material.
struct TOrvLoadPlaces {
    TOrvPlace Places[4];
    std::uint32_t Material; // where the material's packed form begins
};
constexpr TOrvLoadPlaces OrvLoadPlaces(std::uint32_t load, std::uint32_t material)
{
    return {{{"Pressure", load + static_cast<std::uint32_t>(offsetof(TStacLoadImage, Pressure)), TOrvPlaceType::Float},
             {"DiagramKind", material + kOrvMaterialDiagram, TOrvPlaceType::Int32},
             {"YieldStress", material + kOrvMaterialDiagram + 4, TOrvPlaceType::Float},
             {"TangentModulus", material + kOrvMaterialDiagram + 8, TOrvPlaceType::Float}},
            material};
}
constexpr TOrvLoadPlaces kOrvPipeLoadPlaces = OrvLoadPlaces(kOrvPipeCurrentLoad, kOrvPipeMaterials[0]);
constexpr TOrvLoadPlaces kOrvElbowLoadPlaces = OrvLoadPlaces(kOrvElbowCurrentLoad, kOrvElbowMaterials[0]);
constexpr TOrvLoadPlaces kOrvReducerLoadPlaces = OrvLoadPlaces(kOrvReducerModelLoad, kOrvReducerMaterials[0]);
constexpr TOrvLoadPlaces kOrvTeeLoadPlaces = OrvLoadPlaces(kOrvTeeModelLoad, kOrvTeeMaterials[0]);
// Where the case the model is built for lies in the class image, by kind.
constexpr std::uint32_t kOrvModelLoadPlace[7] = {0, kOrvTeeModelLoad, kOrvElbowCurrentLoad, kOrvReducerModelLoad,
                                                 kOrvCompenseCurrentLoad, kOrvJointCurrentLoad, kOrvPipeCurrentLoad};

// An end-components record at its places: its table, then 6 per end.
template <int Ends>
struct TLoadEndsImage {
    const TLoadTable* Table;
    float Components[6 * Ends];
};
static_assert(sizeof(TLoadEndsImage<1>) == 32 && sizeof(TLoadEndsImage<2>) == 56 && sizeof(TLoadEndsImage<3>) == 80);

// A seismic set at its places: the head, Count values and Count items
// apart, and the work case in place.
template <int Ends>
struct TSeismLoadImage {
    const TSeismLoadTable* Table;
    std::int32_t ActionNumber;
    std::int32_t ActionKind;
    std::int32_t Count;
    std::int32_t Gap20;
    float* Values;
    TLoadEndsImage<Ends>* Items;
    TStacLoadEndsImage<Ends> WorkLoad;
};
static_assert(offsetof(TSeismLoadImage<1>, ActionNumber) == 8);
static_assert(offsetof(TSeismLoadImage<1>, ActionKind) == 12);
static_assert(offsetof(TSeismLoadImage<1>, Count) == 16);
static_assert(offsetof(TSeismLoadImage<1>, Values) == 24);
static_assert(offsetof(TSeismLoadImage<1>, Items) == 32);
static_assert(offsetof(TSeismLoadImage<1>, WorkLoad) == 40 && offsetof(TSeismLoadImage<3>, WorkLoad) == 40);

template <int Ends>
TStacLoadImage* SeismItemLoad(void* data, std::int32_t index)
{
    auto* set = static_cast<TSeismLoadImage<Ends>*>(data);
    if (index < 0 || index >= set->Count || set->Items == nullptr)
        return nullptr;
    for (int k = 0; k < 6 * Ends; ++k)
        set->WorkLoad.Components[k] = set->Items[index].Components[k];
    set->WorkLoad.Head.StageCode = set->ActionNumber;
    return &set->WorkLoad.Head;
}
template <int Ends>
inline constexpr TSeismLoadTable kSeismLoadTable = {&SeismImageWrite<Ends>,  &SeismImageRead<Ends>,
                                                    &SeismImagePackedSize<Ends>, &SeismImageUnpack<Ends>,
                                                    &SeismImagePack<Ends>,   &SeismItemLoad<Ends>};

inline int StacImageEnds(const TStacLoadImage* load)
{
    if (load == nullptr || load->Table == nullptr || load->Table->GetPackedSize == nullptr)
        return 0;
    const std::size_t name = load->Name != nullptr ? std::strlen(load->Name) : 0;
    const std::int32_t size = load->Table->GetPackedSize(load) - static_cast<std::int32_t>(name) - 68;
    return size > 0 && size % 24 == 0 && size <= 72 ? size / 24 : 0;
}

// The end count a seismic set's size answers: through its work case when it
// has no items.
template <int Ends>
int SeismImageEnds(const TSeismLoadImage<Ends>* set)
{
    if (set == nullptr || set->Table == nullptr || set->Table->GetPackedSize == nullptr)
        return 0;
    if (set->Count <= 0)
        return StacImageEnds(&set->WorkLoad.Head);
    const std::int32_t item = (set->Table->GetPackedSize(set) - 12) / set->Count - 12;
    return item > 0 && item % 24 == 0 && item <= 72 ? item / 24 : 0;
}

// The record of the load-case dialogs (codes 20 three ends, 21 two, 22 one):
// the static and seismic lists as rings of the records above, read in
// place, and the edited case, which alone comes back. After the case lie
// the tee's two values (code 20) and the block's flag.
template <int Ends>
struct TLoadListImage {
    TOrvListImage StaticLoads;
    TOrvListImage SeismicLoads;
    TStacLoadEndsImage<Ends> Current;
    float TeeValues[2];
    std::uint8_t Flag;
};
static_assert(offsetof(TLoadListImage<1>, SeismicLoads) == 16);
static_assert(offsetof(TLoadListImage<1>, Current) == 32 && offsetof(TLoadListImage<3>, Current) == 32);
static_assert(offsetof(TLoadListImage<3>, TeeValues) == 32 + 64 + 72);

// The first record of a ring, or null.
inline TOrvListNode* FirstNode(const TOrvListImage& list)
{
    return list.Last != nullptr ? list.Last->Next : nullptr;
}

constexpr int kLoadDialogCode[4] = {0, 22, 21, 20};

// The names of an end's six components; end k (from 1) adds its number:
// "Fx1" ... "Mz3".
constexpr const char* kEndComponentNames[6] = {"Fx", "Fy", "Fz", "Mx", "My", "Mz"};
