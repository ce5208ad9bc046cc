// SPDX-License-Identifier: MIT
// The real program, start-up unchanged: the same start-up function as
// main(), with the first-frame hook ending it after its first frame.
#include "platform/startup.h"

int main(int argc, char *argv[])
{
    return runDepthgauge(argc, argv);
}
