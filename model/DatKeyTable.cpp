/*
 * Turns keyword text into the integer code listed for it in a fixed table, or DK_NONE when the
 * text is not listed. The first lookup copies the table into a hashed array with linear probing,
 * and later lookups search that array. Of the two entry points, one cleans up raw text and hands
 * it to the other, which matches its input exactly as given. Filling and searching derive a key's
 * words and starting slot through the same helpers, so a change to the hash or the probe order
 * must hold for both.
 */
#include "DatKeyTable.h"

#include <cstring>
#include <string_view>
#include <algorithm>
#include <bit>
#include <array>
#include <cstdint>

#include "CaseTables.h"
#include "TextTools.h"

// Names must be in upper case to be found through FindDatKey, which raises its input before
// matching. The order matters only if a name is listed twice. The closing null name ends the walk
// in the CKeyIndex constructor, so it must stay last.
const TNameCodeEntry DatKeyTable[] = {
    {"DATA", DK_DATA},
    {"VERSION", DK_VERSION},
    {"NORM", DK_NORM},
    {"TYPETEMP", DK_TYPETEMP},
    {"KP", DK_KP},
    {"CEXTNODE", DK_CEXTNODE},
    {"NRSTA", DK_NRSTA},
    {"CITPOPR", DK_CITPOPR},
    {"CDOPRE", DK_CDOPRE},
    {"TYPTRE", DK_TYPTRE},
    {"URASPORCOMP", DK_URASPORCOMP},
    {"URASPOR", DK_URASPOR},
    {"PODBPRUISP", DK_PODBPRUISP},
    {"UOTRZAZPODB", DK_UOTRZAZPODB},
    {"UBOKJEPODV4", DK_UBOKJEPODV4},
    {"CITERTRE", DK_CITERTRE},
    {"URASPORPUASS", DK_URASPORPUASS},
    {"URAZGIBGIB", DK_URAZGIBGIB},
    {"UTRENISP", DK_UTRENISP},
    {"UTEMPISP", DK_UTEMPISP},
    {"UPRO", DK_UPRO},
    {"TYPSUMSPEC", DK_TYPSUMSPEC},
    {"CFORMSEI", DK_CFORMSEI},
    {"CFORMVIB", DK_CFORMVIB},
    {"CFORMDYN", DK_CFORMDYN},
    {"USTASEI", DK_USTASEI},
    {"USTAVIB", DK_USTAVIB},
    {"USTADYN", DK_USTADYN},
    {"NRVIB", DK_NRVIB},
    {"LOGDSEI", DK_LOGDSEI},
    {"LOGDVIB", DK_LOGDVIB},
    {"LOGDDYN", DK_LOGDDYN},
    {"TIMEDYN", DK_TIMEDYN},
    {"DELTIMEDYN", DK_DELTIMEDYN},
    {"UOTBRFRE", DK_UOTBRFRE},
    {"OUTINTPTSEI", DK_OUTINTPTSEI},
    {"OUTINTPTDYN", DK_OUTINTPTDYN},
    {"TOLERFRE", DK_TOLERFRE},
    {"MINFRE", DK_MINFRE},
    {"MAXFRE", DK_MAXFRE},
    {"SHIFT", DK_SHIFT},
    {"EDIZMFREQ", DK_EDIZMFREQ},
    {"CFORMITER", DK_CFORMITER},
    {"CFORM", DK_CFORM},
    {"CBLOCK", DK_CBLOCK},
    {"UTRENOTRZAZ", DK_UTRENOTRZAZ},
    {"UTRENSEISM", DK_UTRENSEISM},
    {"UTRENVIBR", DK_UTRENVIBR},
    {"UTRENDYN", DK_UTRENDYN},
    {"SCALEKX", DK_SCALEKX},
    {"SCALEKY", DK_SCALEKY},
    {"SCALEKZ", DK_SCALEKZ},
    {"METSEISM", DK_METSEISM},
    {"METINTSEISM", DK_METINTSEISM},
    {"ALPHASEISM", DK_ALPHASEISM},
    {"DELTASEISM", DK_DELTASEISM},
    {"METVIBR", DK_METVIBR},
    {"METINTVIBR", DK_METINTVIBR},
    {"ALPHAVIBR", DK_ALPHAVIBR},
    {"DELTAVIBR", DK_DELTAVIBR},
    {"METDYN", DK_METDYN},
    {"METINTDYN", DK_METINTDYN},
    {"ALPHADYN", DK_ALPHADYN},
    {"DELTADYN", DK_DELTADYN},
    {"NUMOFF_SE", DK_NUMOFF_SE},
    {"NUMOFF_TEE", DK_NUMOFF_TEE},
    {"NUMOFF_CAP", DK_NUMOFF_CAP},
    {"NUMOFF_VESSEL", DK_NUMOFF_VESSEL},
    {"NUMOFF_FIXED_SUPPORT", DK_NUMOFF_FIXED_SUPPORT},
    {"NUMOFF_ANC_SUPPORT", DK_NUMOFF_ANC_SUPPORT},
    {"NUMOFF_SLIDE_SUPPORT", DK_NUMOFF_SLIDE_SUPPORT},
    {"NUMOFF_GUIDE_SUPPORT", DK_NUMOFF_GUIDE_SUPPORT},
    {"NUMOFF_SUPPORT", DK_NUMOFF_SUPPORT},
    {"NUMOFF_SPRING_HANGER", DK_NUMOFF_SPRING_HANGER},
    {"NUMOFF_SPRING_SUPPORT", DK_NUMOFF_SPRING_SUPPORT},
    {"NUMOFF_RIGID_HANGER", DK_NUMOFF_RIGID_HANGER},
    {"NUMOFF_AMORT_SUPPORT", DK_NUMOFF_AMORT_SUPPORT},
    {"NUMOFF_DEMPFER_SUPPORT", DK_NUMOFF_DEMPFER_SUPPORT},
    {"NUMOFF_FORCE", DK_NUMOFF_FORCE},
    {"NUMOFF_MASS", DK_NUMOFF_MASS},
    {"NUMOFF_VIBR", DK_NUMOFF_VIBR},
    {"NUMOFF_DYN", DK_NUMOFF_DYN},
    {"NUMOFF_SEISMAFFECTS", DK_NUMOFF_SEISMAFFECTS},
    {"NUMOFF_SEISM", DK_NUMOFF_SEISM},
    {"NUMOFF_DYNAFFECTS", DK_NUMOFF_DYNAFFECTS},
    {"NUMOFF_VIBRAFFECTS", DK_NUMOFF_VIBRAFFECTS},
    {"NUMOFF_UMSE", DK_NUMOFF_UMSE},
    {"NUMOFF_FMSE", DK_NUMOFF_FMSE},
    {"NUMOFF_THISTORYES", DK_NUMOFF_THISTORYES},
    {"NUMOFF_GROUNDS", DK_NUMOFF_GROUNDS},
    {"NUMOFF_LOADVARIANTS", DK_NUMOFF_LOADVARIANTS},
    {"NUMOFF_LOADCOMBINATIONS", DK_NUMOFF_LOADCOMBINATIONS},
    {"LOADVARIANT", DK_LOADVARIANT},
    {"LOADCOMBINATION", DK_LOADCOMBINATION},
    {"KOEF", DK_KOEF},
    {"NODES", DK_NODES},
    {"SE", DK_SE},
    {"SECTIONS", DK_SECTIONS},
    {"SECTION", DK_SECTION},
    {"IZLOM", DK_IZLOM},
    {"PIPE", DK_PIPE},
    {"ELBOW", DK_ELBOW},
    {"COMPENSE", DK_COMPENSE},
    {"ARMATURE", DK_ARMATURE},
    {"NKOLC", DK_NKOLC},
    {"REDUCER", DK_REDUCER},
    {"RIGID", DK_RIGID},
    {"THISTORY", DK_THISTORY},
    {"COUNT", DK_COUNT},
    {"NOTE", DK_NOTE},
    {"SROK", DK_SROK},
    {"THPOINT", DK_THPOINT},
    {"TEMP", DK_TEMP},
    {"TIME", DK_TIME},
    {"TTYPE", DK_TTYPE},
    {"RASMAH", DK_RASMAH},
    {"PERIOD", DK_PERIOD},
    {"NCYCLE", DK_NCYCLE},
    {"GROUND", DK_GROUND},
    {"NAME", DK_NAME},
    {"GRNTYPE", DK_GRNTYPE},
    {"E", DK_E},
    {"NU", DK_NU},
    {"EPS", DK_EPS},
    {"PHI", DK_PHI},
    {"RHO", DK_RHO},
    {"C", DK_C},
    {"THETA", DK_THETA},
    {"NM", DK_NM},
    {"H_TR", DK_H_TR},
    {"B_TR", DK_B_TR},
    {"TYPEKP", DK_TYPEKP},
    {"H_KP", DK_H_KP},
    {"NGRN", DK_NGRN},
    {"DH", DK_DH},
    {"S", DK_S},
    {"R", DK_R},
    {"A", DK_A},
    {"C11", DK_C11},
    {"C12", DK_C12},
    {"C2", DK_C2},
    {"V1", DK_V1},
    {"V2", DK_V2},
    {"C1", DK_C1},
    {"QMAT", DK_QMAT},
    {"QISO", DK_QISO},
    {"QPRO", DK_QPRO},
    {"M3", DK_M3},
    {"AFRE", DK_AFRE},
    {"PA", DK_PA},
    {"EPSB", DK_EPSB},
    {"TETA0", DK_TETA0},
    {"KUB", DK_KUB},
    {"KHS", DK_KHS},
    {"RO", DK_RO},
    {"GORVYRA", DK_GORVYRA},
    {"LOD", DK_LOD},
    {"KSI0", DK_KSI0},
    {"UMAX", DK_UMAX},
    {"LM", DK_LM},
    {"LEF", DK_LEF},
    {"NY", DK_NY},
    {"NY1", DK_NY1},
    {"STIFF", DK_STIFF},
    {"DEMPF", DK_DEMPF},
    {"DISP", DK_DISP},
    {"KOLCJEST", DK_KOLCJEST},
    {"LC", DK_LC},
    {"LK", DK_LK},
    {"AK", DK_AK},
    {"IK", DK_IK},
    {"ECC", DK_ECC},
    {"FIL", DK_FIL},
    {"ANGLE", DK_ANGLE},
    {"Q", DK_Q},
    {"DISO", DK_DISO},
    {"SISO", DK_SISO},
    {"WMAT", DK_WMAT},
    {"WISO", DK_WISO},
    {"KMAT", DK_KMAT},
    {"KISO", DK_KISO},
    {"KPRO", DK_KPRO},
    {"WPRO", DK_WPRO},
    {"NSTOK", DK_NSTOK},
    {"WSTOK", DK_WSTOK},
    {"FORCE", DK_FORCE},
    {"MASS", DK_MASS},
    {"FLANGE", DK_FLANGE},
    {"TYPSOED", DK_TYPSOED},
    {"WEIGHTF", DK_WEIGHTF},
    {"WEIGHTP", DK_WEIGHTP},
    {"WEIGHTB", DK_WEIGHTB},
    {"Z", DK_Z},
    {"FIXED_SUPPORT", DK_FIXED_SUPPORT},
    {"ANC_SUPPORT", DK_ANC_SUPPORT},
    {"SLIDE_SUPPORT", DK_SLIDE_SUPPORT},
    {"GUIDE_SUPPORT", DK_GUIDE_SUPPORT},
    {"SUPPORT", DK_SUPPORT},
    {"SPRING_HANGER", DK_SPRING_HANGER},
    {"SPRING_SUPPOR_", DK_SPRING_SUPPOR_},
    {"RIGID_HANGER", DK_RIGID_HANGER},
    {"AMORT_SUPPORT", DK_AMORT_SUPPORT},
    {"XSTOK", DK_XSTOK},
    {"CALCSTRESS", DK_CALCSTRESS},
    {"ACOM", DK_ACOM},
    {"DEMPFER_SUPPORT", DK_DEMPFER_SUPPORT},
    {"NATAG", DK_NATAG},
    {"DACOM", DK_DACOM},
    {"DCOM", DK_DCOM},
    {"SCOM", DK_SCOM},
    {"HCOM", DK_HCOM},
    {"NCOM", DK_NCOM},
    {"TYPECS", DK_TYPECS},
    {"LINK", DK_LINK},
    {"CF_FRIC", DK_CF_FRIC},
    {"GAP", DK_GAP},
    {"ONEWAY", DK_ONEWAY},
    {"SORT", DK_SORT},
    {"LOAD", DK_LOAD},
    {"COUNT_TSEP", DK_COUNT_TSEP},
    {"LENGTH", DK_LENGTH},
    {"DYNLIB", DK_DYNLIB},
    {"ADDSTRESS", DK_ADDSTRESS},
    {"RASTAG", DK_RASTAG},
    {"TEE", DK_TEE},
    {"VESSEL", DK_VESSEL},
    {"KLOAD", DK_KLOAD},
    {"CAP", DK_CAP},
    {"DLOAD", DK_DLOAD},
    {"UOG", DK_UOG},
    {"ID", DK_ID},
    {"TX", DK_TX},
    {"TP", DK_TP},
    {"BETAX", DK_BETAX},
    {"BETAP", DK_BETAP},
    {"GX", DK_GX},
    {"GP", DK_GP},
    {"CASTING", DK_CASTING},
    {"PODATL", DK_PODATL},
    {"TYPE", DK_TYPE},
    {"TYPESTYK", DK_TYPESTYK},
    {"DXS_MAG", DK_DXS_MAG},
    {"DXS_ST", DK_DXS_ST},
    {"S1", DK_S1},
    {"HBS", DK_HBS},
    {"SN", DK_SN},
    {"BN", DK_BN},
    {"VAL", DK_VAL},
    {"SPECTR", DK_SPECTR},
    {"ACS", DK_ACS},
    {"USE_SEISM", DK_USE_SEISM},
    {"HB", DK_HB},
    {"SB", DK_SB},
    {"SCALE", DK_SCALE},
    {"TYPEMAT", DK_TYPEMAT},
    {"PUAS", DK_PUAS},
    {"ER", DK_ER},
    {"EX", DK_EX},
    {"BETA", DK_BETA},
    {"WINKI", DK_WINKI},
    {"DGIDR", DK_DGIDR},
    {"PGIDR", DK_PGIDR},
    {"TGIDR", DK_TGIDR},
    {"PD", DK_PD},
    {"TD", DK_TD},
    {"MAT", DK_MAT},
    {"T_TH", DK_T_TH},
    {"NC", DK_NC},
    {"ACI", DK_ACI},
    {"R1", DK_R1},
    {"R2", DK_R2},
    {"R1X", DK_R1X},
    {"R2X", DK_R2X},
    {"R1I", DK_R1I},
    {"R2I", DK_R2I},
    {"R21", DK_R21},
    {"R202", DK_R202},
    {"R21X", DK_R21X},
    {"R202X", DK_R202X},
    {"RP", DK_RP},
    {"RMTT", DK_RMTT},
    {"EPS1", DK_EPS1},
    {"EPS1X", DK_EPS1X},
    {"R1C", DK_R1C},
    {"R2C", DK_R2C},
    {"TAU1", DK_TAU1},
    {"TAU2", DK_TAU2},
    {"SIGM1", DK_SIGM1},
    {"XI", DK_XI},
    {"DELM", DK_DELM},
    {"NV", DK_NV},
    {"NT", DK_NT},
    {"NDP", DK_NDP},
    {"NP", DK_NP},
    {"NVI", DK_NVI},
    {"NTI", DK_NTI},
    {"N_N", DK_N_N},
    {"N_SIG", DK_N_SIG},
    {"ETA1", DK_ETA1},
    {"AP1", DK_AP1},
    {"AP2", DK_AP2},
    {"BP1", DK_BP1},
    {"BP2", DK_BP2},
    {"GP1", DK_GP1},
    {"GP2", DK_GP2},
    {"JP1", DK_JP1},
    {"JP2", DK_JP2},
    {"K1", DK_K1},
    {"K2", DK_K2},
    {"K3", DK_K3},
    {"K4", DK_K4},
    {"KC", DK_KC},
    {"KPR", DK_KPR},
    {"ALFAD", DK_ALFAD},
    {"BETAD", DK_BETAD},
    {"TYPEISO", DK_TYPEISO},
    {"RPTG", DK_RPTG},
    {"RMTG", DK_RMTG},
    {"GG", DK_GG},
    {"RPT", DK_RPT},
    {"RMT", DK_RMT},
    {"SIGX", DK_SIGX},
    {"SIGD", DK_SIGD},
    {"SLIM", DK_SLIM},
    {"AT", DK_AT},
    {"M_MAG", DK_M_MAG},
    {"K1_MAG", DK_K1_MAG},
    {"K2_MAG", DK_K2_MAG},
    {"ZR", DK_ZR},
    {"ZX", DK_ZX},
    {"AR", DK_AR},
    {"AX", DK_AX},
    {"K_SIG", DK_K_SIG},
    {"KU", DK_KU},
    {"ALFASIG", DK_ALFASIG},
    {"KZA", DK_KZA},
    {"T", DK_T},
    {"P", DK_P},
    {"TE", DK_TE},
    {"KE", DK_KE},
    {"KY", DK_KY},
    {"KX", DK_KX},
    {"FIU", DK_FIU},
    {"FI", DK_FI},
    {"FIBW", DK_FIBW},
    {"BCI", DK_BCI},
    {"AT2", DK_AT2},
    {"RCI", DK_RCI},
    {"KN_MAG", DK_KN_MAG},
    {"N_MAG", DK_N_MAG},
    {"E_PPU", DK_E_PPU},
    {"S1_PPU", DK_S1_PPU},
    {"T_PPU", DK_T_PPU},
    {"E_PE", DK_E_PE},
    {"SIG_PE", DK_SIG_PE},
    {"STEX", DK_STEX},
    {"H2S", DK_H2S},
    {"NMAT", DK_NMAT},
    {"XIP", DK_XIP},
    {"RESO", DK_RESO},
    {"FREQ_FOR_VIBR", DK_FREQ_FOR_VIBR},
    {"FREQ", DK_FREQ},
    {"VIBR", DK_VIBR},
    {"VIBRAFFECT", DK_VIBRAFFECT},
    {"BISECTOR", DK_BISECTOR},
    {"COS", DK_COS},
    {"DYNFORCE", DK_DYNFORCE},
    {"DYNPRESS", DK_DYNPRESS},
    {"DYNAFFECT", DK_DYNAFFECT},
    {"END", DK_END},
    {"TIMESEI", DK_TIMESEI},
    {"DELTIMESEI", DK_DELTIMESEI},
    {"TYPSUMFORM", DK_TYPSUMFORM},
    {"TIMEDSUM", DK_TIMEDSUM},
    {"DEMP_FOR_FREQ_SEI", DK_DEMP_FOR_FREQ_SEI},
    {"TYPEMMSEISM", DK_TYPEMMSEISM},
    {"TYPEMMVIBR", DK_TYPEMMVIBR},
    {"TYPEMMDYN", DK_TYPEMMDYN},
    {"SOLVERSTA", DK_SOLVERSTA},
    {"SOLVERFRE", DK_SOLVERFRE},
    {"SOLVERSEI", DK_SOLVERSEI},
    {"SOLVERVIB", DK_SOLVERVIB},
    {"SOLVERDYN", DK_SOLVERDYN},
    {"NUMOFF_MATERIALS", DK_NUMOFF_MATERIALS},
    {"MATERIAL", DK_MATERIAL},
    {"NODE", DK_NODE},
    {"UMSE", DK_UMSE},
    {"FMSE", DK_FMSE},
    {"FILENAME", DK_FILENAME},
    {"SCALESTIFF", DK_SCALESTIFF},
    {"SCALEMASS", DK_SCALEMASS},
    {"SCALELOAD", DK_SCALELOAD},
    {"CUCHFRE", DK_CUCHFRE},
    {"CVNEUZ", DK_CVNEUZ},
    {"NVNEUZ", DK_NVNEUZ},
    {"SPRING_SUPPORT", DK_SPRING_SUPPORT},
    {"TI", DK_TI},
    {"LST", DK_LST},
    {"RASTYAG", DK_RASTYAG},
    {"NUMOFF_RASTYAG", DK_NUMOFF_RASTYAG},
    {"NUMOFF_ADDSTRESS", DK_NUMOFF_ADDSTRESS},
    {"NUMOFF_FLANGE", DK_NUMOFF_FLANGE},
    {"NUMOFF_DYNLIB", DK_NUMOFF_DYNLIB},
    {"NUMOFF_VIB", DK_NUMOFF_VIB},
    {"NUMOFF_OUTSLF", DK_NUMOFF_OUTSLF},
    {"OUTSLF", DK_OUTSLF},
    {nullptr, 0},
};

namespace {
// Every line of a data file asks: an open-addressed index of the some 400
// names in place of a walk, or of a general hash map with its division and
// node chains. A key is held as its first and last eight bytes, so that a
// key of up to 16 letters (nearly all) is found by two integer compares,
// without a call to compare its text.
class CKeyIndex {
public:
    // Puts each name at the first free slot at or after its hashed position. Fewer than 1024
    // distinct names may be listed: with all slots taken, a further name would find no place here,
    // and Find would circle without end on an absent key.
    CKeyIndex()
    {
        // The first entry of a name wins, as in the walk.
        for (const TNameCodeEntry* e = DatKeyTable; e->Name; ++e) {
            const Slot key = MakeKey(e->Name);
            Slot* slot = &Slots[Hash(key) & Mask];
            // Stops at a free slot or at one that already holds this name. The step wraps at the
            // end of the array: from slot 1023, (1023 + 1) & 1023 gives 0. Find has to step the
            // same way, or names pushed off their first slot would be lost.
            while (slot->Name != nullptr && !Same(*slot, key, e->Name))
                slot = &Slots[(static_cast<std::size_t>(slot - Slots.data()) + 1) & Mask];
            // A used slot at this point means the same name came earlier in the table, so the
            // later entry is dropped.
            if (slot->Name == nullptr) {
                *slot = key;
                // MakeKey leaves Name null and Code at DK_NONE, so both are filled in after the
                // copy. Setting Name is also what marks the slot as used. Keeping just the pointer
                // is enough, because the names are string literals that last as long as the
                // program.
                slot->Name = e->Name;
                slot->Code = e->Code;
            }
        }
    }

    // Matches the key byte for byte, with no trimming and no change of case: a lower-case key
    // gives DK_NONE even if its upper-case form is listed. Nothing is written, so lookups may run
    // side by side.
    std::int32_t Find(std::string_view key) const
    {
        // An empty keyword is answered without hashing or probing.
        if (key.empty())
            return DK_NONE;
        const Slot wanted = MakeKey(key);
        // The loop has no bound of its own; it relies on the array keeping at least one free slot.
        for (std::size_t i = Hash(wanted) & Mask;; i = (i + 1) & Mask) {
            const Slot& slot = Slots[i];
            // A free slot ends the search, since the constructor would have put the name here or
            // earlier. That holds because a filled slot is not emptied again. The test must come
            // before Same, which may read the text behind Name.
            if (slot.Name == nullptr)
                return DK_NONE;
            if (Same(slot, wanted, key))
                return slot.Code;
        }
    }

private:
    // Serves both as a place in the index and as the form a searched key is given; in a searched
    // key Name and Code keep their defaults. With 64-bit pointers it takes 8 + 8 + 8 + 4 + 4 = 32
    // bytes, so 1024 slots take 32 KB, and a further member would cost some of the cache fit.
    struct Slot {
        // First eight bytes of the name, with the first letter in the lowest byte; a shorter name
        // leaves the upper bytes zero.
        std::uint64_t Head = 0;
        // Last eight bytes of a name longer than eight letters, otherwise zero.
        std::uint64_t Tail = 0;
        // Null marks a free slot, which is why the array needs no separate flag.
        const char* Name = nullptr;
        // Needed to tell names apart whose ends agree: NUMOFF_SLIDE_SUPPORT and
        // NUMOFF_SPRING_SUPPORT share the Head NUMOFF_S and the Tail _SUPPORT, and differ here as
        // 20 and 21.
        std::uint32_t Length = 0;
        std::int32_t Code = DK_NONE;
    };
    // A power of two, some two and a half times the names: short probe
    // runs, and the index fits the first-level cache.
    static constexpr std::size_t Mask = 1023;

    // Reads sizeof(T) bytes from an address of any alignment. The result is widened to 64 bits,
    // and Word depends on that: it shifts a four-byte load by up to 24 bits, which would push
    // letters out of a 32-bit value.
    template <class T>
    static std::uint64_t Load(const char* text)
    {
        T value;
        // A copy instead of a cast pointer, which would break the alignment and aliasing rules.
        std::memcpy(&value, text, sizeof value);
        return value;
    }

    // The bytes as a little-endian word, from two loads that may overlap
    // (they put the same byte at the same place) rather than a byte a turn.
    static std::uint64_t Word(const char* text, std::size_t count)
    {
        // On a big-endian machine the first letter would land in the top byte and the shifted
        // loads would not line up, so the build stops there.
        static_assert(std::endian::native == std::endian::little);
        // For NODES, count 5, the first load puts N, O, D, E in bytes 0 to 3. The second reads O,
        // D, E, S and is shifted by 8 * (5 - 4) = 8 bits into bytes 1 to 4, where O, D, E meet
        // their equals and S is added. At count 4 both loads are the same and the shift is 0.
        // Neither load reads past count bytes.
        if (count >= 4) {
            if (count == 8)
                return Load<std::uint64_t>(text);
            return Load<std::uint32_t>(text) | Load<std::uint32_t>(text + count - 4) << (8 * (count - 4));
        }
        // The same scheme with two-byte loads: RHO gives RH, then HO shifted by 8 bits.
        if (count >= 2)
            return Load<std::uint16_t>(text) | Load<std::uint16_t>(text + count - 2) << (8 * (count - 2));
        // The cast keeps a byte above 127 from being sign-extended over the whole word. With count
        // 0 the text is not read at all.
        return count == 1 ? static_cast<unsigned char>(text[0]) : 0;
    }

    // Does not need a terminating null, since it works from the length alone. Name and Code are
    // left for the caller to set.
    static Slot MakeKey(std::string_view key)
    {
        Slot slot;
        slot.Length = static_cast<std::uint32_t>(key.size());
        slot.Head = Word(key.data(), std::min<std::size_t>(key.size(), 8));
        // From nine letters on, the last eight are taken as well, and up to 15 letters they
        // overlap Head. TYPSUMSPEC gives the Head TYPSUMSP and the Tail PSUMSPEC, which together
        // with the length 10 fix the whole name.
        if (key.size() > 8)
            slot.Tail = Word(key.data() + key.size() - 8, 8);
        return slot;
    }

    // The slot must be a used one, because its Name may be read; the text must be the one the key
    // was made from.
    static bool Same(const Slot& slot, const Slot& key, std::string_view text)
    {
        // Beyond 16 letters the middle is in neither word, so the full text decides. The lengths
        // are compared before memcmp runs, which keeps it from reading past the end of the shorter
        // name.
        return slot.Head == key.Head && slot.Tail == key.Tail && slot.Length == key.Length &&
               (key.Length <= 16 || std::memcmp(slot.Name, text.data(), text.size()) == 0);
    }

    // Gives the full mixed value; callers cut it to a slot number with Mask.
    static std::size_t Hash(const Slot& key)
    {
        const std::uint64_t h = (key.Head * 0x9E3779B97F4A7C15ull) ^ (key.Tail * 0xC2B2AE3D27D4EB4Full) ^ key.Length;
        // The low ten bits of a product depend on just the low ten bits of its factor, here little
        // more than the first letter of Head or Tail. Folding the upper bits down lets the other
        // letters affect the slot too.
        return static_cast<std::size_t>(h ^ (h >> 29) ^ (h >> 47));
    }

    // Starts with null names throughout, so the constructor finds each slot free.
    std::array<Slot, Mask + 1> Slots{};
};
} // namespace

// The longest keyword the lookup compares; a longer one is cut, as the
// copy of the general lookup cuts it.
constexpr std::size_t KeywordLimit = 63;

// Expects text already trimmed and in upper case. It takes a view, so a caller can pass part of a
// line without copying it.
std::int32_t FindUpperDatKey(std::string_view keyword)
{
    // Built at the first call and only then; the language makes other threads wait until it is
    // complete. After that it is read only.
    static const CKeyIndex index;
    // The listed names are all far shorter than 63 letters, so a keyword that had to be cut
    // matches none of them.
    return index.Find(keyword.substr(0, KeywordLimit));
}

// Entry for raw text: a null pointer gives DK_NONE, and the caller's string is left as it is
// because the work is done on a local copy.
std::int32_t FindDatKey(const char* keyword)
{
    if (keyword == nullptr)
        return DK_NONE;
    // Room for 63 characters and the terminating null, the same limit FindUpperDatKey applies.
    char key[KeywordLimit + 1];
    TrimCopy(keyword, key);
    StrToUpper(key);
    // The array becomes a view here, which measures it up to the null, so the copy has to be
    // terminated by this point.
    return FindUpperDatKey(key);
}
