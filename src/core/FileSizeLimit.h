#pragma once
// A write past the system's limit on the size of a file (ulimit -f) raises
// SIGXFSZ, whose default ends the program at once. The program catches it
// with a handler that only counts it: the write then fails with EFBIG and is
// told as any write that finds no room. Unlike a signal ignored, a handler is
// not handed on: a program the program starts (the opener of a file, the
// spreadsheet program it starts in turn) has the signal's default again.
void LetWritesPastTheFileSizeLimitFail();

// How many writes (or truncations) went past that limit since the program
// started. A write at the disk's own cap on a file's size (4 GiB on a FAT32
// stick) fails with EFBIG too, but the system sends no signal for it: the
// count tells the two apart.
unsigned WritesPastTheFileSizeLimit();
