#pragma once
// The five result objects of the loaded project, null when that analysis has
// no results. The pipeline document makes and destroys them; everyone else
// only reads them. Constant-initialised null, set only after static set-up.
class TResStac;
class TResFreq;
class TResSeism;
class TResVibr;
class TResDyn;

inline constinit TResStac* StaticResults = nullptr;
inline constinit TResFreq* ModeResults = nullptr;
inline constinit TResSeism* SeismicResults = nullptr;
inline constinit TResVibr* VibrationResults = nullptr;
inline constinit TResDyn* DynamicResults = nullptr;
