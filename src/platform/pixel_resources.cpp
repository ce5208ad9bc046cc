// SPDX-License-Identifier: MIT
// The library of the pixel files (look/pixel_file_reader.h): the files are its
// compiled-in resources, found by path at run time, so it has no code. A
// library must have a source of its own, and this is it.
