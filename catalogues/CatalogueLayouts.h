#pragma once
// The catalogues' own description: the folders, the label and detail table
// layouts, the elbow and tee kinds, the material classes of the norms and
// the help topics. The dBase files carry nothing the program trusts, so all
// of it is built in; every function is a lookup without state.
#include <cstdint>
#include <string>

#include "NormDatabases.h"
#include "ProfileKinds.h"

inline constexpr int ElbowKindCount = 4;
inline constexpr int TeeKindCount = 4;
extern TDetailKind ElbowKinds[ElbowKindCount + 1];
extern TDetailKind TeeKinds[TeeKindCount + 1];
// The kinds list of the profile, elbow and tee catalogues (18, 19, 21); null
// for the others.
const TDetailKind* DetailKindTable(int kind);

bool IsMaterialCatalogue(int kind);
// The folder of a catalogue kind under the database folder ("\" separated);
// null outside 1 to 24 and for 12.
const char* GetCatalogueFolder(int kind);
// The label table under the database folder ("\" separated), the caption
// text and the file prefix of the kind's new tables; null (empty prefix)
// for 12 and unknown kinds. Kinds 18, 19 and 21 take the prefix of the type.
const char* GetLabelFile(int kind);
const char* GetCatalogueCaption(int kind);
std::string GetCatalogueFilePrefix(int kind, int type);

// Material classes of a norm: 8 under 202, 3 under 702, 2 under the others.
int MaterialClassCount(int normCode);
// The caption of a class; empty outside the norm's list, except that the
// two-class norms call every class but 0 "Аустенитная сталь".
const char* MaterialClassName(int normCode, int materialClass);
// The same into a buffer, which stays as it was for a class outside the
// lists of 202 and 702.
char* MaterialClassName(int normCode, int materialClass, char* buffer);
// The class whose caption equals the text exactly; 0 when none.
int MaterialClassByName(int normCode, const char* text);
inline int MaterialClassFromName(int normCode, const char* text) { return MaterialClassByName(normCode, text); }

const TCatalogueField* GetLabelLayout(int kind);
// Null for 12, unknown kinds and kinds without a layout for the type; the
// material property layouts are the material editor's and not served here.
const TCatalogueField* GetDetailLayout(int kind, int type);
const TCatalogueField* GetKoeffLayout(int database);
int CountFields(const TCatalogueField* layout);
inline int KoeffFieldCount() { return 14; }

int ElbowKindIndex(std::int32_t code);
int TeeKindIndex(std::int32_t code);
std::int32_t ElbowKindByName(const char* text);
std::int32_t TeeKindByName(const char* text);
std::int32_t ElbowKindByIndex(int index);
std::int32_t TeeKindByIndex(int index);
const char* ElbowKindName(std::int32_t code);
const char* TeeKindName(std::int32_t code);
int TeeTypeForNorm(int normCode, std::int32_t teeKind);

// Pipe types of the pipe catalogue and soil types of the soil table.
char* PipeTypeName(int type, char* buffer);
int PipeTypeByName(const char* text);

// The help topic of a catalogue kind (of the type's kind for 18 and 21).
int GetCatalogueHelpContext(int kind, int type);
