#pragma once
// The globals through which model objects reach the one document and its
// pipeline, and the two counters of the input check.
//
// They are constant-initialised null, so they are null throughout static
// set-up. Rule: they are set only by code that runs after static set-up (the
// document's creation from the program entry, tests), never from a static
// initialiser; elements built during static set-up (the element templates)
// therefore have no owner, whatever the order of the modules.
//
// Everything here is inline: the model owns the globals, the document sets
// them.
class TPipeline;
class TModelDocument;

inline constinit TPipeline* CurrentPipeline = nullptr;
inline constinit TModelDocument* CurrentDocument = nullptr;

// Each "[Ошибка]" line of a model check adds 1 to the first, each
// "[Предупреждение]" line 1 to the second; the input check resets both.
inline constinit int CheckErrorCount = 0;
inline constinit int CheckWarningCount = 0;
