#pragma once
// A seismic parameter set of the pipeline; only what the root needs to own it.

class TSeismParams {
};
