#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

namespace ovalith::platform {

// One face of a family as fontconfig lists it: a variable font's named instances are one face.
struct FamilyFace {
    QString file; // the file it was read from
    // A font file opened for the run is drawn from the bytes read then, which these share.
    QByteArray bytes;
    unsigned index = 0;
    QString style;
    int weight = 80; // fontconfig's scale: 80 regular, 200 bold
    bool italic = false;
};

// The faces of a family, installed or opened from a file, in fontconfig's order.
QList<FamilyFace> familyFaces(const QString& family);

// The face closest to the weight and slant asked for: a bold or regular weight, upright or not.
// The list must not be empty.
const FamilyFace& closestFace(const QList<FamilyFace>& faces, bool bold, bool italic);

} // namespace ovalith::platform
