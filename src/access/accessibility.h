// SPDX-License-Identifier: MIT
// The program's accessibility factory: it decides which interface each of
// the window's objects gets, the program's own or Qt's.
#pragma once

// Installs the program's accessibility factory. Safe to call again; it must
// run before assistive technology first asks for one of the window's
// controls, so the window's constructor calls it first.
void installAccessibility();
