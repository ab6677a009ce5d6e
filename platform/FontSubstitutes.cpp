#include "platform/FontSubstitutes.h"

#include <QFont>

void installFontSubstitutes()
{
    // Liberation Serif and Sans match Times New Roman and Arial in width;
    // the bitmap MS Sans Serif has no free twin, Liberation Sans comes
    // closest. A family that is installed still wins over its substitute.
    static const struct {
        const char *family;
        const char *substitute;
    } substitutes[] = {
        {"Times New Roman", "Liberation Serif"},
        {"Arial", "Liberation Sans"},
        {"MS Sans Serif", "Liberation Sans"},
    };
    for (const auto &s : substitutes)
        QFont::insertSubstitution(QString::fromLatin1(s.family), QString::fromLatin1(s.substitute));
}
