/*
 * Registers replacement families with QFont, which turns to them when a requested family is
 * missing.
 */
#include "app/FontSubstitutes.h"

#include <QFont>

void installFontSubstitutes()
{
    QFont::insertSubstitution(QStringLiteral("Segoe UI"), QStringLiteral("DejaVu Sans"));
    QFont::insertSubstitution(QStringLiteral("Segoe"), QStringLiteral("DejaVu Sans"));
    // The Japanese font comes first, as substitutes are tried in order.
    QFont::insertSubstitutions(QStringLiteral("Meiryo UI"),
                               {QStringLiteral("Noto Sans CJK JP"), QStringLiteral("DejaVu Sans")});
    QFont::insertSubstitution(QStringLiteral("Times New Roman"), QStringLiteral("DejaVu Serif"));
}
