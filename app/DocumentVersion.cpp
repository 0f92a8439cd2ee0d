/*
 * Parses and compares two-part version numbers and holds the newest and oldest format versions as
 * constants built on first use.
 */
#include "app/DocumentVersion.h"

#include <QStringList>

bool DocumentVersion::parse(const QString &text)
{
    // Reset first, so that a failed parse does not leave an earlier version behind.
    m_major = 0;
    m_minor = 0;
    m_valid = false;
    m_text = QStringLiteral("0.0");

    // Empty parts are kept so that 1..1 splits into three and is refused; dropping them would let
    // it pass as 1.1.
    const QStringList parts = text.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 2)
        return false;
    bool majorOk = false;
    bool minorOk = false;
    const int majorValue = parts.at(0).toInt(&majorOk, 10);
    const int minorValue = parts.at(1).toInt(&minorOk, 10);
    if (!majorOk || !minorOk)
        return false;

    m_major = majorValue;
    m_minor = minorValue;
    m_valid = true;
    // Rebuilt from the numbers, so 01.1 is stored as 1.1.
    m_text = QString::number(majorValue) + QLatin1Char('.') + QString::number(minorValue);
    return true;
}

bool DocumentVersion::operator==(const DocumentVersion &other) const
{
    // Validity is not compared: an invalid version equals a parsed 0.0.
    return m_major == other.m_major && m_minor == other.m_minor;
}

bool DocumentVersion::operator<(const DocumentVersion &other) const
{
    // Numbers are compared, not text, so 1.10 is newer than 1.9, and 2.0 is newer than both.
    if (m_major != other.m_major)
        return m_major < other.m_major;
    return m_minor < other.m_minor;
}

const DocumentVersion &currentDocumentVersion()
{
    static const DocumentVersion version(QStringLiteral("1.1"));
    return version;
}

QString currentDocumentVersionText()
{
    return currentDocumentVersion().text();
}

const DocumentVersion &oldestDocumentVersion()
{
    static const DocumentVersion version(QStringLiteral("1.0"));
    return version;
}
