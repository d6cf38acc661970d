#pragma once
// A temperature history of the pipeline; only what the root needs to own it.

class TTHistory {
};
