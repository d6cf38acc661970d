#pragma once
// The listing and check lines a double click in the messages panel leads
// from: a small scanf-like matcher over code page 1251 bytes and the line
// forms the input check and the result readers write. Toolkit-free.
#include <cstdint>
#include <string>
#include <vector>

// Words and texts longer than this do not match (the line counts as none).
inline constexpr std::size_t ListingWordLimit = 80;

// The fields a pattern read, in pattern order: numbers of "%d", texts of
// "%s", "%[^:]" and "%[^)]".
struct TListingFields {
    std::vector<std::int32_t> Numbers;
    std::vector<std::string> Texts;
};

// Matches text against a pattern: a blank matches any run of white space
// (also none), "%s" one blank-delimited word, "%d" a signed integer,
// "%[^c]" at least one character up to the next c; other characters stand
// for themselves. Answers how many fields were read before the first miss.
int MatchListingPattern(const char* text, const char* pattern, TListingFields& fields);

// What a line leads to.
enum class TListingTarget { None, ElbowMiddle, Section, Node, Run };

struct TListingJump {
    // 0 check and other lines, 1 static, 3 seismic, 5 dynamic results.
    int LineKind = 0;
    TListingTarget Target = TListingTarget::None;
    std::int32_t Run = 0;
    // The section, or the segment whose elbow's middle point is meant.
    std::int32_t Index = 0;
    std::int32_t Node = 0;
    // The element kind named by a check line; empty on result lines.
    std::string KindText;
};

TListingJump ParseListingLine(const std::string& line);

// The result a tagged result line switches the view to.
enum class TListingResult { None, Stresses, SupportLoads, Displacements, SeismicCriteria };

struct TListingResultSwitch {
    TListingResult What = TListingResult::None;
    // Analysis kind, result item and the two further indices.
    std::int32_t Selection[4] = {0, -1, -1, 0};
    // The action of the seismic criteria.
    std::int32_t Action = 0;
};

// tag: the text of the line's tag, null without one; seismicSummary the
// seismic results' summary stress item, dynamicMaximum the dynamic results'
// item of the maximum over the time steps.
TListingResultSwitch ResolveListingResult(int lineKind, const char* tag, std::int32_t seismicSummary,
                                          std::int32_t dynamicMaximum);

// The input-panel page and the element-sheet page (null for none) that an
// element kind code opens.
enum class TListingInputPage { Unchanged, Detal, Node, Section };

struct TListingPages {
    TListingInputPage Input = TListingInputPage::Unchanged;
    const char* Sheet = nullptr;
};

TListingPages ListingPagesOfKind(std::int32_t code);
