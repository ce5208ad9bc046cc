// SPDX-License-Identifier: MIT
// The program's entry. It takes no command-line arguments of its own; Qt's
// own (-platform, -style, ...) are left to Qt.
#include "platform/startup.h"

int main(int argc, char *argv[])
{
    return runDepthgauge(argc, argv);
}
