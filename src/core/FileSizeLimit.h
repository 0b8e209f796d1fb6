#pragma once
// A write past the system's limit on the size of a file (ulimit -f) raises
// SIGXFSZ, whose default ends the program at once. The program catches it
// with a handler that only counts it: the write then fails with EFBIG and is
// told as any write that finds no room. Unlike a signal ignored, a handler is
// not handed on: a program the program starts (the opener of a file, the
// spreadsheet program it starts in turn) has the signal's default again.
#include <cstdint>

void LetWritesPastTheFileSizeLimitFail();

// A write at the disk's own cap on a file's size (4 GiB on a FAT32 stick)
// fails with EFBIG too, without a signal. Which of the two stopped a write is
// told by the write itself: the system's limit where it is set and the write
// was to end past it (a write fills a file up to the limit, and the next one
// fails there), else the disk's cap. The writer notes it as it meets the
// failure (NoteTooBigAt with where the write was to end; NoteTooBig where it
// knows otherwise), and the message about the failure, made on the same
// thread, reads what was noted last (TooBigPastTheLimit): the same however
// often it is made.
bool PastTheFileSizeLimit(std::int64_t end);
void NoteTooBigAt(std::int64_t end);
void NoteTooBig(bool pastTheLimit);
bool TooBigPastTheLimit();

// How many writes (or truncations) went past that limit since the program
// started. Work whose writes go through code that notes nothing (a library
// writing files of its own) tells from it whether one of them did, comparing
// the count before and after.
unsigned WritesPastTheFileSizeLimit();
