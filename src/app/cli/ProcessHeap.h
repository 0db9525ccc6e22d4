#pragma once

#include <QtGlobal>

// The memory of a run that loads one data file and ends. A fresh process
// gets every page of its heap from the system one at a time as it first
// touches it, and on a virtual machine each such page costs more than the
// work done in it: loading a calendar of 100,000 tasks spent more time on
// that than on reading it. Prepared, the heap grows once, far enough for the
// file and the calendar built from it, in pages of 2 MiB where the system
// offers them, and the file's bytes are read into the same heap.
//
// Only for a process that ends after its command: the memory is kept to the
// end. Does nothing where the C library or a sanitizer manages the heap
// differently.
class ProcessHeap
{
public:
    // Before loading a data file of that many bytes; the first call counts.
    static void PrepareForLoad(qint64 fileBytes);
};
