#pragma once

#include <QtGlobal>

// Turning 16-byte cipher blocks between the data file's row-by-row byte order
// and the standard's column-by-column one: each block is a 4 x 4 byte matrix
// transposed in place, which is its own inverse. `length` is a multiple of 16.

using TransposeFunction = void (*)(unsigned char* data, qsizetype length);

// On every processor: two byte interleavings a block (SSE2), or byte swaps.
void TransposeBlocksPortable(unsigned char* data, qsizetype length);

// Whether this processor (and its system) runs TransposeBlocksWide.
bool WideTransposeSupported();
// Two blocks an instruction with AVX2 byte shuffles; only where
// WideTransposeSupported().
void TransposeBlocksWide(unsigned char* data, qsizetype length);

// The fastest of the two this processor runs, chosen once.
TransposeFunction BestTranspose();
