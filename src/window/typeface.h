// The face and size of the window's text. The layout's widths were drawn for
// a narrow interface face; the faces with those widths are preferred, and a
// wider desktop face is made just small enough for every caption to fit.
#pragma once

#include <QFont>
#include <QList>
#include <QString>
#include <QStringList>

namespace Typeface {

// The faces with the widths the layout was drawn for, in order of preference.
QStringList sameWidthFamilies();

// A caption that grows to the right from a fixed left edge.
struct Caption
{
    int left = 0; // [layout pixels] in the client area
    QString text;
};

// desktop's font in the first of families that is installed, at pixelSize;
// with none of them installed the desktop's face stays, and the size goes
// down, a pixel at a time, until every caption ends at or before rightEdge.
QFont windowFont(QFont desktop, const QStringList &families, int pixelSize,
                 const QList<Caption> &captions, int rightEdge);

} // namespace Typeface
