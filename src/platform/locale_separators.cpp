// SPDX-License-Identifier: MIT
#include "platform/locale_separators.h"

#include <QLocale>
#include <QString>

namespace {

// The first character of symbol when it is plain printable ASCII, else 0.
char asciiHead(const QString &symbol)
{
    if (symbol.isEmpty())
        return 0;
    const char16_t c = symbol.front().unicode();
    return (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : 0;
}

} // namespace

NumberSeparatorPair localeNumberSeparators(const QLocale &locale)
{
    char decimal = asciiHead(locale.decimalPoint());
    if (decimal == 0)
        decimal = '.';
    char thousands = asciiHead(locale.groupSeparator());
    // French and many others group with a narrow or plain no-break space, which
    // a single byte cannot hold; the partner of the decimal point stands in, so
    // a "," decimal point gets "." and not a second ",".
    if (thousands == 0 || thousands == decimal)
        thousands = (decimal == ',') ? '.' : ',';
    return {decimal, thousands};
}
