// SPDX-License-Identifier: MIT
// The decimal and thousands separators of a locale, in the one-character form
// the number texts use.
#pragma once

class QLocale;

struct NumberSeparatorPair
{
    char decimal;
    char thousands;
};

// The first character of the locale's decimal point and group separator.
// Number texts are single-byte, so a symbol that is empty or not plain ASCII
// falls back: the decimal point to '.', the group separator to whichever of
// ',' and '.' the decimal point is not. The two never come out equal, since a
// text like "1.000" must read one way only.
NumberSeparatorPair localeNumberSeparators(const QLocale &locale);
