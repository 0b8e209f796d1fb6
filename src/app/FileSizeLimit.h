#pragma once
// A write past the system's limit on the size of a file (ulimit -f) raises
// SIGXFSZ, whose default ends the program at once. The program catches it
// with a handler that does nothing: the write then fails with EFBIG and is
// told as any write that finds no room. Unlike a signal ignored, a handler is
// not handed on: a program the program starts (the opener of a file, the
// spreadsheet program it starts in turn) has the signal's default again.
void LetWritesPastTheFileSizeLimitFail();
