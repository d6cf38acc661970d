#pragma once
// A soil property record of the pipeline's soil list; only what the root needs to own it.

class TGroundProps {
};
