// The rolled-profile kinds and the lookups over them.
#include "ProfileKinds.h"

#include "CaseTables.h"

namespace {

// Every layout starts with the name and the weight per metre and ends with
// the section properties; the kind's dimensions stand between.
#define PROFILE_HEAD {"NAME", "Название", 'C', 80, 0}, {"P", "P, кг/м", 'N', 8, 3}
// The area field is the Cyrillic letter А, as the catalogue files have it.
#define PROFILE_TAIL                                                                                         \
    {"А", "A, см^2", 'N', 11, 3}, {"IX", "Ix, см^4", 'N', 11, 3}, {"IY", "Iy, см^4", 'N', 11, 3},             \
        {"IT", "It, см^4", 'N', 11, 3}, {"KX", "Kx", 'N', 11, 3}, {"KY", "Ky", 'N', 11, 3}, { nullptr, nullptr, 0, 0, 0 }

// The name and weight take indexes 0 and 1, so the dimensions begin at 2 and, with five of them,
// the area stands at 7.
constexpr TProfileField IBeamParallel[] = {PROFILE_HEAD,
                                           {"H", "h, мм", 'N', 6, 1},
                                           {"B", "b, мм", 'N', 6, 1},
                                           {"S", "s, мм", 'N', 6, 1},
                                           {"T", "t, мм", 'N', 6, 1},
                                           {"R", "r, мм", 'N', 6, 1},
                                           PROFILE_TAIL};
// Two radii instead of one move the section properties one place on: the area is at 8 here and at
// 7 for parallel flanges. An index taken from one kind therefore does not hold for another.
constexpr TProfileField IBeamSloped[] = {PROFILE_HEAD,
                                         {"H", "h, мм", 'N', 6, 1},
                                         {"B", "b, мм", 'N', 6, 1},
                                         {"S", "s, мм", 'N', 6, 1},
                                         {"T", "t, мм", 'N', 6, 1},
                                         {"R1", "r1, мм", 'N', 6, 1},
                                         {"R2", "r2, мм", 'N', 6, 1},
                                         PROFILE_TAIL};
// The single radius is named R1 here and not R as in the parallel beam, so a lookup of R finds
// nothing.
constexpr TProfileField TBeam[] = {PROFILE_HEAD,
                                   {"H", "h, мм", 'N', 6, 1},
                                   {"B", "b, мм", 'N', 6, 1},
                                   {"S", "s, мм", 'N', 6, 1},
                                   {"T", "t, мм", 'N', 6, 1},
                                   {"R1", "r1, мм", 'N', 6, 1},
                                   PROFILE_TAIL};
// Both legs are equal, so B alone describes them and there is no H.
constexpr TProfileField EqualAngle[] = {PROFILE_HEAD,
                                        {"B", "b, мм", 'N', 6, 1},
                                        {"T", "t, мм", 'N', 6, 1},
                                        {"R1", "r1, мм", 'N', 6, 1},
                                        {"R2", "r2, мм", 'N', 6, 1},
                                        PROFILE_TAIL};
// H and B are the two different legs; the rest matches the equal angle, one place later.
constexpr TProfileField UnequalAngle[] = {PROFILE_HEAD,
                                          {"H", "h, мм", 'N', 6, 1},
                                          {"B", "b, мм", 'N', 6, 1},
                                          {"T", "t, мм", 'N', 6, 1},
                                          {"R1", "r1, мм", 'N', 6, 1},
                                          {"R2", "r2, мм", 'N', 6, 1},
                                          PROFILE_TAIL};
// The wall of the round tube is a lower-case s in its files.
constexpr TProfileField RoundTube[] = {PROFILE_HEAD,
                                       {"D", "D, мм", 'N', 6, 2},
                                       {"s", "s, мм", 'N', 6, 2},
                                       PROFILE_TAIL};
// Tubes, bars and channels keep two decimals where beams, tees and angles keep one. All are six
// characters wide, so the largest size that fits is 999.99 here against 9999.9 there.
constexpr TProfileField SquareTube[] = {PROFILE_HEAD,
                                        {"B", "b, мм", 'N', 6, 2},
                                        {"S", "s, мм", 'N', 6, 2},
                                        {"R", "R, мм", 'N', 6, 2},
                                        PROFILE_TAIL};
// Adds H to the square tube's fields, which moves B, S and R one place on.
constexpr TProfileField RectangularTube[] = {PROFILE_HEAD,
                                             {"H", "h, мм", 'N', 6, 2},
                                             {"B", "b, мм", 'N', 6, 2},
                                             {"S", "s, мм", 'N', 6, 2},
                                             {"R", "R, мм", 'N', 6, 2},
                                             PROFILE_TAIL};
// The caption shows a small d while the field is a capital D, so field lookups must use the name
// and not the caption.
constexpr TProfileField RoundBar[] = {PROFILE_HEAD, {"D", "d, мм", 'N', 6, 2}, PROFILE_TAIL};
constexpr TProfileField SquareBar[] = {PROFILE_HEAD, {"B", "b, мм", 'N', 6, 2}, PROFILE_TAIL};
// Names and captions cross: field H is shown as b and field B as a. Taking the letter on the
// screen for the field name would read the wrong side.
constexpr TProfileField FlatBar[] = {PROFILE_HEAD,
                                     {"H", "b, мм", 'N', 6, 2},
                                     {"B", "a, мм", 'N', 6, 2},
                                     PROFILE_TAIL};
// Both channel kinds share one layout.
constexpr TProfileField Channel[] = {PROFILE_HEAD,
                                     {"H", "h, мм", 'N', 6, 2},
                                     {"B", "b, мм", 'N', 6, 2},
                                     {"S", "s, мм", 'N', 6, 2},
                                     {"T", "t, мм", 'N', 6, 2},
                                     {"R1", "r1, мм", 'N', 6, 2},
                                     {"R2", "r2, мм", 'N', 6, 2},
                                     PROFILE_TAIL};
// With no dimensions between them, the head and tail meet and the area follows the weight at index
// 2.
constexpr TProfileField Arbitrary[] = {PROFILE_HEAD, PROFILE_TAIL};

#undef PROFILE_HEAD
#undef PROFILE_TAIL

} // namespace

// The position in this table is what ProfileKindCode takes, so moving an entry changes what a
// stored or selected position means. The closing entry with its null caption ends the searches by
// code and by name and accounts for the one extra element. A new kind goes before it and needs
// ProfileKindCount raised by one. Kinds that share a layout, as the two channels do, still differ
// in code, file name and caption.
TProfileKind ProfileKinds[ProfileKindCount + 1] = {
    {1001, "Двутавр с параллельными гранями полок", "DVUTAVR", IBeamParallel, -1, 103270},
    {1002, "Двутавр с уклоном полок", "DVTVRSU", IBeamSloped, -1, 103280},
    {2001, "Тавр", "TAVR", TBeam, -1, 103290},
    {3001, "Уголок равнополочный", "UGOL", EqualAngle, -1, 103300},
    {3002, "Уголок неравнополочный", "UGLNP", UnequalAngle, -1, 103310},
    {4001, "Круглая труба", "KRUTRU", RoundTube, -1, 103320},
    {4002, "Квадратная труба", "KVATRU", SquareTube, -1, 103330},
    {4003, "Прямоугольная труба", "PRTRU", RectangularTube, -1, 103340},
    {5001, "Прокат круглый", "KRUG", RoundBar, -1, 103350},
    {5002, "Прокат квадратный", "KVADR", SquareBar, -1, 103360},
    {5003, "Прокат полосовой", "POLOSA", FlatBar, -1, 103370},
    {6001, "Швеллер с параллельными гранями полок", "SHVE", Channel, -1, 103380},
    {6002, "Швеллер с уклоном полок", "SHVSU", Channel, -1, 103390},
    {7001, "Произвольное сечение", "PROIZV", Arbitrary, -1, 103400},
    {0, nullptr, nullptr, nullptr, -1, 0},
};

// Turns a code into a position in ProfileKinds: 3002 gives 4. The loop stops before the closing
// entry is compared, so its code 0 never matches and answers -1 like an unknown code.
int ProfileKindIndex(std::int32_t code)
{
    for (int i = 0; ProfileKinds[i].Caption != nullptr; ++i)
        if (ProfileKinds[i].Code == code)
            return i;
    return -1;
}

// Answers the table's own text, which callers must not free, or null for an unknown code, to be
// tested before a string is built from it.
const char* ProfileKindName(std::int32_t code)
{
    const int i = ProfileKindIndex(code);
    return i >= 0 ? ProfileKinds[i].Caption : nullptr;
}

// Undoes ProfileKindIndex for a valid position: 4 gives 3002. The 0 given otherwise belongs to no
// kind, and ProfileKindIndex turns it back into -1.
std::int32_t ProfileKindCode(int position)
{
    // A combo box without selection answers -1; that must not read outside.
    return position >= 0 && position < ProfileKindCount ? ProfileKinds[position].Code : 0;
}

// The whole caption has to match, apart from what CompareNoCase overlooks; a part of it is not
// enough. The answer is the code and not the position, so "Тавр" gives 2001. Failure is -1 here
// but 0 in ProfileKindCode, so the two results need different tests.
std::int32_t ProfileKindFromName(const char* text)
{
    // Answered before the loop, so that a null never reaches CompareNoCase.
    if (text == nullptr)
        return -1;
    for (int i = 0; ProfileKinds[i].Caption != nullptr; ++i)
        if (CompareNoCase(text, ProfileKinds[i].Caption) == 0)
            return ProfileKinds[i].Code;
    return -1;
}
